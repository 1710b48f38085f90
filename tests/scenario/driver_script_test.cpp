// End-to-end runs through the automation driver: the same script with the same seed must give
// the same answers, log and sounds every time, on a purpose-built scene and on the shipped ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "tests/scenario/shipped_game.h"
#include "tests/support/png_pixels.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// The result of one run, copied out of the host so that it can be compared after that host is
// gone. Each entry of `answers` carries its request too, so a mismatch shows which step of the
// script diverged.
struct Transcript {
  std::vector<std::string> answers;
  std::vector<std::string> log;
};

// Starts a fresh host (an empty data folder each time, at the same place so that logged paths
// agree), plays `script` through a driver and keeps every answer and the whole log.
Transcript play(const std::vector<std::string>& script, const HostOptions& base,
                const fs::path& data) {
  // This has to come before the start, or the host would open on what the previous run left there.
  // A folder that does not exist yet is no error for remove_all.
  fs::remove_all(data);
  HostOptions options = base;
  options.dataDir = data;
  std::string error;
  auto host = EngineHost::start(options, &error);
  Transcript run;
  // ADD_FAILURE, since the ASSERT macros need a function returning void. The caller goes on with
  // an empty transcript; two of those compare equal, but the test is already marked as failed.
  if (!host) {
    ADD_FAILURE() << "the host did not start: " << error;
    return run;
  }
  // Declared after the host and so destroyed before it; keep this order, as the driver works on
  // that host.
  Driver driver(*host);
  for (const std::string& request : script) {
    std::string answer = driver.handle(request);
    // A refused request fails the test, yet the script goes on, so that the transcript stays
    // complete. The search is for the exact text, which relies on answers being written without a
    // space after the colon.
    EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << request << " -> " << answer;
    run.answers.push_back(request + " -> " + answer);
  }
  // Taken after the last request and before the return destroys the host.
  run.log = host->log().lines();
  return run;
}

// The sizes are asserted first because the loops index both sides by the length of `a`. A
// differing number of answers ends the comparison here, before the logs, but the calling test
// continues.
void expectSameRuns(const Transcript& a, const Transcript& b) {
  ASSERT_EQ(a.answers.size(), b.answers.size());
  for (size_t i = 0; i < a.answers.size(); ++i) EXPECT_EQ(a.answers[i], b.answers[i]);
  ASSERT_EQ(a.log.size(), b.log.size());
  for (size_t i = 0; i < a.log.size(); ++i) EXPECT_EQ(a.log[i], b.log[i]) << "log line " << i;
}

// Two probes with different rollEvery values, 3 and 7, run side by side. C sits below B so that
// the script can look up the nested path B/C and list the children of the scene.
const char* kRollingScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "A", "components": [{"type": "Probe", "rollEvery": 3}]},
  {"name": "B", "position": [0, 1, 0], "components": [{"type": "Probe", "rollEvery": 7}],
   "children": [{"name": "C", "components": [{"type": "SpriteRenderer", "color": "#FF8800"}]}]}
]})";

TEST(DriverScript, SameSeedSameRunOnAPurposeBuiltScene) {
  TempDir dir;
  writeAssets(dir.path() / "assets", {{"rolling", kRollingScene}});
  // The clock is set to a fixed time before the load, so that the runs do not depend on when they
  // happen. Rolling and sound calls come before the reseed to 9 and more frames after it, so both
  // the host's seed and one given midway are exercised. The screenshot path is built once and is
  // therefore the same text in every run.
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
  // Read now, because the next run writes its screenshot to the same path. The file lies beside
  // the data folder, so play() does not delete it.
  std::string picture = readFile(dir.path() / "shot.png");
  auto shot = test_support::readPng(dir.path() / "shot.png");
  ASSERT_TRUE(shot) << "no screenshot";
  // The camera's background: the pictures compared below are of the scene, not blank.
  EXPECT_TRUE(test_support::pixelIs(*shot, 5, 5, test_support::rgb(0x304D78)));
  Transcript second = play(script, options, dir.path() / "data");
  expectSameRuns(first, second);
  // Compares the whole files byte by byte, not only the decoded pixels.
  EXPECT_EQ(readFile(dir.path() / "shot.png"), picture) << "the screenshots differ";

  // The comparison is not vacuous: another seed rolls other numbers.
  options.seed = 43;
  // Only the starting seed changes, from 42 to 43; script, scene and folder stay the same, so a
  // difference in the log comes from the seed. One differing line is enough.
  Transcript other = play(script, options, dir.path() / "data");
  EXPECT_NE(first.log, other.log);
}

