#pragma once
// A thin owner of one SQLite connection. Every statement is prepared and bound, never spliced.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cf::server {

class Statement final {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view text);
  Statement& bind_blob(int index, const std::vector<std::uint8_t>& bytes);
  Statement& bind_null(int index);

  // Runs to the next row; false when done. Throws on an error.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  std::vector<std::uint8_t> blob(int column) const;
  bool is_null(int column) const;
  bool is_integer_or_real(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database final {
 public:
  // Opens or creates the file with a journal that survives a crash once a commit has returned.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void exec(std::string_view sql);
  Statement prepare(std::string_view sql) { return Statement(db_, sql); }
  // Writes the bytes into the blob stored in the row's column, at the offset, in place: the
  // blob must hold them already.
  void write_blob(const char* table, const char* column, std::int64_t row, std::size_t offset,
                  const std::vector<std::uint8_t>& bytes);
  std::int64_t last_insert_id() const;
  int changes() const;
  // Changes when another connection (the host's command line) commits.
  std::int64_t data_version();
  // Undoes the open transaction, if any; never throws.
  void rollback() noexcept;

 private:
  sqlite3* db_ = nullptr;
};

// A transaction that is undone unless committed, so that a write the data folder refuses
// halfway (a full disk, say) leaves nothing of it.
class Transaction final {
 public:
  explicit Transaction(Database& db) : db_(db) { db_.exec("BEGIN"); }
  ~Transaction() {
    if (!committed_) db_.rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    db_.exec("COMMIT");
    committed_ = true;
  }

 private:
  Database& db_;
  bool committed_ = false;
};

}  // namespace cf::server
