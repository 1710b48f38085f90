/*
 * Checks how visual components are laid out, drawn, seen through a camera and clicked, without
 * opening a renderer: results are read as rectangles and as entries of the draw list SceneDrawer
 * builds. The fixture registers the visual types and a test behaviour, attaches the registry to
 * the world and makes its context current for the length of each test. Tests then build small
 * object trees, by hand or from JSON, and compare positions, letter sizes, drawing order or what a
 * button's bindings did. A draw list covers the whole world, so cases that share a test remove
 * their canvas before the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/render/letterbox.h"
#include "engine/visual/register_visual.h"
#include "engine/visual/scene_drawer.h"
#include "engine/visual/visual_components.h"

namespace engine {
namespace {

// The behaviour a button calls.
class Counter : public Behaviour {
 public:
  ENGINE_TYPE(Counter)
  int total = 0;
  std::vector<std::string> heard;
  void Add(int amount) { total += amount; }
  void Say(const std::string& word) { heard.push_back(word); }
};

class VisualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines are still stored with the echo off, which is what logLinesContaining counts.
    log_.setEcho(false);
    registerVisualTypes(registry_);
    // Bindings and scene files refer to the type, field and methods by these strings, so a rename
    // here breaks them at run time and not when compiling.
    registry_.add<Counter>()
        .field("total", &Counter::total)
        .method("Add", &Counter::Add)
        .method("Say", &Counter::Say);
    registry_.attach(world_);
    context_.log = &log_;
    context_.world = &world_;
    context_.registry = &registry_;
    Context::makeCurrent(&context_);
  }
  // The current context is a pointer to a member of this fixture, which is destroyed after the
  // test, so it must not stay set.
  void TearDown() override { Context::makeCurrent(nullptr); }
  // Counts lines, not occurrences: a line that holds the text twice still adds 1.
  int logLinesContaining(const std::string& part) const {
    int n = 0;
    for (const auto& line : log_.lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  // The position is the object's centre relative to its parent's centre, in the parent's units
  // with y pointing up.
  GameObject uiObject(const char* name, GameObject parent, Vec3 position, Vec2 size) {
    GameObject g = world_.create(name, parent);
    g.setLocalPosition(position);
    g.setSize(size);
    return g;
  }

  Log log_;
  World world_;
  Registry registry_;
  Context context_;
};

void expectRect(const Rect& actual, const Rect& expected, const std::string& name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << name;
  EXPECT_NEAR(actual.w, expected.w, 1e-3) << name;
  EXPECT_NEAR(actual.h, expected.h, 1e-3) << name;
}

TEST_F(VisualTest, ScreenRectOfAUiObjectIsInReferencePixelsFromTheTopLeft) {
  struct Case {
    const char* name;
    Vec3 canvasPosition;
    Vec3 canvasScale;
    Vec3 panelScale;
    // The canvas centre is (360, 640) on the screen, where y points down. The panel's centre is
    // therefore (360 + 100, 640 - 200) = (460, 440), and half its size back from there is (360,
    // 390). The button's centre is (470, 460), which puts its corner at (445, 440).
    Rect panel;   // the 200 x 100 panel at (100, 200) in canvas units
    Rect button;  // the 50 x 40 button at (10, -20) inside the panel
  };
  // In the scaled case the panel's scale also applies to the button's offset: (10, -20) becomes
  // (20, -10), so its centre is (480, 450). Its size becomes 100 x 20 and its corner (430, 440).
  const Case cases[] = {
      {"plain canvas", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {360, 390, 200, 100}, {445, 440, 50, 40}},
      {"scaled panel",
       {0, 0, 0},
       {1, 1, 1},
       {2, 0.5f, 1},
       {260, 415, 400, 50},
       {430, 440, 100, 20}},
      // A canvas placed and scaled in the world still lays out in its own units.
      {"moved, scaled canvas",
       {3, 4, 0},
       {0.01f, 0.01f, 1},
       {1, 1, 1},
       {360, 390, 200, 100},
       {445, 440, 50, 40}},
  };
  for (const Case& c : cases) {
    GameObject canvas = world_.create("Canvas");
    canvas.setLocalPosition(c.canvasPosition);
    canvas.setLocalScale(c.canvasScale);
    canvas.addComponent<Canvas>();
    // Nothing here calls setSize on the canvas; adding the Canvas component gives it the reference
    // size.
    EXPECT_EQ(canvas.size(), (Vec2{kReferenceWidth, kReferenceHeight})) << c.name;
    GameObject panel = uiObject("Panel", canvas, {100, 200, 0}, {200, 100});
    panel.setLocalScale(c.panelScale);
    GameObject button = uiObject("Button", panel, {10, -20, 0}, {50, 40});
    expectRect(SceneDrawer::screenRect(canvas), {0, 0, 720, 1280}, std::string(c.name) + " canvas");
    expectRect(SceneDrawer::screenRect(panel), c.panel, std::string(c.name) + " panel");
    expectRect(SceneDrawer::screenRect(button), c.button, std::string(c.name) + " button");
    EXPECT_TRUE(SceneDrawer::underCanvas(button));
    world_.destroyImmediate(canvas);
  }
  EXPECT_FALSE(SceneDrawer::underCanvas(world_.create("Loose")));
}

// Letters scale with their rectangle: a label under a canvas scaled into the world (one that
// rides on the camera, 0.01 units a pixel) keeps its font size in pixels.
TEST_F(VisualTest, ALabelsLettersScaleWithItsRectangleNotWithTheCanvas) {
  struct Case {
    const char* name;
    Vec3 canvasScale, labelScale;
    float size;
  };
  // The expected size is the font size times the label's own scale: 30 x 1.5 = 45, and 30 x 2 = 60
  // even on the canvas scaled to 0.01, where counting both scales would give 0.6.
  const Case cases[] = {
      {"plain canvas", {1, 1, 1}, {1, 1, 1}, 30},
      {"scaled label", {1, 1, 1}, {1.5f, 1.5f, 1}, 45},
      {"canvas scaled into the world", {0.01f, 0.01f, 1}, {1, 1, 1}, 30},
      {"scaled label on a world canvas", {0.01f, 0.01f, 1}, {2, 2, 1}, 60},
  };
  for (const Case& c : cases) {
    GameObject canvas = world_.create("Canvas");
    canvas.setLocalScale(c.canvasScale);
    canvas.addComponent<Canvas>();
    GameObject label = uiObject("Label", canvas, {0, 0, 0}, {200, 50});
    label.setLocalScale(c.labelScale);
    auto* text = label.addComponent<Text>();
    text->text = "12";
    text->fontSize = 30;
    DrawList list = SceneDrawer::build(world_);
    ASSERT_EQ(list.texts().size(), 1u) << c.name;
    EXPECT_NEAR(list.texts()[0].size, c.size, 1e-3) << c.name;
    // Removed at once and not at the end of a frame, as no frame runs here. A leftover canvas
    // would put a second text in the next case's list.
    world_.destroyImmediate(canvas);
  }
}

// A canvas given a camera stands in the world: a label placed at a fighter's world point shows
// over that fighter wherever the camera has moved, at the size its world scale gives.
TEST_F(VisualTest, AWorldCanvasShowsItsObjectsAtTheirWorldPoints) {
  GameObject cam = world_.create("Main Camera");
  cam.setTag("MainCamera");
  cam.setPosition({2, 3, -10});
  // orthographicSize is half the visible height, so 12.8 units fill the 1280 pixels.
  cam.addComponent<Camera>()->orthographicSize = 6.4f;  // 100 pixels a unit
  GameObject canvas = world_.create("pCanvas");
  // One canvas unit is 0.01 world units, and at 100 pixels a unit that is one pixel. The label
  // therefore keeps its 200 x 40 rectangle and its letters their size of 24.
  canvas.setLocalScale({0.01f, 0.01f, 1});
  canvas.addComponent<Canvas>()->worldCamera = cam;
  GameObject label = uiObject("Text", canvas, {0, 0, 0}, {200, 40});
  // Sets the world position, unlike the local one uiObject gave it, so the canvas scale does not
  // shrink it.
  label.setPosition({2.5f, 4, 0});
  auto* text = label.addComponent<Text>();
  text->text = "Rhinoceros Beetle";
  text->fontSize = 24;
  // Half a unit right of the camera and one up: 50 and 100 pixels from the screen's centre.
  expectRect(SceneDrawer::screenRect(label), {410 - 100, 540 - 20, 200, 40}, "label");
  DrawList list = SceneDrawer::build(world_);
  ASSERT_EQ(list.texts().size(), 1u);
  EXPECT_NEAR(list.texts()[0].size, 24, 1e-3);
  // Only the camera moves. The label at (2.5, 4) is now 250 pixels right of the centre and 400
  // above it, at (610, 240).
  cam.setPosition({0, 0, -10});
  expectRect(SceneDrawer::screenRect(label), {610 - 100, 240 - 20, 200, 40}, "after the camera");
}

TEST_F(VisualTest, ViewportCornersOfTheCameraAreTheVisibleWorldCorners) {
  GameObject g = world_.create("Main Camera");
  auto* camera = g.addComponent<Camera>();
  camera->orthographicSize = 5;
  // Half the visible width is half the height times the screen's aspect ratio.
  const float halfWidth = 5.0f * 720 / 1280;  // 2.8125
  struct Case {
    const char* name;
    Vec3 camera;
    Vec3 viewport, world;
  };
  // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, and z passes
  // through untouched: 7 stays 7 with the camera at -10. For the camera at (1, 2) the bottom right
  // corner is (1 + 2.8125, 2 - 5) = (3.8125, -3).
  for (const Case& c : {
           Case{"bottom-left", {0, 0, -10}, {0, 0, 0}, {-halfWidth, -5, 0}},
           Case{"top-right", {0, 0, -10}, {1, 1, 0}, {halfWidth, 5, 0}},
           Case{"top-left", {0, 0, -10}, {0, 1, 0}, {-halfWidth, 5, 0}},
           Case{"centre keeps z", {0, 0, -10}, {0.5f, 0.5f, 7}, {0, 0, 7}},
           Case{"moved camera", {1, 2, -10}, {1, 0, 0}, {1 + halfWidth, -3, 0}},
       }) {
    g.setPosition(c.camera);
    Vec3 w = camera->viewportToWorldPoint(c.viewport);
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.name;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.name;
    EXPECT_FLOAT_EQ(w.z, c.world.z) << c.name;
    // The way back has to return the point the case began with, so the two conversions cannot
    // drift apart unnoticed.
    Vec3 v = camera->worldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5) << c.name;
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5) << c.name;
    // Screen points count from the bottom-left, in reference pixels.
    Vec3 s = camera->worldToScreenPoint(c.world);
    // y grows upward here, so the top right corner is (720, 1280); SceneDrawer::screenRect
    // measures y from the top instead.
    EXPECT_NEAR(s.x, c.viewport.x * 720, 1e-2) << c.name;
    EXPECT_NEAR(s.y, c.viewport.y * 1280, 1e-2) << c.name;
  }
  EXPECT_EQ(Camera::pixelWidth(), 720);
  EXPECT_EQ(Camera::pixelHeight(), 1280);
}

TEST_F(VisualTest, TheMainCameraIsTheTaggedOneElseTheOneNamedMainCamera) {
  // A world without a camera gives null, so callers have to check.
  EXPECT_EQ(Camera::main(), nullptr);
  auto* named = world_.create("Main Camera").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), named);
  GameObject tagged = world_.create("Eye");
  tagged.setTag("MainCamera");
  auto* taggedCamera = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), taggedCamera);
  // An inactive object loses its claim even though it still has the tag, and the search falls back
  // to the name.
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(), named);
}

TEST_F(VisualTest, AButtonClickRunsItsBoundRegisteredMethods) {
  GameObject target = world_.create("Controller");
  auto* counter = target.addComponent<Counter>();
  GameObject buttonObject = world_.create("OK");
  auto* button = buttonObject.addComponent<Button>();
  // A binding holds a target, a component name, a method name and the arguments as the text of a
  // JSON array. Each click runs both, so two clicks add 2 twice.
  button->onClick = {{target, "Counter", "Add", "[2]"}, {target, "Counter", "Say", "[\"hi\"]"}};
  int listened = 0;
  button->addListener([&] { ++listened; });

  button->OnPointerClick({});
  button->OnPointerClick({});
  EXPECT_EQ(counter->total, 4);
  EXPECT_EQ(counter->heard, (std::vector<std::string>{"hi", "hi"}));
  EXPECT_EQ(listened, 2);
  EXPECT_EQ(button->clickCount, 2);

  // A button that is not interactable ignores the click entirely: bindings, listeners and the
  // click count all stay as they were.
  button->interactable = false;
  button->OnPointerClick({});
  EXPECT_EQ(counter->total, 4);
  EXPECT_EQ(listened, 2);
  EXPECT_EQ(button->clickCount, 2);
}

TEST_F(VisualTest, ABadButtonBindingIsLoggedAndTheOthersStillRun) {
  GameObject target = world_.create("Controller");
  auto* counter = target.addComponent<Counter>();
  GameObject gone = world_.create("Gone");
  gone.addComponent<Counter>();
  // Destroyed before the binding is made, so the binding holds a handle to an object that no
  // longer exists.
  world_.destroyImmediate(gone);
  auto* button = world_.create("OK").addComponent<Button>();
  // The good binding stands last, so it runs only if none of the six failures before it ends the
  // loop.
  button->onClick = {
      {target, "Counter", "Vanish", "[]"},    // no such method
      {target, "Image", "Add", "[1]"},        // no such component on the target
      {gone, "Counter", "Add", "[1]"},        // target destroyed
      {target, "Counter", "Add", "[\"x\"]"},  // wrong argument type
      {target, "Counter", "Add", "[1"},       // arguments are not JSON
      {target, "Counter", "Add", "[]"},       // too few arguments
      {target, "Counter", "Add", "[5]"},      // the one good binding
  };
  EXPECT_NO_THROW(button->OnPointerClick({}));
  // Exactly 5: a bad binding that still reached Add with its 1 would raise the total.
  EXPECT_EQ(counter->total, 5);
  EXPECT_EQ(logLinesContaining("no method Counter.Vanish"), 1);
  EXPECT_EQ(logLinesContaining("no method Image.Add"), 1);
  // The destroyed target has no name left to report, so the message says none in its place.
  EXPECT_EQ(logLinesContaining("on none"), 1);
  // These three find the method but cannot use the arguments: a string for a number, text that is
  // not JSON, and an empty list.
  EXPECT_EQ(logLinesContaining("Add failed"), 3);
}

TEST_F(VisualTest, AButtonBoundInASceneFileCallsAnObjectDefinedLaterInTheFile) {
  // When the button is read, Controller has not been built yet, so its path can only be resolved
  // once the whole list of objects exists.
  Json objects = Json::parse(R"([
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "OK", "size": [200, 80], "components": [{"type": "Button", "onClick": [
        {"target": {"path": "Controller"}, "component": "Counter", "method": "Add", "args": [3]}]}]}
    ]},
    {"name": "Controller", "components": [{"type": "Counter"}]}
  ])");
  SceneLoader loader(world_, registry_, "scenes/test");
  loader.build(objects, Realm::Scene);
  // Shows the last log line on failure. The check for an empty log is needed because back() on an
  // empty vector is undefined.
  EXPECT_EQ(loader.errorCount(), 0) << (log_.lines().empty() ? "" : log_.lines().back());
  auto* button = world_.findPath("Canvas/OK").getComponent<Button>();
  ASSERT_NE(button, nullptr);
  button->OnPointerClick({});
  EXPECT_EQ(world_.find("Controller").getComponent<Counter>()->total, 3);
}

TEST_F(VisualTest, OnlyActiveSceneObjectsAreDrawn) {
  GameObject canvas = world_.create("Canvas");
  canvas.addComponent<Canvas>();
  uiObject("Shown", canvas, {0, 0, 0}, {10, 10}).addComponent<Image>();
  GameObject hidden = uiObject("Hidden", canvas, {0, 0, 0}, {10, 10});
  hidden.addComponent<Image>();
  hidden.setActive(false);
  auto* disabled = uiObject("Disabled", canvas, {0, 0, 0}, {10, 10}).addComponent<Image>();
  // Here the object stays active and only its component is switched off, which must hide the image
  // as well.
  disabled->setEnabled(false);
  // The template is active and has a canvas, so its realm alone has to keep it out of the list.
  GameObject blueprint = world_.createIn("Blueprint", Realm::Template);
  blueprint.addComponent<Canvas>();
  uiObject("InTemplate", blueprint, {0, 0, 0}, {10, 10}).addComponent<Image>();
  DrawList list = SceneDrawer::build(world_);
  EXPECT_EQ(list.images().size(), 1u);
}

// What is drawn on top is what the pointer reaches: both follow the canvases' sorting orders,
// and tree order among equals.
TEST_F(VisualTest, CanvasesDrawInTheOrderOfTheirSortingOrderThenTheTree) {
  // The red channel carries the sorting order divided by 10, so an entry in the draw list can be
  // traced back to its canvas: order 5 gives 0.5.
  auto canvasWithImage = [&](const char* name, int order) {
    GameObject canvas = world_.create(name);
    canvas.addComponent<Canvas>()->sortingOrder = order;
    uiObject(name, canvas, {0, 0, 0}, {10, 10}).addComponent<Image>()->color = {order / 10.0f, 0, 0,
                                                                                1};
    return canvas;
  };
  // Created out of order on purpose. Banner and Toast share order 2, so they must keep the order
  // in which they were created.
  canvasWithImage("Sheet", 5);
  canvasWithImage("Scene", 0);
  canvasWithImage("Banner", 2);
  canvasWithImage("Toast", 2);
  std::vector<std::string> names;
  // The list of roots and the draw list are checked separately, as the first gives names and the
  // second only what was drawn.
  for (const GameObject& g : SceneDrawer::rootsInDrawingOrder(world_)) names.push_back(g.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Scene", "Banner", "Toast", "Sheet"}));
  DrawList list = SceneDrawer::build(world_);
  ASSERT_EQ(list.images().size(), 4u);
  EXPECT_FLOAT_EQ(list.images().back().color.r, 0.5f) << "the sheet is drawn last, on top";
}

}  // namespace
}  // namespace engine