TEST(DriverScript, SameSeedSameRunOnTheBaseTestScene) {
  // Asserted up front so that an absent scene is reported as such, not as a refused load in the
  // middle of the script.
  ASSERT_TRUE(fs::exists(kAssets / "scenes/basetest.json")) << "the scene basetest is not shipped";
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

  // Read straight after the load, before time is advanced, so the path still begins at the
  // starting point checked below.
  Json path = game(R"({"cmd":"get","path":"Walker","component":"NavWalker","field":"path"})");
  ASSERT_TRUE(path["value"].is_array());
  ASSERT_GE(path["value"].size(), 3u) << "a straight line would cross the obstacle";
  EXPECT_EQ(path["value"][0], Json::parse("[0.0,-4.0]"));
  for (const Json& corner : path["value"]) {
    // The bounds are strict, so a corner exactly on the edge, such as x = 1.6, counts as outside.
    // Only the corners are tested, not the segments between them.
    float x = corner[0].get<float>(), y = corner[1].get<float>();
    bool insideObstacle = x > -2.2f && x < 1.6f && y > -0.6f && y < 0.6f;
    EXPECT_FALSE(insideObstacle) << corner.dump();
  }

  // The label keeps counting across clicks: "Clicks: 1" after the first pass, "Clicks: 2" after
  // the second.
  for (int expected = 1; expected <= 2; ++expected) {
    Json click = game(R"({"cmd":"click","path":"Canvas/ClickButton"})");
    EXPECT_EQ(click["clicked"], "Canvas/ClickButton");
    EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/ClickButton/Label"})")["text"],
              "Clicks: " + std::to_string(expected));
  }
  // Counted from the very start, so 2 means one sound per click and none from the load. A step
  // that plays a sound must not be put before this line without changing the number.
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

  // Only a change from the initial text is required, not a particular new one.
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
  // The lookup has to find the panel while it is inactive as well: an answer without the field
  // would give null, which is not equal to false.
  EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/Panel"})")["active"], false);

  // Next: a sound, 0.5 s, the load call, 0.3 s, then the switch at the end of a frame.
  game(R"({"cmd":"click","path":"Canvas/ForwardButton"})");
  // The waits add up to 0.8 s, so one second leaves 0.2 s for the switch itself.
  game(R"({"cmd":"advance","seconds":1})");
  EXPECT_EQ(game(R"({"cmd":"scene"})")["name"], "basetest2");
  Json history = game(
      R"({"cmd":"call","path":"MainControl","component":"fwMain","method":"History","args":[]})");
  // The newest scene stands first.
  EXPECT_EQ(history["result"], Json::parse(R"(["basetest2","basetest"])"));

  game(R"({"cmd":"click","path":"Canvas/BackButton"})");
  game(R"({"cmd":"advance","seconds":1})");
  EXPECT_EQ(game(R"({"cmd":"scene"})")["name"], "basetest");
  history = game(
      R"({"cmd":"call","path":"MainControl","component":"fwMain","method":"History","args":[]})");
  // Going back removes the scene that was left; it does not add basetest a second time, which
  // would give three entries.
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
  // Nothing but the load has run so far, so the load itself must have written the record.
  EXPECT_EQ(game(R"({"cmd":"prefs","key":"dDataBeetle"})")["exists"], true);

  // The character @ is not in the Base64 alphabet, so decoding has to fail.
  game(R"({"cmd":"prefs_set","key":"dDataBeetle","value":"@@@ not Base64"})");
  Json broken = game(myLoad);
  EXPECT_EQ(broken["ok"], false);
  EXPECT_NE(broken.value("error", "").find("Base64"), std::string::npos) << broken.dump();
  // A load that fell back to a fresh record and saved it would change this value and wipe the
  // player's progress.
  EXPECT_EQ(game(R"({"cmd":"prefs","key":"dDataBeetle"})")["value"], "@@@ not Base64");
}

// Loads scene `name` and plays five seconds of it, so that effects made later ask for their
// templates, sprites and clips too; answers what the log shows broken, each line under the scene.
std::vector<std::string> playScene(EngineHost& host, Driver& driver, const std::string& name) {
  // One host plays many scenes into one log; starting from the current line count keeps the
  // problems of earlier scenes from being blamed on this one.
  size_t first = host.log().lineCount();
  std::vector<std::string> problems;
  Json answer = ask(driver, Json{{"cmd", "load"}, {"scene", name}}.dump());
  // A refused load is recorded as a problem of its own and the time is still played, so the log
  // lines that explain it are gathered too.
  if (answer["ok"] != true) problems.push_back("the load was refused: " + answer.dump());
  ask(driver, R"({"cmd":"advance","seconds":5})");
  for (std::string& line : problemsSince(host.log(), first)) problems.push_back(std::move(line));
  return problems;
}

