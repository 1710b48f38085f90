// The player's record saved in a loop by a separate program, which is killed
// without warning at random moments, over and over. After every kill the store
// must hold the last record a save answered for, or the one being saved; whole,
// never torn and never missing.
//
// MARROWFEN_PREFS_KILLS sets how many kills (a long run: 1000),
// MARROWFEN_PREFS_SEED the seed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/prefs_store.h"
#include "tests/engine/platform/test_support.h"

extern char** environ;

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;

constexpr const char* kSaver = MARROWFEN_BINARY_DIR "/prefs_saver";

int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// One run of the saver, its output read line by line.
class SaverRun {
 public:
  SaverRun(const char* mode, const std::filesystem::path& file) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string path = file.string();
    char* argv[] = {const_cast<char*>(kSaver), const_cast<char*>(mode), path.data(), nullptr};
    int rc = posix_spawn(&pid_, kSaver, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
    if (rc != 0) {
      close(out_);
      throw std::runtime_error(std::string("cannot start ") + kSaver);
    }
  }
  ~SaverRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }

  // The next whole line, or empty once the saver is gone.
  std::string line() {
    for (;;) {
      size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string text = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return text;
      }
      char buffer[256];
      ssize_t got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return {};
      pending_.append(buffer, static_cast<size_t>(got));
    }
  }

  // Kills the saver at once (SIGKILL: no handler, no closing) and answers how
  // it ended.
  int killNow() {
    kill(pid_, SIGKILL);
    return reap();
  }
  int reap() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

int numberAfter(const std::string& line, const std::string& word) {
  return line.rfind(word + " ", 0) == 0 ? std::atoi(line.c_str() + word.size() + 1) : -1;
}

// The store as the next launch opens it, on a copy of the files the kill left:
// the copy keeps the original's journal for the saver's own next start to roll
// back.
std::string storeProblem(const std::filesystem::path& file, const std::filesystem::path& copy,
                         bool* journal) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal"}) {
    std::filesystem::remove(copy.string() + suffix, ec);
    std::filesystem::copy_file(file.string() + suffix, copy.string() + suffix, ec);
    if (!ec && std::string(suffix) == "-journal") *journal = true;
  }
  std::string error;
  auto store = PrefsStore::open(copy, &error);
  if (!store) return "the store does not open: " + error;
  auto found = store->lookup("dDataBeetle", PrefsStore::Kind::String);
  if (found.status != PrefsStore::Lookup::Status::Found) {
    return "the record is missing: " + found.problem;
  }
  // The write and its version are one transaction: the newest version is the record itself.
  auto versions = store->history("dDataBeetle");
  if (versions.empty()) return "no version holds the record";
  if (store->readVersion("dDataBeetle", versions.front().id) != found.value) {
    return "the newest version is not the record";
  }
  for (size_t i = 1; i < versions.size(); ++i) {
    if (versions[i].id >= versions[i - 1].id) return "the versions are out of order";
  }
  return {};
}

TEST(PrefsCrashTest, EveryKillLeavesTheLastSavedOrTheNextRecordWhole) {
  ASSERT_TRUE(std::filesystem::exists(kSaver)) << kSaver;
  LogCapture capture;
  TempDir dir;
  auto file = dir / PrefsStore::kFileName;
  const int kills = fromEnvironment("MARROWFEN_PREFS_KILLS", 60);
  const uint32_t seed = static_cast<uint32_t>(fromEnvironment("MARROWFEN_PREFS_SEED", 20261224));
  std::mt19937 random(seed);

  int acked = 0;  // the last record a save answered for
  int lost = 0, torn = 0, saves = 0, journals = 0, duringStart = 0;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kills) + ", seed " +
                 std::to_string(seed));
    SaverRun saver("save", file);
    // Most kills land among the saves; some while the saver opens the store and
    // rolls back what the last kill left.
    bool early = round > 0 && random() % 4 == 0;
    int found = -1;
    if (early) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    } else {
      std::string first = saver.line();
      found = numberAfter(first, "found");
      ASSERT_GE(found, 0) << "the saver said: " << first;
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    }
    int status = saver.killNow();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself, status " << status;

    std::vector<std::string> lines;
    for (std::string text = saver.line(); !text.empty(); text = saver.line()) lines.push_back(text);
    size_t next = 0;
    if (early && next < lines.size()) {
      found = numberAfter(lines[next++], "found");
      if (found < 0) {
        ADD_FAILURE() << "the saver said: " << lines[next - 1];
        ++torn;
      }
    }
    if (early && found < 0 && lines.empty()) ++duringStart;
    if (found >= 0) {
      // What the last kill left: the record acknowledged then, or the one it
      // was writing.
      if (found < acked) {
        ++lost;
        ADD_FAILURE() << "record " << acked << " was saved, the store holds " << found;
      } else if (found > acked + 1) {
        ADD_FAILURE() << "the store holds record " << found << ", never saved";
      }
      acked = found;
    }
    for (; next < lines.size(); ++next) {
      int saved = numberAfter(lines[next], "saved");
      if (saved < 0) {
        ++torn;
        ADD_FAILURE() << "the saver said: " << lines[next];
        continue;
      }
      EXPECT_EQ(saved, acked + 1) << "saves out of order";
      acked = saved;
      ++saves;
    }

    if (std::filesystem::exists(file)) {
      bool journal = false;
      std::string problem = storeProblem(file, dir / "copy.sqlite3", &journal);
      if (!problem.empty() && acked > 0) {
        ++lost;
        ADD_FAILURE() << problem;
      }
      journals += journal;
    }
  }

  SaverRun check("check", file);
  std::string last = check.line();
  int found = numberAfter(last, "found");
  EXPECT_TRUE(found == acked || found == acked + 1)
      << "record " << acked << " was saved last, the saver found: " << last;
  if (found < acked) ++lost;
  if (found < 0) ++torn;
  EXPECT_EQ(WEXITSTATUS(check.reap()), 0);
  EXPECT_GT(saves, 0);
  std::cout << kills << " kills (seed " << seed << "): " << saves << " saves answered, " << journals
            << " kills left a journal to roll back, " << duringStart
            << " landed before the saver had read the store; " << lost << " lost, " << torn
            << " torn\n";
}

}  // namespace
}  // namespace engine
