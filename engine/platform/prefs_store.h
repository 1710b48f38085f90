#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

// The key-value preferences store: whole numbers and texts in the SQLite file prefs.sqlite3 of
// the data folder, table prefs(key TEXT PRIMARY KEY, kind TEXT, value). Every write is its own
// transaction, so a crash leaves either the old or the new value, never a mix.
class PrefsStore {
 public:
  enum class Kind { Int, String };
  struct Entry {
    std::string key;
    Kind kind;
    std::string value;  // the text, or the whole number written in decimal
  };

  // Opens (creating when absent) the store at `file`. On failure answers none and `error` says why.
  static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file, std::string* error);
  // A store that lives in memory only (tests).
  static std::unique_ptr<PrefsStore> openInMemory();
  ~PrefsStore();

  bool hasKey(std::string_view key) const;
  std::optional<Kind> kindOf(std::string_view key) const;
  int64_t getInt(std::string_view key, int64_t fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  // A failed write leaves the stored value as it was and answers false (and logs why).
  bool setInt(std::string_view key, int64_t value);
  bool setString(std::string_view key, std::string_view value);
  bool deleteKey(std::string_view key);
  std::vector<Entry> entries() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  explicit PrefsStore(sqlite3* db, std::filesystem::path file);
  std::optional<Entry> read(std::string_view key) const;
  bool write(std::string_view key, Kind kind, std::string_view value);

  sqlite3* db_;
  std::filesystem::path file_;
};

}  // namespace engine
