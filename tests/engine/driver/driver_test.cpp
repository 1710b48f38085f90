/*
 * Exercises the driver's request protocol from end to end: a JSON line goes in, the host's world,
 * clock, sound, input or screen reacts, and the JSON answer is compared. Each test gets a fresh
 * assets folder, host and driver, and most load the fixture scene first, since its object names,
 * numbers and positions are the expected values further down. Two tests use the stream loop and
 * one the raw handle call, where the framing of lines itself matters. A recurring check is that a
 * refused request changes nothing and the next one still works.
 */
#include "engine/driver/driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/local_clock.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "tests/engine/driver/driver_fixture.h"
#include "tests/support/png_pixels.h"

namespace engine::testing {
namespace {

// The tests depend on details here: two children named Item for index paths, an inactive Hidden,
// Loud's derived type, and Ok listed after Label so that it is drawn on top. Both canvas children
// sit on the canvas centre, which the tap and pixel coordinates are worked out from.
const char* kFixtureScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Root", "position": [1, 2, 0], "components": [
     {"type": "Probe", "count": 3, "label": "root",
      "peer": {"path": "Root/Child", "component": "Probe"}}],
   "children": [
     {"name": "Child", "position": [1, 0, 0], "components": [{"type": "Probe", "label": "child"}]},
     {"name": "Hidden", "active": false},
     {"name": "Item"},
     {"name": "Item", "layer": 5, "tag": "Pick"}]},
  {"name": "Loud", "components": [{"type": "LoudProbe", "count": 9}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Label", "size": [200, 50],
      "components": [{"type": "Text", "text": "こんにちは", "color": [1, 0, 0, 1]}]},
     {"name": "Ok", "size": [100, 40],
      "components": [{"type": "Image", "color": "#00FF00"}, {"type": "Button", "interactable": false}]}]}
]})";

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static field outlives the host, so without this a value set by one test would leak into
    // the next.
    Probe::total = 0;
    // "broken" is deliberately no JSON. It lets a load fail on reading the scene, apart from
    // failing to find one.
    writeAssets(dir.path() / "assets", {{"fixture", kFixtureScene},
                                        {"other", R"({"objects": [{"name": "Lone"}]})"},
                                        {"broken", "{ not json"}});
    host = startHost(dir.path() / "assets", dir.path() / "data");
    ASSERT_TRUE(host);
    driver = std::make_unique<Driver>(*host);
  }
  // The driver was built on a reference to the host, so it has to go first.
  void TearDown() override {
    driver.reset();
    host.reset();
  }

  Json ask(const std::string& request) { return testing::ask(*driver, request); }
  // Loads the fixture scene and fails the test when that does not work.
  void loadFixture() {
    Json a = ask(R"({"cmd":"load","scene":"fixture"})");
    // A fatal check in a helper leaves only the helper; the calling test is marked as failed but
    // runs on.
    ASSERT_EQ(a["ok"], true) << a.dump();
  }

  TempDir dir;
  std::unique_ptr<EngineHost> host;
  std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, BadRequestsAreAnsweredWithAReasonAndTheDriverGoesOn) {
  loadFixture();
  struct Case {
    const char* request;
    const char* error;  // a fragment of the answer's error
  };
  // Each row differs from a valid request in one respect. Among the frame counts,
  // 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit number, and
  // 1e300 fits no integer type; both have to end in the range message and not in a wrapped count.
  const Case cases[] = {
      {"{\"cmd\":", "bad JSON"},
      {"[1,2]", "JSON object"},
      {R"({"frames":3})", "missing \"cmd\""},
      {R"({"cmd":7})", "missing \"cmd\""},
      {R"({"cmd":"dance"})", "unknown request \"dance\""},
      {R"({"cmd":"load"})", "missing \"scene\""},
      {R"({"cmd":"load","scene":"nowhere"})", "no scene nowhere"},
      {R"({"cmd":"load","scene":"broken"})", "could not be loaded"},
      {R"({"cmd":"step","frames":-1})", "from 0 to"},
      {R"({"cmd":"step","frames":1.5})", "whole number"},
      {R"({"cmd":"step","frames":"3"})", "whole number"},
      {R"({"cmd":"step","frames":99999999999})", "from 0 to"},
      {R"({"cmd":"step","frames":1e300})", "from 0 to"},
      {R"({"cmd":"step","frames":18446744073709551615})", "from 0 to"},
      {R"({"cmd":"advance","seconds":"1"})", "must be a number"},
      {R"({"cmd":"advance","seconds":-1})", "from 0 to"},
      {R"({"cmd":"find"})", "missing \"path\""},
      {R"({"cmd":"find","path":3})", "must be a text"},
      {R"({"cmd":"children","path":"Nobody"})", "no object at Nobody"},
      {R"({"cmd":"get","path":"Nobody","component":"Probe","field":"count"})", "no object at"},
      {R"({"cmd":"get","path":"Root","component":"Camera","field":"count"})",
       "Root has no Camera (it has: Probe)"},
      {R"({"cmd":"get","path":"Root","component":"Probe","field":"nothing"})",
       "no registered field nothing"},
      {R"({"cmd":"set","path":"Root","component":"Probe","field":"count"})", "missing \"value\""},
      {R"({"cmd":"set","path":"Root","component":"Probe","field":"count","value":"many"})",
       "count: expected a number"},
      {R"({"cmd":"set","path":"Root","component":"Probe","field":"target","value":{"path":"Nobody"}})",
       "no object at Nobody"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"Dance"})",
       "no registered method Dance"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"Add","args":[]})",
       "Add takes 1 argument, got 0"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"Add","args":["x"]})",
       "Add: argument 1: expected a number"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"Add","args":5})",
       "\"args\" must be a list"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"LabelOf","args":[{"path":"Canvas/Label","component":"Text"}]})",
       "not of the type wanted"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"LabelOf","args":[{"path":"Canvas/Label"}]})",
       "no component of the type wanted"},
      {R"({"cmd":"call","path":"Root","component":"Probe","method":"Fail"})",
       "Fail failed: probe failed on purpose"},
      {R"({"cmd":"get","path":"static","component":"Nothing","field":"total"})",
       "no registered type Nothing"},
      {R"({"cmd":"get","path":"static","component":"Probe","field":"count"})",
       "no registered static field count"},
      {R"({"cmd":"call","path":"static","component":"Probe","method":"Add","args":[1]})",
       "no registered static method Add"},
      {R"({"cmd":"prefs"})", "missing \"key\""},
      {R"({"cmd":"prefs_set","key":"k","value":true})", "whole number or a text"},
      {R"({"cmd":"prefs_set","key":"k","value":1.5})", "whole number"},
      {R"({"cmd":"clock","local":"tomorrow"})", "must be a time"},
      {R"({"cmd":"clock","local":"2026-13-01T00:00:00"})", "must be a time"},
      {R"({"cmd":"seed","value":-1})", "from 0 to"},
      {R"({"cmd":"seed","value":"7"})", "whole number"},
      {R"({"cmd":"log","since":-2})", "from 0 to"},
      {R"({"cmd":"sounds","since":"a"})", "whole number"},
      {R"({"cmd":"screenshot","file":""})", "must name a file"},
      {R"({"cmd":"focus","value":"no"})", "true or false"},
      {R"({"cmd":"click"})", "missing \"path\""},
      {R"({"cmd":"click","path":"Canvas/Nope"})", "no object at Canvas/Nope"},
      {R"({"cmd":"tap","x":"left","y":2})", "must be numbers"},
      {R"({"cmd":"drag","from":"Root"})", "missing \"to\""},
      {R"({"cmd":"drag","from":[1],"to":"Loud"})", "a point is an object path or [x, y]"},
      {R"({"cmd":"drag","from":"Root","to":"Loud","moves":0})", "\"moves\" must be from 1"},
      {R"({"cmd":"ads","fill":"yes"})", "true or false"},
      {R"({"cmd":"ads","delay":-1})", "\"delay\" must be a number of seconds"},
  };
  // One driver takes all the rows in turn, so a request that upset it would show in the rows after
  // it.
  for (const Case& c : cases) {
    Json a = ask(c.request);
    EXPECT_EQ(a["ok"], false) << c.request;
    // value() with a default yields an empty text when an answer has no "error", so such a row
    // fails with its message instead of throwing.
    EXPECT_NE(a.value("error", std::string()).find(c.error), std::string::npos)
        << c.request << " answered " << a.dump();
  }
  // Nothing above changed the scene or the values it holds.
  EXPECT_EQ(ask(R"({"cmd":"scene"})")["name"], "fixture");
  // 3 is the count from the scene file, which the refused set and Add requests above would have
  // altered.
  EXPECT_EQ(ask(R"({"cmd":"get","path":"Root","component":"Probe","field":"count"})")["value"], 3);
  EXPECT_EQ(ask(R"({"cmd":"hello"})")["ok"], true);
}

