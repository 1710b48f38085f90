/*
 * Checks PrefsStore, a key-value store in one SQLite file, through its public calls and, where
 * those cannot create the situation, through raw SQLite connections and direct edits of the file's
 * bytes. The tests go from plain reads and writes to reopening, killed processes, rows of
 * unexpected shape, locks held by another connection, and damaged files. Two rules run through
 * them: a row that is present but unusable must not pass for an absent one, and a file that is
 * refused must keep its bytes. Tests on disk work in their own TempDir, and a LogCapture stands by
 * where messages are checked or expected.
 */
#include "engine/platform/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Uses EXPECT rather than ASSERT because the fatal form returns without a value and so cannot be
// used in a function that returns something. A failed open therefore records the store's own error
// text and hands back null, and callers that go on using the store assert on the result
// themselves.
std::unique_ptr<PrefsStore> openOrFail(const std::filesystem::path& file) {
  std::string error;
  auto store = PrefsStore::open(file, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

TEST(PrefsStoreTest, KeepsWholeNumbersAndTextsApart) {
  LogCapture capture;
  auto store = PrefsStore::openInMemory();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->hasKey("missing"));
  // An absent key answers whatever fallback the caller passed; 7 is arbitrary, chosen so that it
  // cannot be confused with a stored 0.
  EXPECT_EQ(store->getInt("missing", 7), 7);
  EXPECT_EQ(store->getString("missing", "none"), "none");

  ASSERT_TRUE(store->setInt("_AudioStatusKey", 1));
  ASSERT_TRUE(store->setString("dDataBeetle", "PD94bWw="));
  EXPECT_EQ(store->kindOf("_AudioStatusKey"), PrefsStore::Kind::Int);
  EXPECT_EQ(store->kindOf("dDataBeetle"), PrefsStore::Kind::String);
  // Reading a key as the other kind answers the fallback, never a conversion.
  EXPECT_EQ(store->getString("_AudioStatusKey", "fb"), "fb");
  EXPECT_EQ(store->getInt("dDataBeetle", -1), -1);

  // Rewriting a key with the other kind replaces both kind and value.
  ASSERT_TRUE(store->setString("_AudioStatusKey", "on"));
  // The key now holds the text "on", so the earlier 1 must be gone: asking for a number gives the
  // fallback 5 and not 1.
  EXPECT_EQ(store->getInt("_AudioStatusKey", 5), 5);
  EXPECT_EQ(store->getString("_AudioStatusKey"), "on");

  ASSERT_TRUE(store->deleteKey("_AudioStatusKey"));
  EXPECT_FALSE(store->hasKey("_AudioStatusKey"));
  // Two keys were written and one of them was written twice. One entry left after the delete shows
  // that the rewrite replaced its row and did not add a second one under the other kind.
  ASSERT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->entries()[0].key, "dDataBeetle");
}

TEST(PrefsStoreTest, StoresExtremeValuesExactly) {
  auto store = PrefsStore::openInMemory();
  ASSERT_TRUE(store);
  // The two limits catch a detour through a narrower type or a double: a double has 53 bits of
  // precision, so 9223372036854775807 would come back changed.
  const int64_t numbers[] = {0, -1, std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min()};
  for (int64_t n : numbers) {
    // Each turn overwrites the same key, so a value left over from the turn before would be
    // noticed at once.
    ASSERT_TRUE(store->setInt("n", n));
    EXPECT_EQ(store->getInt("n"), n);
  }
  // The explicit length 3 keeps the zero byte in the middle; built from the bare literal, the
  // string would end after "a". The third text would break out of a statement that pasted values
  // between quotes, and the last is 1,048,576 bytes long.
  const std::string texts[] = {"", std::string("a\0b", 3), "クワガタ\n'; DROP TABLE prefs; --",
                               std::string(1 << 20, 'x')};
  for (const auto& text : texts) {
    // The key is awkward as well: it has single quotes and "?1", which SQLite reads as a parameter
    // when it stands in the statement text itself.
    ASSERT_TRUE(store->setString("key with 'quotes' and ?1", text));
    EXPECT_EQ(store->getString("key with 'quotes' and ?1"), text);
  }
  // One key for the numbers and one for the texts, however often each was rewritten. It also shows
  // that the table outlived the DROP TABLE text.
  EXPECT_EQ(store->entries().size(), 2u);
}

