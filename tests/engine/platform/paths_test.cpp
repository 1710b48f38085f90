/*
 * Checks where the data and configuration folders end up for a given environment, account home and
 * command-line flag, and how missing folders are created. The rules are a table of cases run
 * through one parameterised test, with each environment built from a map so that the real one
 * plays no part. The tests after it cover a relative flag, the permissions of new folders and a
 * path blocked by a file.
 */
#include "engine/platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

// An empty config beside a filled data means that resolving succeeds without a configuration
// folder, as when the data folder is known but there is no home.
struct PathsCase {
  const char* name;
  std::map<std::string, std::string> env;
  std::string accountHome;
  std::string dataDirFlag;
  std::string data;    // expected data folder; "" when resolving must fail
  std::string config;  // expected config folder
};

// An XDG variable counts only when it is an absolute path; empty or relative ones fall back to the
// home folder. A missing or relative HOME gives way to the account's home. The flag replaces the
// data folder alone and is used as it is, without the program's name added.
const PathsCase kPathsCases[] = {
    {"Defaults",
     {{"HOME", "/home/ant"}},
     "",
     "",
     "/home/ant/.local/share/marrowfen",
     "/home/ant/.config/marrowfen"},
    {"XdgVariables",
     {{"HOME", "/home/ant"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/cfg"}},
     "",
     "",
     "/data/marrowfen",
     "/cfg/marrowfen"},
    {"EmptyXdgFallsBack",
     {{"HOME", "/home/ant"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
     "",
     "",
     "/home/ant/.local/share/marrowfen",
     "/home/ant/.config/marrowfen"},
    {"RelativeXdgIsIgnored",
     {{"HOME", "/home/ant"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./cfg"}},
     "",
     "",
     "/home/ant/.local/share/marrowfen",
     "/home/ant/.config/marrowfen"},
    {"OnlyOneXdgSet",
     {{"HOME", "/home/ant"}, {"XDG_CONFIG_HOME", "/cfg"}},
     "",
     "",
     "/home/ant/.local/share/marrowfen",
     "/cfg/marrowfen"},
    {"NoHomeUsesAccount",
     {},
     "/var/lib/ant",
     "",
     "/var/lib/ant/.local/share/marrowfen",
     "/var/lib/ant/.config/marrowfen"},
    {"RelativeHomeUsesAccount",
     {{"HOME", "home"}},
     "/var/lib/ant",
     "",
     "/var/lib/ant/.local/share/marrowfen",
     "/var/lib/ant/.config/marrowfen"},
    {"NoHomeButXdgData", {{"XDG_DATA_HOME", "/data"}}, "", "", "/data/marrowfen", ""},
    {"NoHomeAtAll", {}, "", "", "", ""},
    {"DataDirFlagWins",
     {{"HOME", "/home/ant"}, {"XDG_DATA_HOME", "/data"}},
     "",
     "/saves/run1",
     "/saves/run1",
     "/home/ant/.config/marrowfen"},
    {"DataDirFlagWithoutHome", {}, "", "/saves/./run1/", "/saves/run1/", ""},
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct.
void PrintTo(const PathsCase& c, std::ostream* out) { *out << c.name; }

class PathsTest : public ::testing::TestWithParam<PathsCase> {};

TEST_P(PathsTest, FollowsTheBaseDirectoryRules) {
  const auto& c = GetParam();
  auto env = Environment::fromTable(c.env, c.accountHome);
  std::string error;
  auto paths = Paths::resolve(env, c.dataDirFlag, &error);
  // The failure has to point the user to the flag that would help, so the error must mention it.
  if (c.data.empty()) {
    ASSERT_FALSE(paths);
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(paths) << error;
  // Paths are compared element by element, so a trailing slash counts: "/saves/./run1/" must
  // become "/saves/run1/", not "/saves/run1".
  EXPECT_EQ(paths->dataDir, c.data);
  EXPECT_EQ(paths->configDir, c.config);
  EXPECT_EQ(paths->prefsFile(), std::filesystem::path(c.data) / "prefs.sqlite3");
  EXPECT_EQ(paths->settingsOverrideFile().empty(), c.config.empty());
}

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PathsTest, ::testing::ValuesIn(kPathsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathsTest, RelativeDataDirFlagIsTakenFromTheWorkingFolder) {
  auto paths = Paths::resolve(Environment::fromTable({}), "saves", nullptr);
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->dataDir, std::filesystem::current_path() / "saves");
}

TEST(PathsTest, CreatesMissingFoldersPrivately) {
  testing::TempDir dir;
  auto env = Environment::fromTable({{"HOME", dir.path().string()}});
  auto paths = Paths::resolve(env, "", nullptr);
  ASSERT_TRUE(paths);
  std::string error;
  ASSERT_TRUE(paths->createDataDir(&error)) << error;
  ASSERT_TRUE(paths->createDataDir(&error)) << "a second call must accept existing folders";
  // Every level that was missing is checked, not only the last, as each has to be closed to other
  // users.
  for (auto folder : {dir / ".local", dir / ".local/share", dir / ".local/share/marrowfen"}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    // The mask drops the file type, which st_mode holds along with the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }

  // An ordinary file in the middle of the path: no folder can be made below it, and the error has
  // to say so.
  testing::writeFile(dir / "file", "x");
  EXPECT_FALSE(Paths::createPrivateDirectories(dir / "file" / "sub", &error));
  EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