TEST_F(DriverTest, ClickTapAndDragGoThroughThePointerRouting) {
  loadFixture();
  // The button is not interactable, yet it is what the pointer reaches.
  Json click = ask(R"({"cmd":"click","path":"Canvas/Ok"})");
  EXPECT_EQ(click["hit"], "Canvas/Ok") << click.dump();
  EXPECT_EQ(click["clicked"], "Canvas/Ok") << click.dump();
  // "clicked" tells which object the click reached, not that the button acted on it: a button that
  // is not interactable counts no click.
  EXPECT_EQ(
      ask(R"({"cmd":"get","path":"Canvas/Ok","component":"Button","field":"clickCount"})")["value"],
      0);
  // The screen centre is the Ok button's rectangle (100 x 40 around the centre).
  EXPECT_EQ(ask(R"({"cmd":"tap","x":360,"y":640})")["hit"], "Canvas/Ok");
  // (5, 5) lies outside the canvas objects, and a miss is answered with a null hit, not with an
  // error.
  Json miss = ask(R"({"cmd":"tap","x":5,"y":5})");
  EXPECT_TRUE(miss["hit"].is_null()) << miss.dump();
  // A drag from the button to an empty corner is no click, and drops on nothing.
  Json drag = ask(R"({"cmd":"drag","from":{"path":"Canvas/Ok"},"to":[20,20]})");
  // The press still reports what it landed on, although the release elsewhere turns the gesture
  // into neither a click nor a drop.
  EXPECT_EQ(drag["hit"], "Canvas/Ok");
  EXPECT_TRUE(drag["clicked"].is_null()) << drag.dump();
  EXPECT_TRUE(drag["drop"].is_null()) << drag.dump();
  // Where the button is, for a pointer from outside the game: a tap there reaches it.
  Json at = ask(R"({"cmd":"point","path":"Canvas/Ok"})");
  // The object's centre in screen coordinates, the same point the plain tap above used.
  EXPECT_EQ(at["screen"], Json::array({360.0, 640.0})) << at.dump();
  ASSERT_TRUE(at["window"].is_array()) << at.dump();
  // The window coordinates are put back into a request unchanged, with "window" telling the driver
  // to convert them. Landing on the same button shows that the two conversions undo each other.
  EXPECT_EQ(ask(R"({"cmd":"tap","window":true,"x":)" + at["window"][0].dump() + R"(,"y":)" +
                at["window"][1].dump() + "}")["hit"],
            "Canvas/Ok");
  EXPECT_NE(ask(R"({"cmd":"point","path":"Canvas/Nobody"})")["ok"], true);
}