TEST(PrefsStoreTest, ValuesSurviveReopen) {
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  {
    // The inner scope destroys this store before the second one opens, so the values below come
    // from the file and not from a connection that is still alive.
    auto store = openOrFail(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setInt("_keyTutorial", 3));
    ASSERT_TRUE(store->setString("dDataBeetle", "saved"));
  }
  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("_keyTutorial"), 3);
  EXPECT_EQ(store->getString("dDataBeetle"), "saved");
  EXPECT_EQ(store->kindOf("_keyTutorial"), PrefsStore::Kind::Int);
}

// A write that has answered true is on disk even if the process dies at once, without closing
// the database; a process killed in the middle of writes leaves one whole value, never a torn one.
TEST(PrefsStoreTest, SurvivesAbruptDeath) {
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  { ASSERT_TRUE(openOrFail(file)); }

  // The store that created the file was closed before this fork. A SQLite connection must not be
  // carried into a child process, so each child opens its own.
  pid_t quitter = fork();
  ASSERT_GE(quitter, 0);
  if (quitter == 0) {
    auto store = PrefsStore::open(file, nullptr);
    // _exit skips destructors and exit handlers, so the store is never closed in an orderly way.
    // The status is 0 only if both the open and the write succeeded, which is how the parent
    // learns the outcome.
    _exit(store && store->setString("record", "written") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(quitter, &status, 0), quitter);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(openOrFail(file)->getString("record"), "written");

  // The pipe tells the parent when the writer is well into its loop. Without it the kill could
  // arrive before the first large value is stored, and "record" would still hold "written".
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(ready[0]);
    auto store = PrefsStore::open(file, nullptr);
    if (!store) _exit(1);
    // The loop has no end; only the kill stops it. Each value is a single letter repeated, going
    // from 'a' at 0 to 'z' at 25 and back to 'a' at 26, so neighbouring values differ in every
    // byte.
    for (int i = 0;; ++i) {
      // Values of 200 KB span many pages, so a torn write would mix two letters.
      store->setString("record", std::string(200 * 1024, static_cast<char>('a' + i % 26)));
      // The signal goes out once, after the third write has returned. The (void)! quiets the
      // warning about an unused result.
      if (i == 2) (void)!write(ready[1], "r", 1);
    }
  }
  // The parent must drop its own copy of the write end. If the writer exits early, the pipe then
  // has no writer left and the read returns 0, which fails the assertion; with the copy open it
  // would block for good.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  // Gives the writer 30 ms more, so that the kill is likely to land inside a write. Whichever
  // point it hits, the checks below must hold.
  usleep(30 * 1000);
  kill(writer, SIGKILL);
  // Waiting until the child is really gone matters before the file is opened again: its file locks
  // disappear with the process.
  ASSERT_EQ(waitpid(writer, &status, 0), writer);

  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  std::string value = store->getString("record");
  // 204,800 bytes rules out a shortened value, and also the short "written" of the first half of
  // the test.
  ASSERT_EQ(value.size(), 200u * 1024);
  // Searches for the first byte that differs from the first one. Finding none means that the whole
  // value is one letter and so comes from one write.
  EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << "torn value";
}

