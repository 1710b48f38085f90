/*
 * Keeps typed key-value preferences in an SQLite database, with earlier values of each key as
 * versions. Opening checks the file and its table shapes before creating a table, then prepares
 * the statements that reads and writes share. Reads go through readRow and lookup, which tell an
 * absent key from a row that is damaged or of the other kind. Writes and deletes run in a
 * transaction that also records and prunes versions; the history table is made at the first of
 * them, so history readers have to cope without it.
 */
#include "engine/platform/prefs_store.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <initializer_list>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/sqlite_helpers.h"

namespace engine {

namespace {

constexpr const char* kIntKind = "int";
constexpr const char* kStringKind = "string";

std::string describe(const std::filesystem::path& file, std::string_view what) {
  std::string text = "preferences store ";
  text += file.empty() ? std::string(":memory:") : file.string();
  text += ": ";
  text += what;
  return text;
}

using sqlite::exec;

// Reads the whole file structure; any damage SQLite can see without reading every index shows
// up here, before the store writes anything.
bool checkIntegrity(sqlite3* db, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  bool ok = true;
  int rc;
  // A sound file yields the single row ok; otherwise the rows name problems. The first is kept for
  // the message, and the rest are stepped through so the loop ends with SQLITE_DONE unless reading
  // itself fails.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    std::string line = text ? reinterpret_cast<const char*>(text) : "";
    if (line != "ok") {
      if (ok) *error = line;
      ok = false;
    }
  }
  if (rc != SQLITE_DONE) {
    *error = sqlite3_errmsg(db);
    ok = false;
  }
  sqlite3_finalize(stmt);
  return ok;
}

// Answers the column names of `table` (empty when there is no such table).
bool tableColumns(sqlite3* db, const char* table, std::vector<std::string>* columns,
                  std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  std::string sql = std::string("PRAGMA table_info(") + table + ")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(stmt, 1);
    columns->emplace_back(name ? reinterpret_cast<const char*>(name) : "");
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Extra columns are accepted and order does not matter, but the comparison is case-sensitive: Key
// does not count as key.
bool hasColumns(const std::vector<std::string>& columns,
                std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    bool found = false;
    for (const auto& column : columns) found = found || column == name;
    if (!found) return false;
  }
  return true;
}

// The value column has no declared type, so SQLite keeps an integer as an integer and a text as a
// text, just as bound. The size is stored beside it so pruning can add up bytes without measuring
// values. The index serves lookups by key in id order.
constexpr const char* kCreateHistory =
    "CREATE TABLE IF NOT EXISTS prefs_history(id INTEGER PRIMARY KEY, key TEXT NOT NULL, kind, "
    "written INTEGER NOT NULL, bytes INTEGER NOT NULL, value);"
    "CREATE INDEX IF NOT EXISTS prefs_history_key ON prefs_history(key, id)";

// Brings a freshly opened connection to the shape the store needs, or says why it cannot.
bool prepareDatabase(sqlite3* db, std::string* error) {
  std::string why;
  if (!checkIntegrity(db, &why)) {
    *error = "not a readable preferences database (" + why + "); the file was left untouched";
    return false;
  }
  // An existing table has at least one column, so an empty list means the table is absent. Both
  // shapes are judged before the first statement that creates anything.
  std::vector<std::string> columns, history;
  if (!tableColumns(db, "prefs", &columns, &why) ||
      !tableColumns(db, "prefs_history", &history, &why)) {
    *error = "cannot read the table list (" + why + ")";
    return false;
  }
  if (!columns.empty() && !hasColumns(columns, {"key", "kind", "value"})) {
    *error = "table prefs lacks the columns key, kind, value; the file was left untouched";
    return false;
  }
  if (!history.empty() &&
      !hasColumns(history, {"id", "key", "kind", "written", "bytes", "value"})) {
    *error =
        "table prefs_history lacks the columns id, key, kind, written, bytes, value; the file "
        "was left untouched";
    return false;
  }
  // A full sync at every commit, and the folder synced once the journal is gone: deleting the
  // journal is the commit, and until the folder is on disk a power cut can bring the journal
  // back and roll the write that answered true away.
  if (!exec(db, "PRAGMA synchronous=EXTRA", &why)) {
    *error = "cannot set synchronous mode (" + why + ")";
    return false;
  }
  // Only prefs is created here; prefs_history waits for the first write or delete, so opening and
  // reading a store does not add it.
  if (columns.empty() &&
      !exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", &why)) {
    *error = "cannot create table prefs (" + why + ")";
    return false;
  }
  return true;
}

// The order of the two calls matters: sqlite3_column_text may convert the value, and
// sqlite3_column_bytes then gives the length of the converted text. Using that length keeps NUL
// bytes inside a value. SQL NULL comes back as an empty string, so a caller that needs the
// difference has to check the storage type.
std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  int size = sqlite3_column_bytes(stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

// Accepts a decimal int64 with nothing around it: -12 parses, while 12x, a leading space or plus
// sign, an empty text and 9223372036854775808 (one above the maximum) give nullopt.
std::optional<int64_t> parseInt(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Resets a cached statement on every way out, so no statement keeps a read lock open.
struct StatementUse {
  explicit StatementUse(sqlite3_stmt* statement) : stmt(statement) {}
  // Clearing the bindings also drops pointers bound with SQLITE_STATIC, which would otherwise
  // dangle in the cached statement once the caller's value is gone.
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  sqlite3_stmt* stmt;
};

void bindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& file,
                                             std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  bool exists = std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status)) {
    *error = describe(file, "exists but is not a regular file");
    return nullptr;
  }
  // An existing file is opened without the create flag, so a file that vanishes in between is
  // an error rather than a silent fresh start.
  int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    *error = describe(
        file, std::string("cannot open (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")");
    // SQLite usually hands back a handle even when opening fails, and it must still be closed;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  // Set before the checks below, so they too wait up to 2000 ms for another connection's lock
  // instead of failing at once.
  sqlite3_busy_timeout(db, 2000);
  std::string why;
  if (!prepareDatabase(db, &why)) {
    *error = describe(file, why);
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns db: when prepareStatements fails, the destructor closes the
  // connection, so that path has no sqlite3_close of its own.
  std::unique_ptr<PrefsStore> store(new PrefsStore(db, file));
  if (!store->prepareStatements(&why)) {
    *error = describe(file, why);
    return nullptr;
  }
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::openInMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    log().error("preferences store: cannot open an in-memory database");
    sqlite3_close(db);
    return nullptr;
  }
  std::string why;
  if (!prepareDatabase(db, &why)) {
    log().error(describe({}, why));
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<PrefsStore> store(new PrefsStore(db, {}));
  if (!store->prepareStatements(&why)) {
    log().error(describe({}, why));
    return nullptr;
  }
  return store;
}

PrefsStore::PrefsStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

// Statements go first, because sqlite3_close refuses a connection that still has unfinalized ones.
// Slots not yet prepared must be null, which sqlite3_finalize ignores; the history slots stay so
// until a first write or delete.
PrefsStore::~PrefsStore() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(keepCurrent_);
  sqlite3_finalize(addVersion_);
  sqlite3_finalize(prune_);
  sqlite3_close(db_);
}

// The history statements cannot be prepared here, since their table may not exist yet;
// prepareHistory does that later.
bool PrefsStore::prepareStatements(std::string* error) {
  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      {&select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
  };
  for (auto& statement : statements) {
    if (sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.slot,
                           nullptr) != SQLITE_OK) {
      *error = std::string("cannot prepare a statement (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
  }
  return true;
}

void PrefsStore::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

// One row as SQLite holds it, before it is judged against a kind.
struct PrefsStore::Row {
  int kindType = SQLITE_NULL;
  std::string kind;
  int valueType = SQLITE_NULL;
  std::string value;
};

namespace {

const char* storageName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "a whole number";
    case SQLITE_FLOAT:
      return "a decimal number";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "null";
  }
}

const char* kindName(PrefsStore::Kind kind) {
  return kind == PrefsStore::Kind::Int ? kIntKind : kStringKind;
}

}  // namespace