TEST_F(DriverTest, HelloNamesTheGameAndProtocol) {
  // No scene has been loaded, so this request must not depend on one.
  Json a = ask(R"({"cmd":"hello"})");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["name"], "marrowfen");
  // Compared with the host's own app information, so a new version number needs no change here.
  EXPECT_EQ(a["version"], host->context().app->version());
  EXPECT_FALSE(a["version"].get<std::string>().empty());
  EXPECT_EQ(a["protocol"], 1);
}

TEST_F(DriverTest, LoadRunsFramesUntilEveryBehaviourHasStarted) {
  Json a = ask(R"({"cmd":"load","scene":"fixture"})");
  ASSERT_EQ(a["ok"], true) << a.dump();
  EXPECT_EQ(a["scene"], "fixture");
  // At least one frame has to run during the load, as a behaviour does not count as started until
  // the frame loop has reached it.
  EXPECT_GE(a["frames"].get<int>(), 1);
  bool allStarted = true;
  // Walks the world directly instead of asking the driver, so the check does not rest on the
  // driver's own word.
  host->world().forEachActiveBehaviour([&](Behaviour& b) { allStarted &= b.started(); });
  EXPECT_TRUE(allStarted);
  Json lines = ask(R"({"cmd":"log"})")["lines"];
  // Three probes, one of them nested and one of the derived type, each log their path on starting.
  for (const char* path : {"Root", "Root/Child", "Loud"})
    EXPECT_NE(lines.dump().find(std::string("probe start ") + path), std::string::npos) << path;

  // A second load replaces the scene.
  a = ask(R"({"cmd":"load","scene":"other"})");
  EXPECT_EQ(a["scene"], "other");
  // Root being gone shows that the second load dropped the old objects and did not add to them.
  EXPECT_EQ(ask(R"({"cmd":"find","path":"Root"})")["found"], false);
  EXPECT_EQ(ask(R"({"cmd":"find","path":"Lone"})")["found"], true);
}

TEST_F(DriverTest, StepAndAdvanceRunFramesOnTheVirtualClock) {
  loadFixture();
  // Loading has already run some frames, so later counts are taken relative to this one.
  long start = host->time().frameCount();
  Json a = ask(R"({"cmd":"step","frames":10})");
  EXPECT_EQ(a["frame"], start + 10);
  // One second is thirty headless frames; a part frame rounds up.
  a = ask(R"({"cmd":"advance","seconds":1})");
  EXPECT_EQ(a["frame"], start + 40);
  a = ask(R"({"cmd":"advance","seconds":0.05})");
  // 0.05 s at 30 frames per second is 1.5 frames, rounded up to 2: 40 + 2 = 42.
  EXPECT_EQ(a["frame"], start + 42);
  // Zero frames is a valid request and a way to read the counter without moving it.
  EXPECT_EQ(ask(R"({"cmd":"step","frames":0})")["frame"], start + 42);
  // At least, not exactly: the probe may also have been updated during the frames of the load.
  EXPECT_GE(ask(R"({"cmd":"get","path":"Root","component":"Probe","field":"updates"})")["value"],
            42);
}

