// End-to-end runs through the automation driver: the same script with the same seed must give
// the same answers, log and sounds every time, on a purpose-built scene and on the shipped ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/framework/register_framework.h"
#include "tests/engine/driver/driver_fixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(MARROWFEN_SOURCE_DIR) / "assets";
const fs::path kGenerated = fs::path(MARROWFEN_BINARY_DIR) / "generated";

struct Transcript {
  std::vector<std::string> answers;
  std::vector<std::string> log;
};

// Starts a fresh host (an empty data folder each time, at the same place so that logged paths
// agree), plays `script` through a driver and keeps every answer and the whole log.
Transcript play(const std::vector<std::string>& script, const HostOptions& base,
                const fs::path& data) {
  fs::remove_all(data);
  HostOptions options = base;
  options.dataDir = data;
  std::string error;
  auto host = EngineHost::start(options, &error);
  Transcript run;
  if (!host) {
    ADD_FAILURE() << "the host did not start: " << error;
    return run;
  }
  Driver driver(*host);
  for (const std::string& request : script) {
    std::string answer = driver.handle(request);
    EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << request << " -> " << answer;
    run.answers.push_back(request + " -> " + answer);
  }
  run.log = host->log().lines();
  return run;
}

void expectSameRuns(const Transcript& a, const Transcript& b) {
  ASSERT_EQ(a.answers.size(), b.answers.size());
  for (size_t i = 0; i < a.answers.size(); ++i) EXPECT_EQ(a.answers[i], b.answers[i]);
  ASSERT_EQ(a.log.size(), b.log.size());
  for (size_t i = 0; i < a.log.size(); ++i) EXPECT_EQ(a.log[i], b.log[i]) << "log line " << i;
}

HostOptions quietOptions(const fs::path& assets, uint64_t seed) {
  HostOptions options;
  options.assetsDir = assets;
  if (fs::is_directory(kGenerated)) options.generatedDir = kGenerated;
  options.language = "English";
  options.seed = seed;
  options.silentAudio = true;
  options.recordUrls = true;
  options.echoLog = false;
  return options;
}

const char* kRollingScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "A", "components": [{"type": "Probe", "rollEvery": 3}]},
  {"name": "B", "position": [0, 1, 0], "components": [{"type": "Probe", "rollEvery": 7}],
   "children": [{"name": "C", "components": [{"type": "SpriteRenderer", "color": "#FF8800"}]}]}
]})";

TEST(DriverScript, SameSeedSameRunOnAPurposeBuiltScene) {
  TempDir dir;
  writeAssets(dir.path() / "assets", {{"rolling", kRollingScene}});
  const std::vector<std::string> script = {
      R"({"cmd":"hello"})",
      R"({"cmd":"clock","local":"2026-12-23T10:00:00"})",
      R"({"cmd":"load","scene":"rolling"})",
      R"({"cmd":"step","frames":30})",
      R"({"cmd":"call","path":"A","component":"Probe","method":"Roll"})",
      R"({"cmd":"call","path":"B","component":"Probe","method":"Beep"})",
      R"({"cmd":"advance","seconds":0.5})",
      R"({"cmd":"find","path":"B/C"})",
      R"({"cmd":"children","path":""})",
      R"({"cmd":"prefs_set","key":"Gold","value":300})",
      R"({"cmd":"prefs","key":"Gold"})",
      R"({"cmd":"seed","value":9})",
      R"({"cmd":"step","frames":14})",
      R"({"cmd":"sounds","since":0})",
      R"({"cmd":"log","since":0})",
      R"({"cmd":"screenshot","file":")" + (dir.path() / "shot.png").string() + R"("})",
      R"({"cmd":"quit"})",
  };
  HostOptions options = quietOptions(dir.path() / "assets", 42);
  options.registerTypes = registerProbeTypes;
  Transcript first = play(script, options, dir.path() / "data");
  std::string picture = readFile(dir.path() / "shot.png");
  Transcript second = play(script, options, dir.path() / "data");
  expectSameRuns(first, second);
  EXPECT_EQ(readFile(dir.path() / "shot.png"), picture) << "the screenshots differ";

  // The comparison is not vacuous: another seed rolls other numbers.
  options.seed = 43;
  Transcript other = play(script, options, dir.path() / "data");
  EXPECT_NE(first.log, other.log);
}

void registerGame(Registry& registry) { registerFrameworkTypes(registry); }

TEST(DriverScript, SameSeedSameRunOnTheBaseTestScene) {
  if (!fs::exists(kAssets / "scenes/basetest.json")) GTEST_SKIP() << "no scene basetest yet";
  TempDir dir;
  const std::vector<std::string> script = {
      R"({"cmd":"hello"})",
      R"({"cmd":"clock","local":"2026-12-23T10:00:00"})",
      R"({"cmd":"load","scene":"basetest"})",
      R"({"cmd":"step","frames":90})",
      R"({"cmd":"children","path":""})",
      R"({"cmd":"advance","seconds":2})",
      R"({"cmd":"sounds","since":0})",
      R"({"cmd":"log","since":0})",
      R"({"cmd":"scene"})",
      R"({"cmd":"quit"})",
  };
  HostOptions options = quietOptions(kAssets, 7);
  options.registerTypes = registerGame;
  Transcript first = play(script, options, dir.path() / "data");
  Transcript second = play(script, options, dir.path() / "data");
  expectSameRuns(first, second);
}

TEST(DriverScript, EveryShippedSceneLoadsWithoutFileErrors) {
  std::vector<std::string> names;
  if (fs::is_directory(kAssets / "scenes"))
    for (const auto& entry : fs::directory_iterator(kAssets / "scenes"))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  if (names.empty()) GTEST_SKIP() << "no scenes under assets/scenes yet";
  std::sort(names.begin(), names.end());

  TempDir dir;
  HostOptions options = quietOptions(kAssets, 1);
  options.registerTypes = registerGame;
  options.dataDir = dir.path() / "data";
  std::string error;
  auto host = EngineHost::start(options, &error);
  ASSERT_TRUE(host) << error;
  Driver driver(*host);
  for (const std::string& name : names) {
    size_t first = host->log().lines().size();
    Json answer = ask(driver, Json{{"cmd", "load"}, {"scene", name}}.dump());
    EXPECT_EQ(answer["ok"], true) << name << ": " << answer.dump();
    // Problems in a scene file are logged as "error: scenes/<name>: <object>: <what>".
    const auto& lines = host->log().lines();
    for (size_t i = first; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind("error: scenes/", 0), std::string::npos) << lines[i];
  }
}

}  // namespace
}  // namespace engine::testing
