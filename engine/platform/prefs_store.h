#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value preferences store: whole numbers and texts in the SQLite file prefs.sqlite3 of
// the data folder, table prefs(key TEXT PRIMARY KEY, kind TEXT, value). Every write is its own
// transaction, committed with a full sync before the call returns, so a crash leaves either the
// old or the new value, never a mix, and a value that was written survives the crash.
//
// The same transaction keeps the last few versions of the key in table
// prefs_history(id INTEGER PRIMARY KEY, key, kind, value, written): every value written, and a
// value found in prefs that no version holds yet (one written before the table existed, or by
// another program) before it is replaced or deleted. A key's versions are bounded in number and
// in bytes, the newest always kept; older ones are dropped in that same transaction. A file
// without the table opens as it is; the table is added by the first write.
class PrefsStore {
 public:
  enum class Kind { Int, String };
  struct Entry {
    std::string key;
    Kind kind;
    std::string value;  // the text, or the whole number written in decimal
  };

  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (creating when absent) the store at `file`. On failure answers none and `error` says
  // why. An existing file that is not a sound SQLite database, or whose prefs table has another
  // shape, is reported and left exactly as it was: the player's progress is never recreated over.
  static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file, std::string* error);
  // A store that lives in memory only (tests).
  static std::unique_ptr<PrefsStore> openInMemory();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // What one read of a key found. Only a key that no row holds is Absent: a row of the other
  // kind, of a kind the store does not know ("String", ""), with a value not stored as its kind
  // (a blob, a null, a decimal) or that could not be read at all is Unexpected, so a caller can
  // tell damaged data from a first launch and leave the row alone.
  struct Lookup {
    enum class Status { Absent, Found, Unexpected };
    Status status = Status::Absent;
    std::string value;            // Found: the text, or the whole number in decimal
    std::string problem;          // Unexpected: what is stored instead, or why it is unreadable
    std::optional<Kind> rowKind;  // the row's kind when it is one the store knows
  };
  Lookup lookup(std::string_view key, Kind kind) const;

  // The row's value as the file holds it, whatever its kind (a blob's bytes, a number in
  // decimal, a null as empty), so damaged data can be copied out exactly. None when no row holds
  // the key or the row cannot be read.
  std::optional<std::string> storedBytes(std::string_view key) const;
  // A row holds the key, whatever its kind and value (a row that cannot be read counts too).
  bool hasKey(std::string_view key) const;
  // The row's kind when it is one the store knows.
  std::optional<Kind> kindOf(std::string_view key) const;
  // A key of the other kind, or a stored value that cannot be read as its kind, answers fallback.
  int64_t getInt(std::string_view key, int64_t fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  // A failed write leaves the stored value as it was and answers false (and logs why).
  bool setInt(std::string_view key, int64_t value);
  bool setString(std::string_view key, std::string_view value);
  bool deleteKey(std::string_view key);
  std::vector<Entry> entries() const;

  // One kept version of a key.
  struct Version {
    int64_t id = 0;            // grows with every version written; newest is largest
    std::optional<Kind> kind;  // none when the kept row had a kind the store does not know
    int64_t written = 0;       // when it was kept, in milliseconds since the Unix epoch
    int64_t bytes = 0;         // the size of its value
  };
  // The key's versions, newest first; empty when there are none or they cannot be read (logged).
  std::vector<Version> history(std::string_view key) const;
  // The value of version `id` of `key`: the text, or the whole number in decimal. None when the
  // key has no such version.
  std::optional<std::string> readVersion(std::string_view key, int64_t id) const;

  // How much history each key keeps: at most `versions` versions and, beyond the newest, only
  // as many as fit in `bytes` together with it.
  struct HistoryLimits {
    int versions = 8;
    int64_t bytes = 4 << 20;
  };
  void setHistoryLimits(HistoryLimits limits) { limits_ = limits; }
  const HistoryLimits& historyLimits() const { return limits_; }
  // The time stamp of new versions (milliseconds since the Unix epoch); the system clock unless
  // set.
  void setHistoryClock(std::function<int64_t()> now) { now_ = std::move(now); }

  const std::filesystem::path& file() const { return file_; }
  // How long a write waits for a lock held by another connection before it fails.
  void setBusyTimeout(int milliseconds);

 private:
  explicit PrefsStore(sqlite3* db, std::filesystem::path file);
  struct Row;
  Lookup::Status readRow(std::string_view key, Row* row, std::string* problem) const;
  bool write(std::string_view key, Kind kind, std::string_view value);
  bool prepareStatements(std::string* error);
  // Inside a write transaction: the history table and its statements, ready.
  bool prepareHistory(std::string* error);
  // Inside a write transaction: keeps the current value of `key` when no version holds it yet.
  bool keepCurrent(std::string_view key, int64_t now, std::string* error);
  bool pruneHistory(std::string_view key, std::string* error);
  int64_t now() const;

  sqlite3* db_;
  std::filesystem::path file_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  // Made by the first write (the table may not exist before it).
  sqlite3_stmt* keepCurrent_ = nullptr;
  sqlite3_stmt* addVersion_ = nullptr;
  sqlite3_stmt* prune_ = nullptr;
  bool historyTable_ = false;  // a committed write has made sure the table exists
  HistoryLimits limits_;
  std::function<int64_t()> now_;
};

}  // namespace engine