TEST_F(DriverTest, FindDescribesTheObjectAtAPath) {
  loadFixture();
  Json root = ask(R"({"cmd":"find","path":"Root"})");
  EXPECT_EQ(root["found"], true);
  EXPECT_EQ(root["name"], "Root");
  EXPECT_EQ(root["position"], Json::parse("[1.0, 2.0, 0.0]"));
  EXPECT_EQ(root["localScale"], Json::parse("[1.0, 1.0, 1.0]"));
  EXPECT_EQ(root["components"], Json::parse(R"(["Probe"])"));
  EXPECT_EQ(root["tag"], "Untagged");
  // Keys that belong to text, images and rectangles are left out for a plain object, not sent as
  // null.
  EXPECT_FALSE(root.contains("text") || root.contains("sprite") || root.contains("size"));

  // Positions are world positions.
  EXPECT_EQ(ask(R"({"cmd":"find","path":"Root/Child"})")["position"],
            Json::parse("[2.0, 2.0, 0.0]"));
  // Indices among children of the same name start at 0, so [1] is the second Item, the one with a
  // layer and a tag.
  Json second = ask(R"({"cmd":"find","path":"Root/Item[1]"})");
  EXPECT_EQ(second["layer"], 5);
  EXPECT_EQ(second["tag"], "Pick");
  // An inactive object is found by its full path, while its bare name fails in the list of misses
  // below.
  Json hidden = ask(R"({"cmd":"find","path":"Root/Hidden"})");
  EXPECT_EQ(hidden["found"], true);
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["activeInHierarchy"], false);

  Json label = ask(R"({"cmd":"find","path":"Canvas/Label"})");
  EXPECT_EQ(label["text"], "こんにちは");
  EXPECT_EQ(label["color"], Json::parse("[1.0, 0.0, 0.0, 1.0]"));
  EXPECT_EQ(label["size"], Json::parse("[200.0, 50.0]"));
  Json ok = ask(R"({"cmd":"find","path":"Canvas/Ok"})");
  EXPECT_EQ(ok["interactable"], false);
  EXPECT_EQ(ok["color"], Json::parse("[0.0, 1.0, 0.0, 1.0]"));
  // An image without a sprite has the key with a null value, unlike an object with no image, which
  // lacks the key.
  EXPECT_TRUE(ok.contains("sprite"));
  EXPECT_TRUE(ok["sprite"].is_null());

  // A first name is searched among all active objects, so "Child" alone finds Root/Child.
  EXPECT_EQ(ask(R"({"cmd":"find","path":"Child"})")["name"], "Child");
  // The misses cover an unknown root, an unknown child, an index one past the two Items, an
  // inactive object by bare name and an empty path. Each is a normal answer with "found" false,
  // where "children" treats an unknown path as an error.
  for (const char* path : {"Nobody", "Root/Nobody", "Root/Item[2]", "Hidden", ""}) {
    Json a = ask(Json{{"cmd", "find"}, {"path", path}}.dump());
    EXPECT_EQ(a["ok"], true) << path;
    EXPECT_EQ(a["found"], false) << path;
  }
}

TEST_F(DriverTest, ChildrenListsInOrderAndTheRootsOfEveryLoadedScene) {
  loadFixture();
  EXPECT_EQ(ask(R"({"cmd":"children","path":"Root"})")["children"],
            Json::parse(R"([{"name":"Child","active":true},{"name":"Hidden","active":false},
                            {"name":"Item","active":true},{"name":"Item","active":true}])"));
  // Loud carries a LoudProbe, and the request reaches Persist under the base type's name.
  ASSERT_EQ(ask(R"({"cmd":"call","path":"Loud","component":"Probe","method":"Persist"})")["ok"],
            true);
  auto rootNames = [&] {
    std::vector<std::string> names;
    Json answer = ask(R"({"cmd":"children","path":""})");
    for (const Json& c : answer["children"]) names.push_back(c["name"]);
    return names;
  };
  // Loud stood before Canvas in the scene file. Once kept across loads it is listed after the
  // roots of the scene.
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Main Camera", "Root", "Canvas", "Loud"}));
  ask(R"({"cmd":"load","scene":"other"})");
  // The second load removes the fixture's own roots and leaves the persistent one, again at the
  // end.
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Lone", "Loud"}));
}

