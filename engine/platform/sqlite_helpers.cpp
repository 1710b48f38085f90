/*
 * Runs plain SQL and scopes a write transaction: BEGIN IMMEDIATE claims the write lock up front,
 * and the destructor rolls back whatever was not committed.
 */
#include "engine/platform/sqlite_helpers.h"

namespace engine::sqlite {

bool exec(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

Transaction::Transaction(sqlite3* db) : db_(db) { open_ = exec(db_, "BEGIN IMMEDIATE", &error_); }

Transaction::~Transaction() {
  if (open_) exec(db_, "ROLLBACK", nullptr);
}

bool Transaction::commit() {
  if (!open_) return false;
  // A failed COMMIT leaves open_ set, so the caller may retry or let the destructor roll back.
  if (!exec(db_, "COMMIT", &error_)) return false;
  open_ = false;
  return true;
}

}  // namespace engine::sqlite