// Fetches the row without judging it: Found says only that a row exists, whatever its types. The
// error text is copied out before StatementUse resets the statement on return.
PrefsStore::Lookup::Status PrefsStore::readRow(std::string_view key, Row* row,
                                               std::string* problem) const {
  StatementUse use(select_);
  bindKey(select_, key);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_DONE) return Lookup::Status::Absent;
  if (rc != SQLITE_ROW) {
    // Not knowing is not the same as having nothing: the caller must not start afresh.
    *problem = std::string("the row cannot be read (") + sqlite3_errmsg(db_) + ")";
    return Lookup::Status::Unexpected;
  }
  // Storage types first: reading a column as text converts it.
  row->kindType = sqlite3_column_type(select_, 0);
  row->valueType = sqlite3_column_type(select_, 1);
  row->kind = columnText(select_, 0);
  row->value = columnText(select_, 1);
  return Lookup::Status::Found;
}

// Judges the row in steps: the kind column must be a text, name a known kind and match the kind
// asked for, and the value must fit it. rowKind is filled in as soon as the kind is known, so it
// survives a later mismatch. Asking for String where the row holds int gives Unexpected with
// rowKind Int, which kindOf and warnIfDamaged depend on.
PrefsStore::Lookup PrefsStore::lookup(std::string_view key, Kind kind) const {
  Lookup found;
  Row row;
  found.status = readRow(key, &row, &found.problem);
  if (found.status != Lookup::Status::Found) return found;
  auto unexpected = [&](std::string why) {
    found.status = Lookup::Status::Unexpected;
    found.problem = std::move(why);
    return found;
  };
  if (row.kindType != SQLITE_TEXT) {
    return unexpected(std::string("the row's kind is ") + storageName(row.kindType) +
                      ", not 'int' or 'string'");
  }
  if (row.kind == kIntKind) {
    found.rowKind = Kind::Int;
  } else if (row.kind == kStringKind) {
    found.rowKind = Kind::String;
  } else {
    return unexpected("the row's kind is '" + row.kind + "', not 'int' or 'string'");
  }
  if (*found.rowKind != kind) {
    return unexpected(std::string("the row holds kind '") + kindName(*found.rowKind) + "', not '" +
                      kindName(kind) + "'");
  }
  if (kind == Kind::String && row.valueType != SQLITE_TEXT) {
    return unexpected(std::string("the row's value is ") + storageName(row.valueType) +
                      ", not a text");
  }
  if (kind == Kind::Int) {
    // An int row may hold its number as text: '42' passes, but '42.0' does not, and neither does
    // 42.0 stored as a decimal.
    bool whole = row.valueType == SQLITE_INTEGER ||
                 (row.valueType == SQLITE_TEXT && parseInt(row.value).has_value());
    if (!whole) {
      return unexpected(std::string("the row's value is ") + storageName(row.valueType) +
                        (row.valueType == SQLITE_NULL ? "" : " '" + row.value + "'") +
                        ", not a whole number");
    }
  }
  found.value = std::move(row.value);
  return found;
}