TEST_F(DriverTest, GetAndSetRegisteredFields) {
  loadFixture();
  // Requests are built as JSON values and dumped, so quotes and other characters in the arguments
  // are escaped correctly. The check is a non-fatal one because a fatal one cannot stand in a
  // lambda that returns a value.
  auto get = [&](const char* path, const char* component, const char* field) {
    Json a = ask(
        Json{{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}}.dump());
    EXPECT_EQ(a["ok"], true) << a.dump();
    return a["value"];
  };
  auto set = [&](const char* field, const Json& value) {
    Json a = ask(Json{
        {"cmd", "set"},
        {"path", "Root"},
        {"component", "Probe"},
        {"field", field},
        {"value",
         value}}.dump());
    EXPECT_EQ(a["ok"], true) << a.dump();
  };
  EXPECT_EQ(get("Root", "Probe", "count"), 3);
  set("count", 7);
  EXPECT_EQ(get("Root", "Probe", "count"), 7);
  set("label", "ルート");
  EXPECT_EQ(get("Root", "Probe", "label"), "ルート");

  // Object and component references read and write as paths.
  EXPECT_TRUE(get("Root", "Probe", "target").is_null());
  set("target", Json{{"path", "Canvas/Ok"}});
  EXPECT_EQ(get("Root", "Probe", "target"), Json::parse(R"({"path":"Canvas/Ok"})"));
  EXPECT_EQ(get("Root", "Probe", "peer"),
            Json::parse(R"({"path":"Root/Child","component":"Probe"})"));
  set("peer", Json{{"path", "Loud"}});
  // Loud was set by path alone; the field's type picks the matching component, and the answer
  // names its actual type, LoudProbe.
  EXPECT_EQ(get("Root", "Probe", "peer"),
            Json::parse(R"({"path":"Loud","component":"LoudProbe"})"));
  set("peer", nullptr);
  EXPECT_TRUE(get("Root", "Probe", "peer").is_null());

  // A component is found by a registered base type too; engine components by their own.
  EXPECT_EQ(get("Loud", "Probe", "count"), 9);
  EXPECT_EQ(get("Canvas/Ok", "Button", "interactable"), false);
}

TEST_F(DriverTest, CallPassesArgumentsAndAnswersTheResult) {
  loadFixture();
  auto call = [&](const char* method, const Json& args) {
    Json a = ask(Json{
        {"cmd", "call"},
        {"path", "Root"},
        {"component", "Probe"},
        {"method", method},
        {"args",
         args}}.dump());
    EXPECT_EQ(a["ok"], true) << method << ": " << a.dump();
    return a;
  };
  // The fixture starts Root's count at 3, so adding 4 gives 7. A second call would go on from
  // there.
  EXPECT_EQ(call("Add", Json::array({4}))["result"], 7);
  EXPECT_EQ(call("NameOf", Json::parse(R"([{"path":"Canvas/Ok"}])"))["result"], "Ok");
  // Null arrives as an empty object handle, for which NameOf answers "none".
  EXPECT_EQ(call("NameOf", Json::parse("[null]"))["result"], "none");
  EXPECT_EQ(
      call("LabelOf", Json::parse(R"([{"path":"Root/Child","component":"Probe"}])"))["result"],
      "child");
  // Without a component name the parameter's own type decides which component of the object is
  // passed.
  EXPECT_EQ(call("LabelOf", Json::parse(R"([{"path":"Root/Child"}])"))["result"], "child");
  // A method with no answer has no "result"; "args" may be left out.
  Json a = ask(R"({"cmd":"call","path":"Root","component":"Probe","method":"Beep"})");
  EXPECT_EQ(a["ok"], true);
  EXPECT_FALSE(a.contains("result"));
}

TEST_F(DriverTest, StaticFieldsAndMethods) {
  // "static" stands in place of an object path, and no scene is needed, as the values belong to
  // the type.
  EXPECT_EQ(ask(R"({"cmd":"get","path":"static","component":"Probe","field":"total"})")["value"],
            0);
  EXPECT_EQ(
      ask(R"({"cmd":"set","path":"static","component":"Probe","field":"total","value":5})")["ok"],
      true);
  // Read directly in C++ as well, to show that the request wrote the real variable.
  EXPECT_EQ(Probe::total, 5);
  EXPECT_EQ(ask(R"({"cmd":"get","path":"static","component":"Probe","field":"total"})")["value"],
            5);
  Json a =
      ask(R"({"cmd":"call","path":"static","component":"Probe","method":"Twice","args":[21]})");
  EXPECT_EQ(a["result"], 42);
  a = ask(R"({"cmd":"call","path":"static","component":"Probe","method":"Twice","args":[]})");
  EXPECT_EQ(a["ok"], false);
}

TEST_F(DriverTest, PreferencesReadAndWrite) {
  Json a = ask(R"({"cmd":"prefs","key":"Gold"})");
  EXPECT_EQ(a["ok"], true);
  // An unset key is a successful answer with "exists" false and a null value.
  EXPECT_EQ(a["exists"], false);
  EXPECT_TRUE(a["value"].is_null());
  EXPECT_EQ(ask(R"({"cmd":"prefs_set","key":"Gold","value":1200})")["ok"], true);
  EXPECT_EQ(ask(R"({"cmd":"prefs_set","key":"Name","value":"カブト"})")["ok"], true);
  // The number comes back as a number and the name as a text, so the kind is kept along with the
  // value.
  EXPECT_EQ(ask(R"({"cmd":"prefs","key":"Gold"})")["value"], 1200);
  EXPECT_EQ(ask(R"({"cmd":"prefs","key":"Name"})")["value"], "カブト");
  // A value of the other kind replaces the old one.
  ask(R"({"cmd":"prefs_set","key":"Gold","value":"many"})");
  EXPECT_EQ(ask(R"({"cmd":"prefs","key":"Gold"})")["value"], "many");
}