// Rows written by hand, as another program or a damaged disk could leave them: each is present
// but not a value of the asked kind, so it must never read as absent.
TEST(PrefsStoreTest, TellsARowOfAnotherShapeFromAnAbsentKey) {
  using Status = PrefsStore::Lookup::Status;
  // Each case describes one row and the kind it is asked for. The literals are pasted into the
  // INSERT as they stand, which lets a case choose the SQLite storage type: 7 is an integer, '7'
  // would be text, X'5044' is a blob and NULL is no value.
  struct Case {
    const char* name;
    const char* kind;  // SQL literals
    const char* value;
    PrefsStore::Kind asked;
    Status status;
    const char* found;  // the value, or a part of the problem
  } cases[] = {
      {"text", "'string'", "'PD94'", PrefsStore::Kind::String, Status::Found, "PD94"},
      {"empty text", "'string'", "''", PrefsStore::Kind::String, Status::Found, ""},
      {"whole number", "'int'", "7", PrefsStore::Kind::Int, Status::Found, "7"},
      {"whole number as text", "'int'", "'-12'", PrefsStore::Kind::Int, Status::Found, "-12"},
      {"kind in other letters", "'String'", "'PD94'", PrefsStore::Kind::String, Status::Unexpected,
       "kind is 'String'"},
      {"empty kind", "''", "'PD94'", PrefsStore::Kind::String, Status::Unexpected, "kind is ''"},
      {"no kind", "NULL", "'PD94'", PrefsStore::Kind::String, Status::Unexpected, "kind is null"},
      {"the other kind", "'int'", "7", PrefsStore::Kind::String, Status::Unexpected,
       "holds kind 'int', not 'string'"},
      {"blob", "'string'", "X'5044'", PrefsStore::Kind::String, Status::Unexpected,
       "value is a blob"},
      {"null text", "'string'", "NULL", PrefsStore::Kind::String, Status::Unexpected,
       "value is null"},
      {"decimal", "'int'", "2.5", PrefsStore::Kind::Int, Status::Unexpected,
       "value is a decimal number '2.5'"},
      {"words", "'int'", "'seven'", PrefsStore::Kind::Int, Status::Unexpected,
       "value is a text 'seven'"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    TempDir dir;
    auto file = dir / PrefsStore::kFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite stores each literal as given. With an
    // INTEGER column the text '-12' would be turned into a number on insertion and the "whole
    // number as text" case would test nothing new.
    std::string sql = std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);") +
                      "INSERT INTO prefs VALUES('k', " + c.kind + ", " + c.value + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
    sqlite3_close(db);
    // Taken after the raw connection is closed and before the store opens, so any later difference
    // is the store's doing.
    std::string before = readFile(file);

    auto store = openOrFail(file);
    ASSERT_TRUE(store);
    auto found = store->lookup("k", c.asked);
    EXPECT_EQ(found.status, c.status) << c.name << ": " << found.problem;
    if (c.status == Status::Found) {
      EXPECT_EQ(found.value, c.found) << c.name;
    } else {
      // For these cases the found text is only a part of the expected problem, so the wording
      // around it may change without breaking the test.
      EXPECT_NE(found.problem.find(c.found), std::string::npos) << c.name << ": " << found.problem;
      // The getter of the asked kind still answers its fallback, and logs why unless the row
      // simply holds the other kind.
      if (c.asked == PrefsStore::Kind::String) {
        EXPECT_EQ(store->getString("k", "fb"), "fb") << c.name;
      } else {
        EXPECT_EQ(store->getInt("k", -3), -3) << c.name;
      }
      // Asking for the wrong kind is an ordinary answer and must leave no message for the key,
      // while a malformed row must be logged. The comparison with !otherKind checks both
      // directions.
      bool otherKind = std::string(c.name) == "the other kind";
      EXPECT_EQ(capture.contains("key 'k': "), !otherKind) << c.name << "\n" << capture.all();
    }
    // Holds for the malformed rows too: hasKey is about the row being there, not about its value
    // being usable.
    EXPECT_TRUE(store->hasKey("k")) << c.name;
    EXPECT_EQ(store->lookup("absent", c.asked).status, Status::Absent) << c.name;
    // Closes the store before the comparison, so that anything written while closing would show as
    // well.
    store.reset();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole database files.
    EXPECT_TRUE(readFile(file) == before) << c.name << ": reading changed the file";
  }
}

TEST(PrefsStoreTest, ARowThatCannotBeReadIsNotAbsent) {
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setString("dDataBeetle", "saved"));

  // Another connection is in the middle of a write, so the row cannot be read for now.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive transaction shuts out readers as well as writers here, which is what makes the
  // lookup fail although the row is intact.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Keeps the wait for the lock short, since the lock is held by this same thread and cannot go
  // away while the lookup waits.
  store->setBusyTimeout(20);
  auto found = store->lookup("dDataBeetle", PrefsStore::Kind::String);
  EXPECT_EQ(found.status, PrefsStore::Lookup::Status::Unexpected);
  EXPECT_NE(found.problem.find("cannot be read"), std::string::npos) << found.problem;
  // When the row cannot be read the store answers "present". A caller that took it for absent
  // might write a default over a saved value.
  EXPECT_TRUE(store->hasKey("dDataBeetle"));
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The same store recovers once the lock is gone; the failed lookup leaves no lasting state
  // behind.
  EXPECT_EQ(store->getString("dDataBeetle"), "saved");
}