// Gives the value whatever its kind, without the checks of lookup. A failed read and an absent key
// both answer nullopt; a NULL value answers an empty string.
std::optional<std::string> PrefsStore::storedBytes(std::string_view key) const {
  Row row;
  std::string problem;
  if (readRow(key, &row, &problem) != Lookup::Status::Found) return std::nullopt;
  return std::move(row.value);
}

// A row that cannot be read counts as present, so a failed read is not taken for a free key.
bool PrefsStore::hasKey(std::string_view key) const {
  Row row;
  std::string problem;
  return readRow(key, &row, &problem) != Lookup::Status::Absent;
}

std::optional<PrefsStore::Kind> PrefsStore::kindOf(std::string_view key) const {
  // Asked as text; the answer names the row's kind whichever kind was asked.
  return lookup(key, Kind::String).rowKind;
}

namespace {

// A row of the other kind is an ordinary miss for the getters; anything else is damage worth a
// line in the log.
void warnIfDamaged(const std::filesystem::path& file, std::string_view key,
                   const PrefsStore::Lookup& found, PrefsStore::Kind wanted) {
  if (found.status != PrefsStore::Lookup::Status::Unexpected) return;
  // A known kind that differs from the wanted one is the ordinary miss; an unknown kind leaves
  // rowKind empty and is logged.
  if (found.rowKind && *found.rowKind != wanted) return;
  log().warning(describe(file, "key '" + std::string(key) + "': " + found.problem));
}

}  // namespace