TEST_F(DriverTest, ClockIsSetAndRunsOnWithGameTime) {
  Json a = ask(R"({"cmd":"clock","local":"2026-12-23T10:00:00"})");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["local"], "2026-12-23T10:00:00");
  ask(R"({"cmd":"advance","seconds":60})");
  // 60 seconds of game time move the clock from 10:00:00 to 10:01:00; real time plays no part.
  EXPECT_EQ(host->clock().format("yyyy-MM-ddTHH:mm:ss"), "2026-12-23T10:01:00");
}

TEST_F(DriverTest, SeedRepeatsTheRandomSequence) {
  loadFixture();
  // Draws from the host's random source through Roll. rollEvery stays 0 in the fixture, so the
  // probes take no draws of their own in Update that would shift the sequence.
  auto roll = [&] {
    return ask(R"({"cmd":"call","path":"Root","component":"Probe","method":"Roll"})")["result"];
  };
  ASSERT_EQ(ask(R"({"cmd":"seed","value":77})")["ok"], true);
  // Elements of a braced list are evaluated from left to right, so the array keeps the order of
  // the draws; function arguments would give no such promise.
  Json first = Json::array({roll(), roll(), roll()});
  ask(R"({"cmd":"seed","value":77})");
  EXPECT_EQ(Json::array({roll(), roll(), roll()}), first);
  ask(R"({"cmd":"seed","value":78})");
  // Guards against a seed request that is accepted and then always leads to the same sequence.
  EXPECT_NE(Json::array({roll(), roll(), roll()}), first);
}

TEST_F(DriverTest, LogAndSoundsAnswerWhatCameSinceAnIndex) {
  loadFixture();
  Json a = ask(R"({"cmd":"log","since":0})");
  // "next" is the index to pass as "since" the next time. Reading from 0, it equals the number of
  // lines received.
  size_t next = a["next"];
  EXPECT_EQ(a["lines"].size(), next);
  ask(R"({"cmd":"call","path":"Root","component":"Probe","method":"Roll"})");
  a = ask(Json{{"cmd", "log"}, {"since", next}}.dump());
  // Roll writes one line, so reading on from `next` gives that line alone, whatever the load
  // logged before.
  ASSERT_EQ(a["lines"].size(), 1u) << a.dump();
  EXPECT_NE(a["lines"][0].get<std::string>().find("Root rolled"), std::string::npos);
  EXPECT_EQ(a["next"], next + 1);
  // An index past the end answers nothing, not an error.
  a = ask(R"({"cmd":"log","since":100000})");
  EXPECT_EQ(a["ok"], true);
  EXPECT_TRUE(a["lines"].empty());

  a = ask(R"({"cmd":"sounds"})");
  // Loading the fixture plays nothing, so the sound list starts at 0 and the Beep below is entry
  // 0.
  EXPECT_TRUE(a["sounds"].empty());
  EXPECT_EQ(a["next"], 0);
  ask(R"({"cmd":"call","path":"Root/Child","component":"Probe","method":"Beep"})");
  a = ask(R"({"cmd":"sounds","since":0})");
  ASSERT_EQ(a["sounds"].size(), 1u) << a.dump();
  const Json& s = a["sounds"][0];
  EXPECT_EQ(s["clip"], "Audio/beep");
  // The source is the path of the object whose probe beeped, which Beep hands to the audio system.
  EXPECT_EQ(s["source"], "Root/Child");
  EXPECT_EQ(s["loop"], false);
  EXPECT_FLOAT_EQ(s["volume"].get<float>(), 0.5f);
  EXPECT_FLOAT_EQ(s["pitch"].get<float>(), 1.5f);
  // Entry 0 is the only sound, so reading from 1 finds nothing.
  EXPECT_TRUE(ask(R"({"cmd":"sounds","since":1})")["sounds"].empty());
}