TEST(DriverScript, EveryShippedSceneLoadsAndPlaysWithoutErrorsOrMissingResources) {
  TempDir dir;
  HostOptions options = quietOptions(kAssets, 1);
  options.registerTypes = registerGame;
  options.dataDir = dir.path() / "data";
  std::string error;
  auto host = EngineHost::start(options, &error);
  ASSERT_TRUE(host) << error;
  Driver driver(*host);
  std::vector<std::string> names = ask(driver, R"({"cmd":"scenes"})")["scenes"];
  // Without this an empty list would skip the loop and the test would pass having checked nothing.
  ASSERT_FALSE(names.empty()) << "the game ships no scene under " << kAssets / "scenes";
  for (const std::string& name : names) {
    std::vector<std::string> problems = playScene(*host, driver, name);
    // EXPECT, so that one broken scene does not hide those after it.
    EXPECT_TRUE(problems.empty()) << "scene " << name << " is broken:" << joinLines(problems);
  }
}

// The net above on scenes made broken on purpose, so that it cannot go slack unnoticed: a
// controller whose start-up walks to a child the scene lacks, and a sprite that does not exist,
// are caught and named; a scene that leaves the controller's optional objects out is not.
TEST(DriverScript, TheEverySceneCheckCatchesAThrowingStartAndAMissingSpriteButNotOptionalObjects) {
  struct Case {
    const char* scene;
    const char* json;
    std::vector<std::string> named;  // fragments of one problem line; none: a clean run
  };
  const std::vector<Case> cases = {
      {"start_throws",
       R"({"objects": [
         {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
         {"name": "MainControl", "components": [{"type": "gyMain"}]},
         {"name": "Canvas", "components": [{"type": "Canvas"}]}]})",
       {"MainControl: gyMain.Start failed", "no child named BarFrame"}},
      {"sprite_missing",
       R"({"objects": [
         {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
         {"name": "Ghost", "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/not_drawn_yet"}]}]})",
       {"missing resource: Sprites/not_drawn_yet"}},
      // No canvas, no battle, no camera sound: Base looks each up and finds none, quietly.
      {"optional_left_out",
       R"({"objects": [
         {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
         {"name": "MainControl", "components": [{"type": "fwMain"}]}]})",
       {}},
  };
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> scenes;
  for (const Case& c : cases) scenes.emplace_back(c.scene, c.json);
  writeAssets(dir.path() / "assets", scenes);
  // Must follow writeAssets: a recursive copy creates the Data folder but not missing parents, so
  // the assets folder has to exist already.
  fs::copy(kAssets / "Data", dir.path() / "assets/Data", fs::copy_options::recursive);
  HostOptions options = quietOptions(dir.path() / "assets", 1);
  options.registerTypes = registerGame;
  options.dataDir = dir.path() / "data";
  std::string error;
  auto host = EngineHost::start(options, &error);
  ASSERT_TRUE(host) << error;
  Driver driver(*host);
  for (const Case& c : cases) {
    // Statics belong to the process, not to the host or scene, so what one case leaves in them
    // would carry over into the next.
    Base::ResetStatics();
    std::vector<std::string> problems = playScene(*host, driver, c.scene);
    // A clean run needs its own branch. With no fragments all_of is true for every line, so the
    // check below would accept any problem and fail when there is none.
    if (c.named.empty()) {
      EXPECT_TRUE(problems.empty()) << c.scene << ":" << joinLines(problems);
      continue;
    }
    // True only when a single line holds all the fragments. For start_throws, one line naming
    // gyMain.Start and another naming BarFrame would not do.
    auto names = [&c](const std::string& line) {
      return std::all_of(c.named.begin(), c.named.end(), [&line](const std::string& fragment) {
        return line.find(fragment) != std::string::npos;
      });
    };
    // One matching line is enough; further problems in the same scene are tolerated.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), names))
        << c.scene << ": no line names all of " << Json(c.named).dump()
        << " in:" << joinLines(problems);
  }
}

}  // namespace
}  // namespace engine::testing
