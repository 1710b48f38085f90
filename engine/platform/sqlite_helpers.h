#pragma once
// Small pieces over SQLite shared by the stores kept in the preferences file.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sqlite {

// One prepared statement; finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& text(int index, std::string_view value) {
    if (stmt_)
      sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                        SQLITE_TRANSIENT);
    return *this;
  }
  Statement& number(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  bool run() { return step() == SQLITE_DONE; }
  std::string columnText(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  // The column's bytes, NULs included.
  std::string columnBytes(int column) const {
    const void* b = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(size)) : "";
  }
  int64_t columnNumber(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string error() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs statements without results; on failure answers false and fills `error` when given.
bool exec(sqlite3* db, const char* sql, std::string* error);

// A write transaction that is rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db);
  ~Transaction();
  bool ok() const { return open_; }
  bool commit();
  const std::string& error() const { return error_; }

 private:
  sqlite3* db_;
  bool open_ = false;
  std::string error_;
};

}  // namespace engine::sqlite