TEST_F(DriverTest, ScreenshotWritesAPngOfTheCameraAndTheCanvas) {
  loadFixture();
  std::string file = (dir.path() / "shot.png").string();
  Json a = ask(Json{{"cmd", "screenshot"}, {"file", file}}.dump());
  ASSERT_EQ(a["ok"], true) << a.dump();
  auto shot = test_support::readPng(file);
  ASSERT_TRUE(shot) << file << " is not a picture";
  using test_support::rgb;
  // The camera's own background in the corners; at the centre the green button (100 x 40),
  // dimmed as one that is not interactable (78 % of its colour, half seen through), on top of
  // the red label (200 x 50), whose ink shows beside the button.
  EXPECT_TRUE(test_support::pixelIs(*shot, 5, 5, rgb(0x304D78)));
  // A second corner far from the first, so a picture only partly covered by the background does
  // not pass.
  EXPECT_TRUE(test_support::pixelIs(*shot, 714, 1274, rgb(0x304D78)));
  // Half of the background 0x304D78 gives red 24, green 38.5 and blue 60; half of the dimmed green
  // adds 0.78 x 255 / 2, about 99.5. The result is (24, 138, 60), or 0x188A3C.
  EXPECT_TRUE(test_support::pixelIs(*shot, 360, 640, rgb(0x188A3C)));
  // The button spans x 310 to 410 and y 620 to 660, so this point is just inside its corner and
  // confirms the size as well as the colour.
  EXPECT_TRUE(test_support::pixelIs(*shot, 405, 656, rgb(0x188A3C)));
  // The label begins at x 260 and the button at 310. The strip of 48 pixels ends at 308, where ink
  // is still undimmed by the button on top.
  EXPECT_GT(test_support::countNear(*shot, 260, 615, 48, 50, rgb(0xFF0000), 8), 50)
      << "no red ink left of the button";

  // A folder that cannot be made (a file stands in the way) is reported, not answered as done.
  writeFile(dir.path() / "plain", "x");
  a = ask(Json{{"cmd", "screenshot"}, {"file", (dir.path() / "plain/shot.png").string()}}.dump());
  EXPECT_EQ(a["ok"], false);
  // The answer has to come from the result of the write, not merely from having taken the picture.
  EXPECT_NE(a.value("error", std::string()).find("could not write"), std::string::npos);
}

TEST_F(DriverTest, FocusLossPausesFrames) {
  loadFixture();
  long before = ask(R"({"cmd":"step","frames":0})")["frame"];
  EXPECT_EQ(ask(R"({"cmd":"focus","value":false})")["focused"], false);
  // Without focus a step request is accepted but the frame counter stands still.
  EXPECT_EQ(ask(R"({"cmd":"step","frames":5})")["frame"], before);
  EXPECT_EQ(ask(R"({"cmd":"focus","value":true})")["focused"], true);
  // Exactly five more: the frames asked for while unfocused are dropped and not caught up later.
  EXPECT_EQ(ask(R"({"cmd":"step","frames":5})")["frame"], before + 5);
}

