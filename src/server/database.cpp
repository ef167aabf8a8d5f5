/*
 * Wraps the SQLite C interface so that handles are released by destructors and failures to open,
 * prepare, step or write surface as std::runtime_error. A Database hands out Statements, which are
 * bound, stepped and then read column by column. Statements borrow the connection and must be gone
 * before their Database, because sqlite3_close refuses to close while one is unfinalized.
 * Parameters count from 1 and result columns from 0.
 */
#include "server/database.h"

#include "platform/base/path_text.h"

#include <sqlite3.h>

#include <stdexcept>

namespace cf::server {

namespace {
// SQLite keeps only the message of the connection's latest call, so this has to run before another
// call replaces it.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // The length is passed along, so the text needs no terminating zero. On an error SQLite leaves
  // stmt_ null, so the throw leaks nothing although the destructor will not run.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK) {
    fail(db_, "prepare");
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}
Statement& Statement::bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}
Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go before the
  // statement is stepped.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}
Statement& Statement::bind_blob(int index, const std::vector<std::uint8_t>& bytes) {
  // An empty vector has no data pointer, which SQLite would store as NULL.
  if (bytes.empty()) {
    sqlite3_bind_zeroblob(stmt_, index, 0);
  } else {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  return *this;
}
Statement& Statement::bind_null(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "step");
}

// Steps to the end, since a statement may do its work only as it is stepped; rows it yields are
// dropped.
void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::integer(int column) const {
  // SQLite converts what is stored: a NULL reads as 0, so only is_null tells the two apart.
  return sqlite3_column_int64(stmt_, column);
}
double Statement::real(int column) const {
  return sqlite3_column_double(stmt_, column);
}
std::string Statement::text(int column) const {
  const auto* p = sqlite3_column_text(stmt_, column);
  // Asked after the text, because fetching it may convert the value and the count must be that of
  // the converted form.
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : "";
}
std::vector<std::uint8_t> Statement::blob(int column) const {
  const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  const int n = sqlite3_column_bytes(stmt_, column);
  // SQLite gives a null pointer for an empty blob as well as for NULL, and both become an empty
  // vector.
  return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>{};
}
bool Statement::is_null(int column) const {
  // The type has to be asked before a getter converts the column; afterwards SQLite leaves its
  // answer undefined.
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
bool Statement::is_integer_or_real(int column) const {
  const int t = sqlite3_column_type(stmt_, column);
  return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(path_utf8(file).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and has to be closed.
    // The message is copied first, as closing frees it.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path_utf8(file) + ": " + msg);
  }
  // A lock held by another connection is waited for up to 2000 milliseconds before the call fails
  // as busy.
  sqlite3_busy_timeout(db_, 2000);
  // WAL with a full sync: every committed write is on disk before the reply goes out. A file
  // that cannot take it (one that is no database, say) is let go here, since no destructor runs
  // for a constructor that throws.
  try {
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Database::~Database() {
  sqlite3_close(db_);
}

void Database::exec(std::string_view sql) {
  char* err = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    // The message is SQLite's own allocation: it is copied, then freed, before the throw.
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("sql: " + msg);
  }
}

void Database::write_blob(const char* table, const char* column, std::int64_t row,
                          std::size_t offset, const std::vector<std::uint8_t>& bytes) {
  sqlite3_blob* blob = nullptr;
  // The 1 opens the blob for writing. Such a handle cannot change the blob's size, so a write past
  // its end fails, and DataBlocks::patch comes here only when nothing grows.
  if (sqlite3_blob_open(db_, "main", table, column, row, 1, &blob) != SQLITE_OK) {
    sqlite3_blob_close(blob);
    fail(db_, "open blob");
  }
  const int rc = sqlite3_blob_write(blob, bytes.data(), static_cast<int>(bytes.size()),
                                    static_cast<int>(offset));
  if (rc != SQLITE_OK) {
    sqlite3_blob_close(blob);
    fail(db_, "write blob");
  }
  // Outside a transaction the close is what commits the write, so its result counts too. The
  // handle is released even when it reports an error.
  if (sqlite3_blob_close(blob) != SQLITE_OK) fail(db_, "write blob");
}

std::int64_t Database::last_insert_id() const {
  return sqlite3_last_insert_rowid(db_);
}
int Database::changes() const {
  return sqlite3_changes(db_);
}

void Database::rollback() noexcept {
  // A failed write may have undone the transaction already.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace cf::server

namespace cf::server {

// One reading means nothing alone: compare it with an earlier one from this same connection, whose
// own commits leave it unchanged.
std::int64_t Database::data_version() {
  Statement s(db_, "PRAGMA data_version");
  s.step();
  return s.integer(0);
}

}  // namespace cf::server
