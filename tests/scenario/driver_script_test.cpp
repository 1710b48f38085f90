// End-to-end runs through the automation driver: the same script with the same seed must give
// the same answers, log and sounds every time, on a purpose-built scene and on the shipped ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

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

TEST(DriverScript, SandboxButtonDragAndWalkerThroughTheDriver) {
  ShippedGame game;
  ASSERT_TRUE(game.driver);
  ASSERT_EQ(game(R"({"cmd":"load","scene":"sandbox"})")["ok"], true);

  Json path = game(R"({"cmd":"get","path":"Walker","component":"NavWalker","field":"path"})");
  ASSERT_TRUE(path["value"].is_array());
  ASSERT_GE(path["value"].size(), 3u) << "a straight line would cross the obstacle";
  EXPECT_EQ(path["value"][0], Json::parse("[0.0,-4.0]"));
  for (const Json& corner : path["value"]) {
    float x = corner[0].get<float>(), y = corner[1].get<float>();
    bool insideObstacle = x > -2.2f && x < 1.6f && y > -0.6f && y < 0.6f;
    EXPECT_FALSE(insideObstacle) << corner.dump();
  }

  for (int expected = 1; expected <= 2; ++expected) {
    Json click = game(R"({"cmd":"click","path":"Canvas/ClickButton"})");
    EXPECT_EQ(click["clicked"], "Canvas/ClickButton");
    EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/ClickButton/Label"})")["text"],
              "Clicks: " + std::to_string(expected));
  }
  EXPECT_EQ(game(R"({"cmd":"sounds","since":0})")["sounds"].size(), 2u);

  Json drag =
      game(R"({"cmd":"drag","from":{"path":"Canvas/Card"},"to":{"path":"Canvas/DropZone"}})");
  EXPECT_EQ(drag["drop"], "Canvas/DropZone") << drag.dump();
  EXPECT_EQ(
      game(
          R"({"cmd":"get","path":"Canvas/DropZone","component":"DropTarget","field":"lastDropped"})")
          ["value"],
      "Card");
  // The card goes home when let go.
  EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/Card"})")["localPosition"],
            Json::parse("[-200.0,-330.0,0.0]"));

  game(R"({"cmd":"advance","seconds":3})");
  EXPECT_NE(game(R"({"cmd":"find","path":"Canvas/TriggerText"})")["text"], "Not met yet / まだ");
}

TEST(DriverScript, BaseTestScenesChangeForwardAndBackThroughTheirButtons) {
  ShippedGame game;
  ASSERT_TRUE(game.driver);
  ASSERT_EQ(game(R"({"cmd":"load","scene":"basetest"})")["ok"], true);
  // The scene's label named by a message id shows that message.
  EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/_C262239"})")["text"], "Tap to start");

  game(R"({"cmd":"click","path":"Canvas/OpenButton"})");
  EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/Panel"})")["active"], true);
  game(R"({"cmd":"click","path":"Canvas/CloseButton"})");
  EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/Panel"})")["active"], false);

  // Next: a sound, 0.5 s, the load call, 0.3 s, then the switch at the end of a frame.
  game(R"({"cmd":"click","path":"Canvas/ForwardButton"})");
  game(R"({"cmd":"advance","seconds":1})");
  EXPECT_EQ(game(R"({"cmd":"scene"})")["name"], "basetest2");
  Json history = game(
      R"({"cmd":"call","path":"MainControl","component":"fwMain","method":"History","args":[]})");
  EXPECT_EQ(history["result"], Json::parse(R"(["basetest2","basetest"])"));

  game(R"({"cmd":"click","path":"Canvas/BackButton"})");
  game(R"({"cmd":"advance","seconds":1})");
  EXPECT_EQ(game(R"({"cmd":"scene"})")["name"], "basetest");
  history = game(
      R"({"cmd":"call","path":"MainControl","component":"fwMain","method":"History","args":[]})");
  EXPECT_EQ(history["result"], Json::parse(R"(["basetest"])"));
}

TEST(DriverScript, SavedProgressLoadsThroughTheDriverAndACorruptSaveIsLeftAlone) {
  ShippedGame game;
  ASSERT_TRUE(game.driver);
  const std::string myLoad =
      R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"MyLoad","args":[]})";
  Json first = game(myLoad);
  ASSERT_EQ(first["ok"], true) << first.dump();
  EXPECT_FALSE(first["result"]["Master"].empty()) << "a first launch fills in the master tables";
  EXPECT_EQ(game(R"({"cmd":"prefs","key":"dDataBeetle"})")["exists"], true);

  game(R"({"cmd":"prefs_set","key":"dDataBeetle","value":"@@@ not Base64"})");
  Json broken = game(myLoad);
  EXPECT_EQ(broken["ok"], false);
  EXPECT_NE(broken.value("error", "").find("Base64"), std::string::npos) << broken.dump();
  EXPECT_EQ(game(R"({"cmd":"prefs","key":"dDataBeetle"})")["value"], "@@@ not Base64");
}

TEST(DriverScript, EveryShippedSceneLoadsAndPlaysWithoutFileErrorsOrMissingResources) {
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
    // A few seconds of play, so that effects made later ask for their templates, sprites and
    // clips too.
    ask(driver, R"({"cmd":"advance","seconds":5})");
    // Problems in a scene file are logged as "error: scenes/<name>: <object>: <what>", and every
    // sprite, clip or template asked for that does not exist as "missing resource: <path>".
    const auto& lines = host->log().lines();
    for (size_t i = first; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind("error: scenes/", 0), std::string::npos) << name << ": " << lines[i];
      EXPECT_EQ(lines[i].find("missing resource"), std::string::npos) << name << ": " << lines[i];
    }
  }
}

}  // namespace
}  // namespace engine::testing