int64_t PrefsStore::getInt(std::string_view key, int64_t fallback) const {
  Lookup found = lookup(key, Kind::Int);
  warnIfDamaged(file_, key, found, Kind::Int);
  if (found.status != Lookup::Status::Found) return fallback;
  return parseInt(found.value).value_or(fallback);
}

std::string PrefsStore::getString(std::string_view key, std::string_view fallback) const {
  Lookup found = lookup(key, Kind::String);
  warnIfDamaged(file_, key, found, Kind::String);
  if (found.status != Lookup::Status::Found) return std::string(fallback);
  return std::move(found.value);
}

bool PrefsStore::setInt(std::string_view key, int64_t value) {
  return write(key, Kind::Int, std::to_string(value));
}

bool PrefsStore::setString(std::string_view key, std::string_view value) {
  return write(key, Kind::String, value);
}

// Milliseconds since the epoch, unless now_ is set and supplies the time instead. Times only label
// versions; their order and pruning go by id, so a clock set back does not reorder them.
int64_t PrefsStore::now() const {
  if (now_) return now_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Has to run inside the caller's transaction, because it may create the history table. After a
// rollback historyTable_ is still false, so the next write issues the CREATE again, while
// statements already prepared are kept: SQLite recompiles them itself when the schema has changed.
bool PrefsStore::prepareHistory(std::string* error) {
  // Until a write that made the table has committed, it may have been rolled back with it.
  if (!historyTable_ && !exec(db_, kCreateHistory, error)) return false;
  // Sizes are in bytes, not characters, and agree with those counted in write: the text é counts
  // 2, the number -15 counts 3. IS replaces = so that two NULL values compare as equal. In prune_,
  // total is the running sum from the newest version down: with sizes 40, 50, 30 and a limit of
  // 100 the totals are 40, 90, 120, so the third goes.
  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } statements[] = {
      // The current value, unless the newest version already holds it.
      {&keepCurrent_,
       "INSERT INTO prefs_history(key, kind, written, bytes, value) "
       "SELECT p.key, p.kind, ?2, ifnull(length(CAST(p.value AS BLOB)), 0), p.value "
       "FROM prefs p WHERE p.key = ?1 AND NOT EXISTS ("
       "SELECT 1 FROM (SELECT kind, value FROM prefs_history WHERE key = ?1 "
       "ORDER BY id DESC LIMIT 1) h WHERE h.kind IS p.kind AND h.value IS p.value)"},
      {&addVersion_,
       "INSERT INTO prefs_history(key, kind, written, bytes, value) VALUES(?1, ?2, ?3, ?4, ?5)"},
      // The newest stays; older ones go once there are too many or they no longer fit.
      {&prune_,
       "DELETE FROM prefs_history WHERE id IN (SELECT id FROM ("
       "SELECT id, row_number() OVER w AS n, sum(bytes) OVER w AS total "
       "FROM prefs_history WHERE key = ?1 WINDOW w AS (ORDER BY id DESC)) "
       "WHERE n > 1 AND (n > ?2 OR total > ?3))"},
  };
  for (auto& statement : statements) {
    if (*statement.slot) continue;
    if (sqlite3_prepare_v3(db_, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.slot,
                           nullptr) != SQLITE_OK) {
      *error = std::string("cannot prepare a history statement (") + sqlite3_errmsg(db_) + ")";
      return false;
    }
  }
  return true;
}

