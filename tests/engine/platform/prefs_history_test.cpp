// The versions the preferences store keeps of each key: bounded, written with the value in one
// transaction, and kept for values that reached the file some other way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/platform/prefs_store.h"
#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::readFile;
using testing::TempDir;

std::unique_ptr<PrefsStore> openOrFail(const std::filesystem::path& file) {
  std::string error;
  auto store = PrefsStore::open(file, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

// The values of a key's versions, newest first.
std::vector<std::string> versions(const PrefsStore& store, std::string_view key) {
  std::vector<std::string> values;
  for (const auto& version : store.history(key))
    values.push_back(store.readVersion(key, version.id).value_or("<unreadable>"));
  return values;
}

// Runs SQL on the file through a connection of its own, as another program would.
void runSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << "\n" << sql;
  sqlite3_free(message);
  sqlite3_close(db);
}

// A clock that moves a second per version, so each version's time is known.
struct SteppingClock {
  int64_t next = 1'700'000'000'000;
  std::function<int64_t()> fn() {
    return [this] {
      int64_t now = next;
      next += 1000;
      return now;
    };
  }
};

TEST(PrefsHistoryTest, KeepsTheLastVersionsNewestFirstWithTheirTimes) {
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  SteppingClock clock;
  {
    auto store = openOrFail(file);
    ASSERT_TRUE(store);
    store->setHistoryClock(clock.fn());
    store->setHistoryLimits({4, 1 << 20});
    EXPECT_TRUE(store->history("dDataBeetle").empty());
    for (int i = 1; i <= 10; ++i)
      ASSERT_TRUE(store->setString("dDataBeetle", "save" + std::to_string(i)));
    ASSERT_TRUE(store->setInt("_AudioStatusKey", 0));
    ASSERT_TRUE(store->setInt("_AudioStatusKey", 1));
  }
  // Everything below is read from the file, as the next run would.
  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  auto kept = store->history("dDataBeetle");
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(versions(*store, "dDataBeetle"),
            (std::vector<std::string>{"save10", "save9", "save8", "save7"}));
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].kind, PrefsStore::Kind::String);
    EXPECT_EQ(kept[i].bytes, i == 0 ? 6 : 5);
    // save10 was the tenth version written.
    EXPECT_EQ(kept[i].written, 1'700'000'000'000 + (9 - static_cast<int64_t>(i)) * 1000);
    if (i > 0) {
      EXPECT_GT(kept[i - 1].id, kept[i].id);
    }
  }
  // Another key's writes neither pruned nor mixed into this one's.
  EXPECT_EQ(versions(*store, "_AudioStatusKey"), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(store->history("_AudioStatusKey")[0].kind, PrefsStore::Kind::Int);
  EXPECT_EQ(store->getString("dDataBeetle"), "save10");

  // A dropped version, or one asked for under another key, reads as none.
  auto audio = store->history("_AudioStatusKey");
  EXPECT_FALSE(store->readVersion("dDataBeetle", audio[0].id));
  EXPECT_FALSE(store->readVersion("dDataBeetle", kept.back().id - 1));
  EXPECT_TRUE(store->history("absent").empty());
}

TEST(PrefsHistoryTest, KeepsOnlyWhatFitsTheByteBoundButAlwaysTheNewest) {
  struct Case {
    const char* name;
    int64_t bytes;
    std::vector<size_t> sizes;  // written in this order
    std::vector<size_t> kept;   // the sizes kept, newest first
  } cases[] = {
      {"all fit", 1000, {100, 100, 100}, {100, 100, 100}},
      {"the bound exactly", 300, {100, 100, 100, 100}, {100, 100, 100}},
      {"one byte short", 299, {100, 100, 100, 100}, {100, 100}},
      {"newest alone is too big", 50, {10, 10, 100}, {100}},
      {"a big one in the middle cuts the older", 150, {10, 200, 10, 10}, {10, 10}},
      {"small values", 8, {4, 4, 4}, {4, 4}},
  };
  for (const Case& c : cases) {
    auto store = PrefsStore::openInMemory();
    ASSERT_TRUE(store);
    store->setHistoryLimits({100, c.bytes});
    char letter = 'a';
    for (size_t size : c.sizes) {
      std::string value(size, letter++);
      if (size >= 2) value[1] = '\0';
      ASSERT_TRUE(store->setString("k", value)) << c.name;
    }
    std::vector<size_t> kept;
    for (const auto& value : versions(*store, "k")) kept.push_back(value.size());
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(versions(*store, "k").front()[0], letter - 1) << c.name;
  }
}

