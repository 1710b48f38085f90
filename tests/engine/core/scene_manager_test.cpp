/*
 * Runs scene loading through the whole frame loop: immediate and queued loads, unload listeners,
 * surviving objects, the load gate and damaged scene files. Scenes are small JSON files written
 * for the test, and Probe components report to the journal which objects were awoken, updated or
 * destroyed. A queued load takes effect within frame(), after LateUpdate and before rendering. Two
 * kinds of failure are kept apart: a file that cannot be accepted leaves the current scene
 * untouched, while a bad entry in an accepted file is logged and the rest loads.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "tests/engine/core/core_fixture.h"
#include "tests/engine/core/deep_json.h"

namespace engine::test {
namespace {

// Starts each test with "Title" active, so loadCount is already 1. "Field" is a second valid
// scene, and "Broken" is a file whose JSON is cut off.
class SceneManagerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    writeFile("scenes/Title.json", R"({"objects": [
        {"name": "Logo", "components": [{"type": "Probe", "label": "logo"}]}]})");
    writeFile("scenes/Field.json", R"({"objects": [
        {"name": "Player", "components": [{"type": "Probe", "label": "player", "value": 3,
                                           "partner": {"path": "Player/Shadow"}}],
         "children": [{"name": "Shadow"}]}]})");
    writeFile("scenes/Broken.json", R"({"objects": [{"name": "Half")");
    ASSERT_TRUE(scenes_.loadNow("Title"));
    ASSERT_EQ(scenes_.activeSceneName(), "Title");
  }
};

TEST_F(SceneManagerTest, AnAsyncLoadTakesEffectAtTheFramesSceneSwitch) {
  GameObject logo = world_.find("Logo");
  ASSERT_TRUE(logo);
  std::string sceneDuringRender;
  loop_.renderPhase = [&] { sceneDuringRender = scenes_.activeSceneName(); };
  std::string sceneDuringLate;
  // Records the active scene as seen from LateUpdate, the last script step checked before the
  // switch.
  struct Late : Behaviour {
    std::string* seen;
    std::string_view typeName() const override { return "Late"; }
    void LateUpdate() override { *seen = Context::current()->scenes->activeSceneName(); }
  };
  // The component only borrows this pointer, so the string has to live until the frame has run.
  logo.addComponent<Late>()->seen = &sceneDuringLate;

  // This only queues the load; the checks up to frame() confirm that nothing has changed yet.
  ASSERT_TRUE(scenes_.loadAsync("Field"));
  EXPECT_TRUE(scenes_.loadPending());
  EXPECT_EQ(scenes_.activeSceneName(), "Title");
  EXPECT_TRUE(world_.find("Logo")) << "the old scene stays until the switch";
  EXPECT_FALSE(world_.find("Player"));
  frame();
  EXPECT_EQ(sceneDuringLate, "Title");
  EXPECT_EQ(sceneDuringRender, "Field");
  EXPECT_FALSE(scenes_.loadPending());
  EXPECT_FALSE(logo);
  EXPECT_TRUE(journal_.has("logo.destroy"));
  GameObject player = world_.find("Player");
  ASSERT_TRUE(player);
  auto* probe = player.getComponent<Probe>();
  EXPECT_EQ(probe->value, 3);
  // The partner's path names a child that comes after the component in the file, so the link has
  // to hold whatever the order of the entries.
  EXPECT_EQ(probe->partner, player.findChild("Shadow"));
  // One load from SetUp and one from this test.
  EXPECT_EQ(scenes_.loadCount(), 2);
}

TEST_F(SceneManagerTest, UnloadListenersRunOncePerKeyWithTheOldSceneName) {
  std::vector<std::string> calls;
  auto listen = [&](const char* who) {
    // The name is captured by value because the returned listener outlives this call, while the
    // list is shared by reference.
    return [&calls, who](const std::string& scene) {
      calls.push_back(std::string(who) + ":" + scene);
    };
  };
  scenes_.addSceneUnloadedListener("controller", listen("first"));
  // The key is already taken, so this listener is dropped and the first one stays. Code that
  // registers again on each load therefore does not pile up calls.
  scenes_.addSceneUnloadedListener("controller", listen("again"));
  scenes_.addSceneUnloadedListener("audio", listen("audio"));
  scenes_.loadAsync("Field");
  frame();
  scenes_.loadAsync("Title");
  frame();
  // For each switch the listeners run in the order they were added, and the name they get is the
  // scene being left.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first:Title", "audio:Title", "first:Field", "audio:Field"}));
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveStayAcrossLoads) {
  Probe* keeper = addProbe("keeper");
  // Only the parent is marked below; the child has to survive as part of its subtree.
  GameObject child = world_.create("KeeperChild", keeper->gameObject());
  keeper->gameObject().dontDestroyOnLoad();
  GameObject plain = world_.create("Plain");
  scenes_.loadAsync("Field");
  frame();
  scenes_.loadAsync("Title");
  frame();
  EXPECT_TRUE(keeper->gameObject());
  EXPECT_TRUE(child);
  EXPECT_FALSE(plain);
  EXPECT_EQ(world_.find("KeeperChild"), child);
  EXPECT_FALSE(journal_.has("keeper.destroy"));
  // One update for each of the two frames, so the survivor is not just alive but still being run.
  EXPECT_GE(journal_.count("keeper.update"), 2);
}

TEST_F(SceneManagerTest, AMissingSceneIsLoggedAndTheCurrentOneStays) {
  EXPECT_FALSE(scenes_.loadAsync("Nowhere"));
  EXPECT_FALSE(scenes_.loadPending());
  frame();
  EXPECT_EQ(scenes_.activeSceneName(), "Title");
  EXPECT_TRUE(world_.find("Logo"));
  EXPECT_EQ(logLinesContaining("scene not found: Nowhere"), 1);
  EXPECT_FALSE(scenes_.loadNow("Nowhere"));
  EXPECT_FALSE(scenes_.exists("Nowhere"));
  EXPECT_TRUE(scenes_.exists("field")) << "scene names are resource paths: case-insensitive";
}

// A gate sends every kind of load to the scene it answers; the scene asked for is never built.
TEST_F(SceneManagerTest, ALoadGateSendsLoadsElsewhereAndAThrowingOneLetsThemThrough) {
  std::vector<std::string> asked;
  // The gate reads this variable by reference, so changing it redirects later loads without
  // installing a new gate.
  std::string to = "Title";
  scenes_.setLoadGate([&](const std::string& requested) {
    asked.push_back(requested);
    if (to == "throw") throw std::runtime_error("no answer");
    return to;
  });
  // Success means that a scene was loaded, not that it was the one asked for.
  ASSERT_TRUE(scenes_.loadNow("Field"));
  EXPECT_EQ(scenes_.activeSceneName(), "Title");
  EXPECT_FALSE(world_.find("Player"));
  ASSERT_TRUE(scenes_.loadAsync("Field"));
  frame();
  EXPECT_EQ(scenes_.activeSceneName(), "Title");
  // One question for each load: the scene the gate answers with is not put to the gate again.
  EXPECT_EQ(asked, (std::vector<std::string>{"Field", "Field"}));

  to = "throw";
  // When the gate throws, the requested scene is loaded and the failure is logged, so a faulty
  // gate cannot block scene changes.
  ASSERT_TRUE(scenes_.loadNow("Field"));
  EXPECT_EQ(scenes_.activeSceneName(), "Field");
  EXPECT_EQ(logLinesContaining("scene load gate failed for Field: no answer"), 1);
  to = "";
  scenes_.setLoadGate([&](const std::string& requested) { return requested; });
  ASSERT_TRUE(scenes_.loadNow("Title"));
  EXPECT_EQ(scenes_.activeSceneName(), "Title");
}

TEST_F(SceneManagerTest, SceneNamesListEveryRootsScenesOnceInOrder) {
  // A second root, as the build's generated folder is: its own scenes, one the first root has
  // already (in another letter case), and files that are no scenes.
  std::filesystem::path second = root_ / "generated";
  for (const char* file : {"Scenes/Extra.json", "Scenes/FIELD.JSON", "Scenes/notes.txt",
                           "Scenes/sub/Inner.json", "Other/Lost.json"}) {
    std::filesystem::create_directories((second / file).parent_path());
    std::ofstream(second / file) << "{}";
  }
  resources_.addRoot(second);
  // Names come from the files directly inside the scenes folder, which is why "Broken" is listed
  // although it cannot be loaded. FIELD.JSON merges with the first root's "Field" and keeps that
  // spelling.
  EXPECT_EQ(scenes_.sceneNames(), (std::vector<std::string>{"Broken", "Extra", "Field", "Title"}));
}

TEST_F(SceneManagerTest, ABrokenSceneFileIsLoggedWithItsPlaceAndTheCurrentOneStays) {
  int unloads = 0;
  scenes_.addSceneUnloadedListener("count", [&](const std::string&) { ++unloads; });
  struct Case {
    const char* name;
    std::string text;
    const char* place;  // "line:column" of the problem
    const char* why;    // a fragment of the reason
  };
  // Left open after the component's type, so that the deep case can add a value and then close the
  // component, its list, the object, the outer list and the document.
  const std::string component = R"({"objects": [{"name": "A", "components": [{"type": "Probe", )";
  // In "Cut" the text is 28 characters long, so the end is reported at column 29. In "BadBytes"
  // the byte E9 at column 16 announces a longer sequence, and the quote at column 17 is what
  // breaks it. The deep cases check only the line.
  const Case cases[] = {
      {"Cut", R"({"objects": [{"name": "Half")", "1:29", "unexpected end of input"},
      {"BadBytes", "{\"objects\": [\n  {\"name\": \"Caf\xE9\"}]}", "2:17", "UTF-8"},
      {"List", "\n  [{\"name\": \"A\"}]", "2:3", "expected a JSON object"},
      {"Twice", "{\"objects\": [],\n \"objects\": [{\"name\": \"A\"}]}", "2:2", "given twice"},
      // Nesting like this overflows the stack where a document is copied or an object tree is
      // built recursively.
      {"DeepValue", component + R"("value": )" + nested(100'000) + "}]}]}", "1:", "deeper than"},
      {"DeepTree", R"({"objects": [)" + objectChain(20'000) + "]}", "1:", "deeper than"},
  };
  for (const Case& c : cases) {
    writeFile(std::string("scenes/") + c.name + ".json", c.text);
    EXPECT_FALSE(scenes_.loadNow(c.name)) << c.name;
    EXPECT_EQ(scenes_.activeSceneName(), "Title") << c.name;
    std::string where = (root_ / "scenes" / c.name).string() + ".json:" + c.place;
    bool logged = false;
    // The place, the reason and the outcome must stand in one and the same line, so that fragments
    // from different cases cannot add up to a match.
    for (const std::string& line : log_.lines())
      logged = logged ||
               (line.find(where) != std::string::npos && line.find(c.why) != std::string::npos &&
                line.find("the current scene stays") != std::string::npos);
    EXPECT_TRUE(logged) << c.name << ": no error at " << where << " in\n" << log_.lines().back();
  }
  // The request is accepted because the file exists; its content fails only when the switch is
  // due.
  ASSERT_TRUE(scenes_.loadAsync("Broken"));
  frame();
  EXPECT_EQ(scenes_.activeSceneName(), "Title");
  EXPECT_TRUE(world_.find("Logo"));
  // The new file has to be checked before the old scene is taken down. Neither the destroy
  // callbacks nor the unload listeners may have run, and the load count stays at the one from
  // SetUp.
  EXPECT_FALSE(journal_.has("logo.destroy"));
  EXPECT_EQ(unloads, 0);
  EXPECT_EQ(scenes_.loadCount(), 1);
}

TEST_F(SceneManagerTest, TreesAndValuesNestedTooDeepAreCutWithAReasonAndTheRestLoads) {
  // The file itself is within bounds; the tree and one field value are deeper than they may be.
  const size_t tooDeep = SceneLoader::kMaxObjectDepth + 4;
  // The chain is four levels over the limit and the group value one level over, so both limits are
  // tested by a single load.
  writeFile("scenes/Deep.json", R"({"objects": [)" + objectChain(tooDeep) +
                                    R"(, {"name": "Good", "components": [{"type": "Probe",
        "label": "good", "value": 2, "group": )" +
                                    nested(SceneLoader::kMaxValueDepth + 1) + "}]}]}");
  ASSERT_TRUE(scenes_.loadNow("Deep"));
  int depth = 0;
  // Walks down the chain by name until findChild gives none, which ends the loop.
  for (GameObject g = world_.find("n"); g; g = g.findChild("n")) ++depth;
  EXPECT_EQ(depth, SceneLoader::kMaxObjectDepth);
  // Logged once although four levels are missing: everything below the cut is dropped together.
  EXPECT_EQ(logLinesContaining("children nested deeper than " +
                               std::to_string(SceneLoader::kMaxObjectDepth) + " levels"),
            1);
  GameObject good = world_.find("Good");
  ASSERT_TRUE(good);
  // The value beside the refused group is still applied, so only the one field is lost.
  EXPECT_EQ(good.getComponent<Probe>()->value, 2);
  EXPECT_EQ(logLinesContaining("Good: Probe: group: nested deeper than " +
                               std::to_string(SceneLoader::kMaxValueDepth) + " levels"),
            1);
}

TEST_F(SceneManagerTest, BadObjectsInASceneAreLoggedAndTheRestLoads) {
  // Each entry is wrong in one way; "Good" after them must still load.
  writeFile("scenes/Messy.json", R"({"objects": [
      {"name": 5},
      {"name": "BadChildren", "children": 7},
      {"name": "BadComponentType", "components": [{"type": 3}, {"type": "Nope"}]},
      {"name": "BadField", "components": [{"type": "Probe", "value": "many", "nofield": 1,
                                           "partner": {"path": "Nowhere"}}]},
      {"name": "BadHeader", "layer": "top", "position": "here"},
      {"name": "HugeLayer", "layer": 1.27e93, "rotation": "level"},
      {"name": "LayerOutOfRange", "layer": 32},
      "not an object",
      {"name": "Good", "components": [{"type": "Probe", "label": "good", "value": 2}]}
    ]})");
  ASSERT_TRUE(scenes_.loadAsync("Messy"));
  EXPECT_NO_THROW(frame());
  EXPECT_EQ(scenes_.activeSceneName(), "Messy");
  GameObject good = world_.find("Good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good.getComponent<Probe>()->value, 2);
  EXPECT_TRUE(journal_.has("good.awake"));
  // Entries are numbered from 0, so the bare text after seven objects is objects[7]. Problems
  // within a named object are reported under its name, followed by the component and field where
  // there is one.
  for (const char* problem :
       {"BadChildren", "unknown component type \"Nope\"", "BadField: Probe: value",
        "no field \"nofield\"", "no object at Nowhere", "BadHeader",
        "HugeLayer: layer: expected a whole number from 0 to 31", "HugeLayer: rotation",
        "LayerOutOfRange: layer: expected a whole number from 0 to 31",
        "objects[7]: expected an object"})
    EXPECT_GE(logLinesContaining(problem), 1) << problem;
  // The refused 1.27e93 must not be squeezed into an integer; the layer keeps its default.
  EXPECT_EQ(world_.find("HugeLayer").layer(), 0);
  // The loader left no state behind: objects created now are awoken at once.
  addProbe("later");
  EXPECT_TRUE(journal_.has("later.awake"));
}

}  // namespace
}  // namespace engine::test