// Saves a value the history does not hold yet, such as one stored before the table existed. With
// no current row, or one equal to the newest version, the statement inserts nothing and still ends
// in SQLITE_DONE.
bool PrefsStore::keepCurrent(std::string_view key, int64_t at, std::string* error) {
  StatementUse use(keepCurrent_);
  bindKey(keepCurrent_, key);
  sqlite3_bind_int64(keepCurrent_, 2, at);
  if (sqlite3_step(keepCurrent_) == SQLITE_DONE) return true;
  *error = sqlite3_errmsg(db_);
  return false;
}

bool PrefsStore::pruneHistory(std::string_view key, std::string* error) {
  StatementUse use(prune_);
  bindKey(prune_, key);
  // A limit below 1 counts as 1, and the newest version stays even when it alone exceeds the byte
  // limit.
  sqlite3_bind_int(prune_, 2, limits_.versions < 1 ? 1 : limits_.versions);
  sqlite3_bind_int64(prune_, 3, limits_.bytes);
  if (sqlite3_step(prune_) == SQLITE_DONE) return true;
  *error = sqlite3_errmsg(db_);
  return false;
}

namespace {

// Binds a value as its kind: a whole number as an integer, anything else as a text. The value
// outlives the statement's step.
void bindValue(sqlite3_stmt* stmt, int index, PrefsStore::Kind kind, std::string_view value,
               int64_t number) {
  if (kind == PrefsStore::Kind::Int)
    sqlite3_bind_int64(stmt, index, number);
  else
    sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

}  // namespace

// Order matters: keepCurrent has to see the old row before the upsert replaces it, and pruning
// comes last so that it counts the new version. On a new key, writing 3 and then 5 first adds 3,
// then finds 3 already the newest version and adds just 5. Writing the same value again still adds
// a version.
bool PrefsStore::write(std::string_view key, Kind kind, std::string_view value) {
  int64_t number = 0;
  if (kind == Kind::Int) {
    auto parsed = parseInt(value);
    if (!parsed) {
      log().error(describe(file_, "refused to write '" + std::string(value) + "' as a number"));
      return false;
    }
    number = *parsed;
  }
  auto fail = [&](const std::string& why) {
    log().error(describe(
        file_, "cannot write key '" + std::string(key) + "' (" + why + "); the old value stays"));
    return false;
  };
  // The value, its version and the pruning commit together or not at all.
  sqlite::Transaction transaction(db_);
  if (!transaction.ok()) return fail(transaction.error());
  std::string why;
  int64_t at = now();
  if (!prepareHistory(&why) || !keepCurrent(key, at, &why)) return fail(why);
  {
    // On an early return from this block the statement is reset before transaction is destroyed,
    // since locals go in reverse order.
    StatementUse use(addVersion_);
    bindKey(addVersion_, key);
    sqlite3_bind_text(addVersion_, 2, kindName(kind), -1, SQLITE_STATIC);
    sqlite3_bind_int64(addVersion_, 3, at);
    sqlite3_bind_int64(addVersion_, 4,
                       kind == Kind::Int ? static_cast<int64_t>(std::to_string(number).size())
                                         : static_cast<int64_t>(value.size()));
    bindValue(addVersion_, 5, kind, value, number);
    if (sqlite3_step(addVersion_) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
  }
  {
    StatementUse use(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_text(upsert_, 2, kindName(kind), -1, SQLITE_STATIC);
    bindValue(upsert_, 3, kind, value, number);
    if (sqlite3_step(upsert_) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
  }
  if (!pruneHistory(key, &why)) return fail(why);
  if (!transaction.commit()) return fail(transaction.error());
  historyTable_ = true;
  return true;
}

// Deleting an absent key succeeds. keepCurrent comes before the delete because it copies from the
// row that is about to go.
bool PrefsStore::deleteKey(std::string_view key) {
  auto fail = [&](const std::string& why) {
    log().error(describe(file_, "cannot delete key '" + std::string(key) + "' (" + why + ")"));
    return false;
  };
  // The value goes, but stays among the key's versions.
  sqlite::Transaction transaction(db_);
  if (!transaction.ok()) return fail(transaction.error());
  std::string why;
  if (!prepareHistory(&why) || !keepCurrent(key, now(), &why)) return fail(why);
  {
    StatementUse use(delete_);
    bindKey(delete_, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
  }
  if (!pruneHistory(key, &why)) return fail(why);
  if (!transaction.commit()) return fail(transaction.error());
  historyTable_ = true;
  return true;
}

// Lists the newest first. The result is empty when the key has no versions, when the table has not
// been made yet, or when reading fails.
std::vector<PrefsStore::Version> PrefsStore::history(std::string_view key) const {
  std::vector<Version> out;
  sqlite::Statement exists(
      db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs_history'");
  if (exists.step() != SQLITE_ROW) return out;
  sqlite::Statement list(db_,
                         "SELECT id, kind, written, bytes FROM prefs_history WHERE key = ?1 "
                         "ORDER BY id DESC");
  list.text(1, key);
  int rc;
  while ((rc = list.step()) == SQLITE_ROW) {
    Version version;
    version.id = list.columnNumber(0);
    std::string kind = list.columnText(1);
    version.kind = kind == kIntKind      ? std::optional<Kind>(Kind::Int)
                   : kind == kStringKind ? std::optional<Kind>(Kind::String)
                                         : std::nullopt;
    version.written = list.columnNumber(2);
    version.bytes = list.columnNumber(3);
    out.push_back(version);
  }
  if (rc != SQLITE_DONE) {
    log().error(describe(file_, "cannot list the versions of key '" + std::string(key) + "' (" +
                                    list.error() + ")"));
    // A partial list could pass for the full one, so it is dropped.
    out.clear();
  }
  return out;
}

// The id has to belong to this key: the id of another key's version gives nullopt, just as an
// unknown id does.
std::optional<std::string> PrefsStore::readVersion(std::string_view key, int64_t id) const {
  sqlite::Statement exists(
      db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs_history'");
  if (exists.step() != SQLITE_ROW) return std::nullopt;
  sqlite::Statement read(db_, "SELECT value FROM prefs_history WHERE key = ?1 AND id = ?2");
  read.text(1, key).number(2, id);
  int rc = read.step();
  if (rc == SQLITE_ROW) return read.columnBytes(0);
  if (rc != SQLITE_DONE)
    log().error(describe(file_, "cannot read version " + std::to_string(id) + " of key '" +
                                    std::string(key) + "' (" + read.error() + ")"));
  return std::nullopt;
}

// Collects the keys first and finalizes that statement, then puts each key through the same checks
// as the getters. A row of unknown kind is tried as String, fails in lookup, and is logged and
// left out, as is one whose value does not fit its kind.
std::vector<PrefsStore::Entry> PrefsStore::entries() const {
  std::vector<Entry> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    log().error(describe(file_, std::string("cannot list keys (") + sqlite3_errmsg(db_) + ")"));
    return out;
  }
  std::vector<std::string> keys;
  while (sqlite3_step(stmt) == SQLITE_ROW) keys.push_back(columnText(stmt, 0));
  sqlite3_finalize(stmt);
  for (const auto& key : keys) {
    Kind kind = kindOf(key).value_or(Kind::String);
    Lookup found = lookup(key, kind);
    warnIfDamaged(file_, key, found, kind);
    if (found.status == Lookup::Status::Found) out.push_back({key, kind, std::move(found.value)});
  }
  return out;
}

}  // namespace engine