// A write that fails at any of its steps leaves both the value and the versions as they were.
TEST(PrefsHistoryTest, AFailedWriteLeavesValueAndHistoryAsBefore) {
  struct Case {
    const char* name;
    const char* sql;  // run by another connection before the write
  } cases[] = {
      {"the value is refused after its version was added",
       "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.value = 'lost' "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
      {"the version is refused",
       "CREATE TRIGGER refuse BEFORE INSERT ON prefs_history WHEN NEW.value = 'lost' "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
      {"pruning is refused",
       "CREATE TRIGGER refuse BEFORE DELETE ON prefs_history "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    TempDir dir;
    auto file = dir / PrefsStore::kFileName;
    auto store = openOrFail(file);
    ASSERT_TRUE(store);
    store->setHistoryLimits({2, 1 << 20});
    ASSERT_TRUE(store->setString("dDataBeetle", "first"));
    ASSERT_TRUE(store->setString("dDataBeetle", "second"));
    runSql(file, c.sql);
    auto before = store->history("dDataBeetle");

    EXPECT_FALSE(store->setString("dDataBeetle", "lost")) << c.name;
    EXPECT_TRUE(capture.contains("cannot write key 'dDataBeetle'")) << c.name << capture.all();
    store.reset();

    auto reopened = openOrFail(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getString("dDataBeetle"), "second") << c.name;
    EXPECT_EQ(versions(*reopened, "dDataBeetle"), (std::vector<std::string>{"second", "first"}))
        << c.name;
    ASSERT_EQ(reopened->history("dDataBeetle").size(), before.size()) << c.name;
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(reopened->history("dDataBeetle")[i].id, before[i].id) << c.name;
  }
}

// A value that no version holds yet (in a file from before the history, or put there by another
// program) is kept as a version before a write or a delete replaces it.
TEST(PrefsHistoryTest, KeepsAValueNoVersionHoldsBeforeReplacingIt) {
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  runSql(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES('dDataBeetle', 'string', 'from an older game');"
         "INSERT INTO prefs VALUES('_keyTutorial', 'int', 2);"
         "INSERT INTO prefs VALUES('odd', 'String', X'00FF');");
  std::string before = readFile(file);
  {
    // An older file opens, reads and lists no versions without being changed.
    auto store = openOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("dDataBeetle"), "from an older game");
    EXPECT_TRUE(store->history("dDataBeetle").empty());
    EXPECT_FALSE(store->readVersion("dDataBeetle", 1));
  }
  EXPECT_TRUE(readFile(file) == before) << "opening an older file changed it";

  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setString("dDataBeetle", "saved once"));
  EXPECT_EQ(versions(*store, "dDataBeetle"),
            (std::vector<std::string>{"saved once", "from an older game"}));

  // Another program changes the value behind the store's back.
  runSql(file, "UPDATE prefs SET value = 'hand edited' WHERE key = 'dDataBeetle'");
  ASSERT_TRUE(store->setString("dDataBeetle", "saved twice"));
  // Writing the same value again keeps a version of each write.
  ASSERT_TRUE(store->setString("dDataBeetle", "saved twice"));
  EXPECT_EQ(versions(*store, "dDataBeetle"),
            (std::vector<std::string>{"saved twice", "saved twice", "hand edited", "saved once",
                                      "from an older game"}));

  // A delete keeps what it removed, once.
  ASSERT_TRUE(store->deleteKey("_keyTutorial"));
  EXPECT_FALSE(store->hasKey("_keyTutorial"));
  EXPECT_EQ(versions(*store, "_keyTutorial"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(store->history("_keyTutorial")[0].kind, PrefsStore::Kind::Int);
  ASSERT_TRUE(store->setInt("_keyTutorial", 3));
  ASSERT_TRUE(store->deleteKey("_keyTutorial"));
  EXPECT_EQ(versions(*store, "_keyTutorial"), (std::vector<std::string>{"3", "2"}));

  // A row of a kind the store does not know reads out and is kept byte for byte, its kind none.
  EXPECT_EQ(store->storedBytes("odd"), std::string("\0\xff", 2));
  EXPECT_FALSE(store->storedBytes("absent"));
  ASSERT_TRUE(store->setString("odd", "fixed"));
  auto odd = store->history("odd");
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_FALSE(odd[1].kind.has_value());
  EXPECT_EQ(odd[1].bytes, 2);
  EXPECT_EQ(store->readVersion("odd", odd[1].id), std::string("\0\xff", 2));
}

TEST(PrefsHistoryTest, AHistoryTableOfAnotherShapeIsReportedAndLeftUntouched) {
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  runSql(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "CREATE TABLE prefs_history(name TEXT, data BLOB);");
  std::string before = readFile(file);
  std::string error;
  EXPECT_FALSE(PrefsStore::open(file, &error));
  EXPECT_NE(error.find("prefs_history lacks the columns"), std::string::npos) << error;
  EXPECT_TRUE(readFile(file) == before);
}

}  // namespace
}  // namespace engine
