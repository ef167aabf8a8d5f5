/*
 * Brings a database up to the tables the service uses. Each step looks before it acts, so it can
 * run at every start, on an empty or a filled database.
 */
#include "server/schema.h"

namespace cf::server {

void apply_schema(Database& db) {
  // IF NOT EXISTS looks at the name alone: a column added to a statement here does not reach a
  // table that already exists and needs its own step, as `owner` has below. NOCASE makes "Anna"
  // and "anna" the same name, for ASCII letters only.
  db.exec(R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  player_id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  mail TEXT NOT NULL UNIQUE COLLATE NOCASE,
  hash TEXT NOT NULL,
  moderator INTEGER NOT NULL DEFAULT 0,
  banned_until INTEGER NOT NULL DEFAULT 0,
  address TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS game_store (key TEXT PRIMARY KEY, num REAL, txt TEXT);
CREATE TABLE IF NOT EXISTS player_store (
  player_id INTEGER NOT NULL, key TEXT NOT NULL, num REAL, txt TEXT,
  PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS statistics (
  player_id INTEGER NOT NULL, stat_id INTEGER NOT NULL, value REAL NOT NULL,
  PRIMARY KEY (player_id, stat_id));
CREATE TABLE IF NOT EXISTS achievements (
  player_id INTEGER NOT NULL, achievement_id INTEGER NOT NULL,
  PRIMARY KEY (player_id, achievement_id));
CREATE TABLE IF NOT EXISTS friends (
  player_id INTEGER NOT NULL, friend_id INTEGER NOT NULL, PRIMARY KEY (player_id, friend_id));
CREATE TABLE IF NOT EXISTS highscores (
  id INTEGER PRIMARY KEY, list_id INTEGER NOT NULL, player_id INTEGER NOT NULL,
  name TEXT NOT NULL, score REAL NOT NULL);
CREATE INDEX IF NOT EXISTS highscores_by_list ON highscores (list_id, score);
CREATE TABLE IF NOT EXISTS blocks (
  block_id INTEGER PRIMARY KEY, bytes BLOB NOT NULL, owner INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS globals (
  name TEXT PRIMARY KEY, send_type INTEGER NOT NULL, num REAL, txt TEXT);
)sql");
  // A data folder from before blocks had owners keeps its blocks, owned by nobody.
  auto owner = db.prepare("SELECT 1 FROM pragma_table_info('blocks') WHERE name = 'owner'");
  // No row means no such column. SQLite adds a NOT NULL column only with a default that is not
  // NULL, and existing rows then read as 0.
  if (!owner.step()) db.exec("ALTER TABLE blocks ADD COLUMN owner INTEGER NOT NULL DEFAULT 0");
}

}  // namespace cf::server