TEST(PrefsStoreTest, FailedWriteKeepsTheOldValue) {
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("coins", 100));

  // Another connection holds the database locked, so the write cannot commit.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->setBusyTimeout(20);
  EXPECT_FALSE(store->setInt("coins", 999));
  // The second attempt uses the other kind, so a write that got halfway could leave the kind
  // changed while the number stayed.
  EXPECT_FALSE(store->setString("coins", "lost"));
  EXPECT_TRUE(capture.contains("cannot write key 'coins'")) << capture.all();
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Read first through the store whose writes failed and then through a new connection, so neither
  // the store's own view nor the file may hold 999 or "lost".
  EXPECT_EQ(store->getInt("coins"), 100);
  EXPECT_EQ(openOrFail(file)->getInt("coins"), 100);
}

// Builds a real store with enough rows to fill several pages.
void makeStore(const std::filesystem::path& file) {
  auto store = PrefsStore::open(file, nullptr);
  ASSERT_TRUE(store);
  // 64 values of 3000 bytes make about 192,000 bytes, far beyond the few pages that the damage
  // cases cut off or overwrite.
  for (int i = 0; i < 64; ++i) store->setString("key" + std::to_string(i), std::string(3000, 'v'));
}

// One way to spoil a file. The damage step is a plain function pointer, so the lambdas below
// cannot capture anything and get the path as their argument; reason is a part of the error that
// open must give.
struct DamageCase {
  const char* name;
  void (*damage)(const std::filesystem::path& file);
  const char* reason;
};

const DamageCase kDamageCases[] = {
    {"NotADatabase", [](const auto& f) { writeFile(f, "<dDataBeetle>hand-edited</dDataBeetle>"); },
     "not a readable preferences database"},
    {"Truncated",
     [](const auto& f) {
       makeStore(f);
       // Half the length keeps the start of the file with its valid SQLite header, so the damage
       // is not visible from the first bytes alone.
       std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     },
     "not a readable preferences database"},
    {"PageOverwritten",
     [](const auto& f) {
       makeStore(f);
       std::string bytes = readFile(f);
       // Overwrites bytes 4096 to 12287 and leaves the first 4096, with the database header, as
       // they were. The second bound keeps the loop inside a shorter file.
       for (size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\xff';
       writeFile(f, bytes);
     },
     "not a readable preferences database"},
    {"ForeignTable",
     [](const auto& f) {
       // This file is a sound database; only its prefs table has other columns. It must be refused
       // for its shape and not altered to fit.
       sqlite3* db = nullptr;
       sqlite3_open(f.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     "lacks the columns"},
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PrefsStoreDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsStoreDamageTest, IsReportedAndLeftUntouched) {
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  GetParam().damage(file);
  std::string before = readFile(file);

  std::string error;
  EXPECT_FALSE(PrefsStore::open(file, &error));
  // The message must name the full path as well as the reason, so that a user can tell which file
  // is meant.
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(readFile(file), before) << "the damaged file was changed";
  // Looks for anything beside the database, such as a journal or a backup copy, that a refused
  // open might have left in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path(), file) << "left behind " << entry.path();
  }
  // Asking again gives the same answer: nothing was "repaired" in between.
  EXPECT_FALSE(PrefsStore::open(file, &error));
}

// The names become part of the test names, where GoogleTest allows no spaces or punctuation, hence
// their run-together spelling.
INSTANTIATE_TEST_SUITE_P(Damage, PrefsStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStoreTest, OpenErrorsNameTheFile) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(PrefsStore::open(dir / "no-such-folder" / PrefsStore::kFileName, &error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

  // A folder exists at this path, so it takes a different route from the missing parent above and
  // gets its own message.
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(PrefsStore::open(dir / "folder", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(PrefsStoreTest, SharesTheFileWithOtherTables) {
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  // The file already exists and holds only a foreign table when the store first sees it. Opening
  // must add what the store needs, and the write at the end proves that it did.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notifications(id INTEGER PRIMARY KEY)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto store = openOrFail(file);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->setInt("k", 1));
}

}  // namespace
}  // namespace engine
