// The preferences store under a failing device: every write, sync, lock, unlock, open and delete
// of one save fails in turn, writes stop halfway, the disk fills up, the power goes at every step.
// Whatever happens, a save that answered true is on disk, and the store holds the old or the new
// record whole; never a mix, never nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/prefs_store.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/fault_vfs.h"

namespace engine {
namespace {

using test_support::FaultVfs;
using testing::LogCapture;
using testing::TempDir;
using Fault = FaultVfs::Fault;

constexpr const char* kKey = "dDataBeetle";

uint32_t checksum(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  return hash;
}

// A record that vouches for itself: its number, then a checksum of the body, then a body that
// spans several pages and differs in every page from one number to the next.
std::string record(int number) {
  std::string body;
  size_t size = 3000 + static_cast<size_t>(number) * 2500;
  for (size_t i = 0; body.size() < size; ++i) {
    body += "insect " + std::to_string(number) + "/" + std::to_string(i) + ";";
  }
  return std::to_string(number) + ":" + std::to_string(checksum(body)) + ":" + body;
}

// The record's number when it is whole.
std::optional<int> wholeRecord(const std::string& text) {
  size_t first = text.find(':');
  size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return std::nullopt;
  std::string body = text.substr(second + 1);
  if (std::to_string(checksum(body)) != text.substr(first + 1, second - first - 1)) {
    return std::nullopt;
  }
  int number = std::stoi(text.substr(0, first));
  if (text != record(number)) return std::nullopt;
  return number;
}

// What a later launch finds, through the ordinary file layer.
std::optional<int> storedRecord(const std::filesystem::path& file, std::string* why) {
  auto store = PrefsStore::open(file, why);
  if (!store) return std::nullopt;
  auto found = store->lookup(kKey, PrefsStore::Kind::String);
  if (found.status != PrefsStore::Lookup::Status::Found) {
    *why = "no record: " + found.problem;
    return std::nullopt;
  }
  auto number = wholeRecord(found.value);
  if (!number) *why = "torn record of " + std::to_string(found.value.size()) + " bytes";
  return number;
}

struct FaultCase {
  const char* name;
  Fault fault;
};

const FaultCase kFaultCases[] = {
    {"Write", Fault::Write},       {"ShortWrite", Fault::ShortWrite},
    {"DiskFull", Fault::DiskFull}, {"Sync", Fault::Sync},
    {"Lock", Fault::Lock},         {"Unlock", Fault::Unlock},
    {"Open", Fault::Open},         {"Delete", Fault::Delete},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// What one save did with a fault armed at its n-th operation.
struct Outcome {
  bool fired = false;
  bool saved = false;
};

class PrefsFaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  // A store holding record 1, written and closed before the faults begin.
  void SetUp() override {
    auto store = PrefsStore::open(file_, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString(kKey, record(1)));
  }

  // Saves record 2 through a store opened over the fault layer with the fault at operation n;
  // `after` sees the store and the layer before they close.
  template <class After>
  Outcome saveWithFault(int n, After after) {
    Outcome outcome;
    FaultVfs vfs;
    std::string error;
    auto store = PrefsStore::open(file_, &error);
    EXPECT_TRUE(store) << error;
    if (!store) return outcome;
    vfs.arm(GetParam().fault, n);
    outcome.saved = store->setString(kKey, record(2));
    outcome.fired = vfs.fired();
    vfs.disarm();
    after(*store, outcome);
    return outcome;
  }

  LogCapture capture_;
  TempDir dir_;
  std::filesystem::path file_ = dir_ / PrefsStore::kFileName;
};

// The launch after the fault finds the old record or, only when the save may have committed,
// the new one; a save that answered true is always there.
TEST_P(PrefsFaultTest, TheNextLaunchFindsTheOldOrTheNewRecordWhole) {
  int faults = 0;
  for (int n = 1; n < 200; ++n) {
    SCOPED_TRACE("fault at operation " + std::to_string(n));
    Outcome outcome = saveWithFault(n, [](PrefsStore&, const Outcome&) {});
    std::string why;
    auto found = storedRecord(file_, &why);
    ASSERT_TRUE(found) << why;
    if (outcome.saved) {
      EXPECT_EQ(*found, 2) << "a save that answered true was lost";
    }
    // A fault answers as a failed save that left the old record. Only a lock that cannot be
    // released comes after the commit: the new record is then on disk whatever the answer.
    if (GetParam().fault != Fault::Unlock) {
      if (outcome.fired) {
        EXPECT_FALSE(outcome.saved) << "the save answered true through a fault";
      }
      if (!outcome.saved) {
        EXPECT_EQ(*found, 1) << "a failed save changed the record";
      }
    }
    if (!outcome.fired) {
      EXPECT_TRUE(outcome.saved) << "the save failed without a fault";
      EXPECT_GT(n, 1) << "the save met none of these operations";
      break;
    }
    ++faults;
    // Back to the old record for the next n.
    auto store = PrefsStore::open(file_, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString(kKey, record(1)));
  }
  std::cout << GetParam().name << ": " << faults << " faults injected into one save\n";
}

// The game carries on in the same session: what it reads back right after the fault is the old
// or the new record whole, and its next save goes through.
TEST_P(PrefsFaultTest, TheSameSessionReadsARecordWholeAndSavesAgain) {
  int before = 1;  // the record stored when the save begins
  for (int n = 1; n < 200; ++n) {
    SCOPED_TRACE("fault at operation " + std::to_string(n));
    Outcome outcome = saveWithFault(n, [&](PrefsStore& store, const Outcome& done) {
      auto found = store.lookup(kKey, PrefsStore::Kind::String);
      ASSERT_EQ(found.status, PrefsStore::Lookup::Status::Found) << found.problem;
      auto number = wholeRecord(found.value);
      ASSERT_TRUE(number) << "torn record read back";
      if (done.saved) {
        EXPECT_EQ(*number, 2);
      } else if (GetParam().fault != Fault::Unlock) {
        EXPECT_EQ(*number, before) << "a failed save changed the record";
      }
      EXPECT_TRUE(store.setString(kKey, record(3))) << "the save after the fault failed";
    });
    std::string why;
    auto found = storedRecord(file_, &why);
    ASSERT_TRUE(found) << why;
    EXPECT_EQ(*found, 3);
    before = 3;
    if (!outcome.fired) break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PrefsFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The power goes at every step of a save, and right after it answered; for each step, a few ways
// the writes not yet synced may have reached the platter.
TEST(PrefsPowerCutTest, ASaveThatAnsweredTrueSurvivesAndNoneIsTorn) {
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  {
    auto store = PrefsStore::open(file, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString(kKey, record(1)));
  }
  int cuts = 0;
  bool pastTheSave = false;
  for (int n = 1; !pastTheSave && n < 200; ++n) {
    for (uint32_t seed = 0; seed < 3; ++seed) {
      SCOPED_TRACE("power cut at operation " + std::to_string(n) + ", seed " +
                   std::to_string(seed));
      bool saved = false;
      {
        FaultVfs vfs;
        {
          auto store = PrefsStore::open(file, nullptr);
          ASSERT_TRUE(store);
          vfs.arm(Fault::PowerCut, n);
          saved = store->setString(kKey, record(2));
          if (!vfs.fired()) {
            EXPECT_TRUE(saved);
            pastTheSave = true;
            vfs.cutPowerNow();
          } else {
            EXPECT_FALSE(saved) << "the save answered true on a device that was gone";
          }
        }
        vfs.applyPowerCut(seed * 7919u + static_cast<uint32_t>(n));
      }
      ++cuts;
      std::string why;
      auto found = storedRecord(file, &why);
      ASSERT_TRUE(found) << why;
      if (saved) {
        EXPECT_EQ(*found, 2) << "a save that answered true was lost to the power cut";
      }
      auto store = PrefsStore::open(file, nullptr);
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->setString(kKey, record(1)));
    }
  }
  EXPECT_TRUE(pastTheSave);
  std::cout << cuts << " power cuts during or right after one save\n";
}

// Reads that fail or come back short while the game opens the store and loads its record: the
// store does not open, or the load says the record cannot be read, or finds it whole. It never
// answers that there is no record, which would start a new game over the player's progress.
TEST(PrefsReadFaultTest, ALoadNeverTakesAFailedReadForNoRecord) {
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  {
    auto store = PrefsStore::open(file, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString(kKey, record(1)));
  }
  for (Fault fault : {Fault::Read, Fault::ShortRead}) {
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE(std::string(fault == Fault::Read ? "read" : "short read") + " fault at read " +
                   std::to_string(n));
      bool fired = false;
      {
        FaultVfs vfs;
        vfs.arm(fault, n);
        std::string error;
        auto store = PrefsStore::open(file, &error);
        if (store) {
          auto found = store->lookup(kKey, PrefsStore::Kind::String);
          EXPECT_NE(found.status, PrefsStore::Lookup::Status::Absent);
          // A short read is the file ending early: SQLite takes the missing bytes for zeros,
          // which only a check of the record itself can tell.
          if (found.status == PrefsStore::Lookup::Status::Found && fault == Fault::Read) {
            EXPECT_EQ(wholeRecord(found.value), 1) << "a failed read was taken for the record";
          }
        } else {
          EXPECT_FALSE(error.empty());
        }
        fired = vfs.fired();
        if (!fired) {
          EXPECT_TRUE(store) << error;
        }
      }
      std::string why;
      EXPECT_EQ(storedRecord(file, &why), 1) << "the store changed under a failed read: " << why;
      if (!fired) {
        std::cout << (fault == Fault::Read ? "read" : "short read") << ": " << n - 1
                  << " faults injected into one open and load\n";
        break;
      }
    }
  }
}

// The power went as a save was committing, leaving a journal to roll back; the device then fails
// in turn at each step of the next launch's open and load. That launch does not open, or finds
// the old record whole; and the launch after it, on a sound device, does too.
TEST(PrefsRecoveryFaultTest, ALeftJournalIsRolledBackOrLeftForTheNextLaunch) {
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  const std::string journal = file.string() + "-journal";
  {
    auto store = PrefsStore::open(file, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString(kKey, record(1)));
  }
  // How many operations one save takes; the power goes at its last, the journal's delete, on a
  // copy of the same file.
  const std::string before = testing::readFile(file);
  int operations = 0;
  for (bool cut : {false, true}) {
    testing::writeFile(file, before);
    FaultVfs vfs;
    {
      auto store = PrefsStore::open(file, nullptr);
      ASSERT_TRUE(store);
      vfs.arm(Fault::PowerCut, cut ? operations : 1000);
      EXPECT_NE(store->setString(kKey, record(2)), cut);
      operations = cut ? operations : vfs.counted();
    }
    if (cut) vfs.applyPowerCut(1);
  }
  ASSERT_TRUE(std::filesystem::exists(journal)) << "the power cut left no journal";
  const std::string image = testing::readFile(file), imageJournal = testing::readFile(journal);
  // Only the journal stands between the launch and the save that never answered.
  testing::writeFile(dir / "alone.sqlite3", image);
  std::string why;
  ASSERT_EQ(storedRecord(dir / "alone.sqlite3", &why), 2) << why;

  const FaultCase kinds[] = {{"write", Fault::Write},   {"disk full", Fault::DiskFull},
                             {"sync", Fault::Sync},     {"lock", Fault::Lock},
                             {"unlock", Fault::Unlock}, {"open", Fault::Open},
                             {"delete", Fault::Delete}, {"read", Fault::Read}};
  for (const auto& kind : kinds) {
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE(std::string(kind.name) + " fault at operation " + std::to_string(n) +
                   " of the launch after the power cut");
      testing::writeFile(file, image);
      testing::writeFile(journal, imageJournal);
      bool fired = false;
      {
        FaultVfs vfs;
        vfs.arm(kind.fault, n);
        std::string error;
        auto store = PrefsStore::open(file, &error);
        if (store) {
          auto found = store->lookup(kKey, PrefsStore::Kind::String);
          EXPECT_NE(found.status, PrefsStore::Lookup::Status::Absent);
          if (found.status == PrefsStore::Lookup::Status::Found) {
            EXPECT_EQ(wholeRecord(found.value), 1) << "the journal was not rolled back";
          }
        }
        fired = vfs.fired();
      }
      EXPECT_EQ(storedRecord(file, &why), 1) << why;
      if (!fired) {
        std::cout << kind.name << ": " << n - 1 << " faults injected into the launch that rolls "
                  << "a journal back\n";
        break;
      }
    }
  }
}

// A data folder the game may not write to: the save says so and the record stays; a first launch
// there says why it cannot keep progress.
TEST(PrefsReadOnlyFolderTest, RefusesTheSaveAndKeepsTheRecord) {
  LogCapture capture;
  TempDir dir;
  auto folder = dir / "data";
  std::filesystem::create_directory(folder);
  auto file = folder / PrefsStore::kFileName;
  {
    auto store = PrefsStore::open(file, nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString(kKey, record(1)));
  }
  std::filesystem::create_directory(dir / "empty");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod((dir / "empty").c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

  // The superuser writes anywhere: the player is an ordinary user, so the child becomes one.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    if (access(folder.c_str(), W_OK) == 0) _exit(10);
    std::string error;
    auto store = PrefsStore::open(file, &error);
    if (!store) _exit(1);
    if (store->setString(kKey, record(2))) _exit(2);
    if (wholeRecord(store->getString(kKey)) != 1) _exit(3);
    if (PrefsStore::open(dir / "empty" / PrefsStore::kFileName, &error)) _exit(4);
    if (error.find("cannot open") == std::string::npos) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(folder.c_str(), 0755);
  chmod((dir / "empty").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot run as a user the folder refuses";
  const char* meaning[] = {"",
                           "the store did not open over a read-only folder",
                           "the save answered true in a read-only folder",
                           "the record read back was not the old one",
                           "a store opened where its file cannot be made",
                           "the open error does not say it cannot open"};
  int code = WEXITSTATUS(status);
  EXPECT_EQ(code, 0) << (code < 6 ? meaning[code] : "unexpected exit");
  std::string why;
  EXPECT_EQ(storedRecord(file, &why), 1) << why;
}

}  // namespace
}  // namespace engine