TEST_F(DriverTest, RunAnswersEveryLineUntilQuit) {
  // Lines that are empty or hold only blanks and a carriage return get no answer, "oops" gets an
  // error, and the hello after quit must not be answered. That leaves three answers for six lines.
  std::istringstream in(
      "{\"cmd\":\"hello\"}\n"
      "\n"
      "   \r\n"
      "oops\r\n"
      "{\"cmd\":\"quit\"}\n"
      "{\"cmd\":\"hello\"}\n");
  std::ostringstream out;
  EXPECT_EQ(driver->run(in, out), 0);
  EXPECT_TRUE(driver->quitRequested());
  std::istringstream answers(out.str());
  std::vector<Json> lines;
  // A parse that throws here fails the test, so each output line has to be complete JSON by
  // itself.
  for (std::string line; std::getline(answers, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[0]["protocol"], 1);
  EXPECT_EQ(lines[1]["ok"], false);
  EXPECT_EQ(lines[2], Json::parse(R"({"ok":true})"));
}

TEST_F(DriverTest, RunEndsCleanlyAtTheEndOfInput) {
  // The only line has no newline at its end and must still be answered before the loop stops.
  std::istringstream in("{\"cmd\":\"scene\"}");
  std::ostringstream out;
  EXPECT_EQ(driver->run(in, out), 0);
  // The end of input and a quit request both return 0; this flag is what tells them apart.
  EXPECT_FALSE(driver->quitRequested());
  EXPECT_EQ(Json::parse(out.str())["ok"], true);
}

TEST_F(DriverTest, AnswersWithBrokenTextStayValidJson) {
  // Calls handle directly, as the point is that bytes which are not UTF-8 never reach the answer
  // line and break it.
  std::string line = driver->handle("{\"cmd\":\"load\",\"scene\":\"\xff\xfe\"}");
  Json a = Json::parse(line, nullptr, false);
  // The request itself is not valid UTF-8, so the parser refuses it; either way, one JSON line.
  ASSERT_FALSE(a.is_discarded()) << line;
  EXPECT_EQ(a["ok"], false);
}

// `levels` lists inside each other around a number.
std::string nestedLists(size_t levels) {
  return std::string(levels, '[') + "1" + std::string(levels, ']');
}

// `levels` objects inside each other, each under the key "a".
std::string nestedObjects(size_t levels) {
  std::string text;
  for (size_t i = 0; i < levels; ++i) text += R"({"a":)";
  return text + "1" + std::string(levels, '}');
}

TEST_F(DriverTest, ScenesListsEveryShippedSceneOnceFromEveryResourceRoot) {
  // The generated folder adds a scene and repeats one of the assets' in another letter case.
  std::filesystem::create_directories(dir.path() / "generated/scenes");
  writeFile(dir.path() / "generated/scenes/extra.json", R"({"objects": []})");
  writeFile(dir.path() / "generated/scenes/FIXTURE.json", R"({"objects": []})");
  writeFile(dir.path() / "generated/scenes/readme.txt", "not a scene");
  // The resource roots are given when the host starts, so the one from SetUp is replaced, driver
  // first because it refers to the old host.
  driver.reset();
  host.reset();
  host = startHost(dir.path() / "assets", dir.path() / "data", 1, {}, dir.path() / "generated");
  ASSERT_TRUE(host);
  driver = std::make_unique<Driver>(*host);
  Json a = ask(R"({"cmd":"scenes"})");
  // Names come sorted and from the files alone: "broken" is listed although it cannot be loaded,
  // FIXTURE folds into fixture, and the text file is left out.
  EXPECT_EQ(a, (Json{{"ok", true}, {"scenes", {"broken", "extra", "fixture", "other"}}}));
}

TEST_F(DriverTest, RequestsWithRepeatedKeysAreRefusedAtAnyDepth) {
  loadFixture();
  // The duplicates sit at the top level and inside an argument. In the first request a parser that
  // lets the last key win would quit, which the check after the loop would catch.
  const char* requests[] = {
      R"({"cmd":"hello","cmd":"quit"})",
      R"({"cmd":"set","path":"Root","component":"Probe","field":"count","value":4,"value":5})",
      R"({"cmd":"call","path":"Root","component":"Probe","method":"NameOf","args":[{"path":"Root","path":"Loud"}]})",
  };
  for (const char* request : requests) {
    Json a = ask(request);
    EXPECT_EQ(a["ok"], false) << request;
    EXPECT_NE(a.value("error", "").find("is given twice"), std::string::npos) << a.dump();
  }
  EXPECT_FALSE(driver->quitRequested());
  // Neither 4 nor 5 was stored, so the request was refused before any part of it took effect.
  EXPECT_EQ(ask(R"({"cmd":"get","path":"Root","component":"Probe","field":"count"})")["value"], 3);
}

// Requests nested this deep used to overflow the stack as their arguments were copied.
TEST_F(DriverTest, DeeplyNestedRequestsAreRefusedAndTheDriverGoesOn) {
  loadFixture();
  // Both prefixes end where a value belongs; the requests append the nested value and the closing
  // brace.
  const std::string call =
      R"({"cmd":"call","path":"Root","component":"Probe","method":"Add","args":)";
  const std::string set =
      R"({"cmd":"set","path":"Root","component":"Probe","field":"count","value":)";
  const std::string requests[] = {
      call + nestedLists(100'000) + "}",
      set + nestedLists(100'000) + "}",
      set + nestedObjects(100'000) + "}",
      nestedLists(100'000),
      // One level over the limit: the request is level 1, the list of arguments level 2.
      call + nestedLists(Driver::kMaxRequestDepth) + "}",
  };
  for (const std::string& request : requests) {
    Json a = ask(request);
    // Only the first 80 characters are printed, as a request here can be hundreds of thousands
    // long.
    EXPECT_EQ(a["ok"], false) << request.substr(0, 80);
    EXPECT_NE(a.value("error", "").find("nested deeper than 64"), std::string::npos) << a.dump();
  }
  // At the limit the request is read; Add then turns down a list for its number.
  Json a = ask(call + nestedLists(Driver::kMaxRequestDepth - 1) + "}");
  EXPECT_EQ(a["ok"], false);
  EXPECT_NE(a.value("error", "").find("Add:"), std::string::npos) << a.dump();
  EXPECT_EQ(ask(R"({"cmd":"hello"})")["ok"], true);
}

TEST_F(DriverTest, ClockRefusesMomentsThatDoNotExist) {
  // A valid moment is set first, so the last check can tell a refused time from one that was
  // partly applied.
  ASSERT_EQ(ask(R"({"cmd":"clock","local":"2026-02-01T10:00:00"})")["ok"], true);
  // February 30th, February 29th in a year that is not a leap year, hour 24, second 60, and a
  // valid time with text behind it. The first four would pass if overflowing parts were carried
  // over, the last if parsing stopped at the end of the time.
  for (const char* local : {"2026-02-30T10:00:00", "2025-02-29T10:00:00", "2026-01-01T24:00:00",
                            "2026-01-01T10:00:60", "2026-01-01T10:00:00junk"}) {
    Json a = ask(std::string(R"({"cmd":"clock","local":")") + local + "\"}");
    EXPECT_EQ(a["ok"], false) << local;
    EXPECT_NE(a.value("error", "").find("must be a time"), std::string::npos) << a.dump();
  }
  EXPECT_EQ(host->clock().format("yyyy-MM-ddTHH:mm:ss"), "2026-02-01T10:00:00");
}

}  // namespace
}  // namespace engine::testing
