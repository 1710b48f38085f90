/*
 * Checks who receives a tap when UI elements, colliders, canvases and the camera compete for the
 * same screen point. The table test puts down Beetle first, lets the case add its objects and
 * return the point, syncs the physics bodies, taps and compares the journal shared by the probes.
 * The other tests use the same scene for a button's bindings, for objects destroyed by their own
 * handlers and for turning an object back into a screen point. Colliders need a sync before the
 * tap, UI elements do not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

// Every case has the world object "Beetle" (a 2 x 2 collider with a probe, on screen from
// (260, 540) to (460, 740)); the case adds what lies over or beside it and says where to tap.
struct RoutingCase {
  const char* name;
  // Runs after Beetle is created but before the final sync; a case that needs bodies to exist
  // earlier syncs by itself.
  std::function<Vec2(InputScene&)> build;
  const char* expected;  // the journal of the tap
};

const RoutingCase kRoutingCases[] = {
    {"a UI element over a collider takes the tap",
     [](InputScene& s) {
       s.probe(s.ui("Panel", {360, 640}, {100, 100}));
       return Vec2{360, 640};
     },
     "Panel down, Panel up, Panel click"},
    {"a UI element without a handler still shields the collider",
     [](InputScene& s) {
       // No probe here, so the empty journal shows that the image alone stops the tap from
       // reaching Beetle.
       s.ui("Panel", {360, 640}, {100, 100});
       return Vec2{360, 640};
     },
     ""},
    {"beside the UI element the collider's object gets the tap",
     [](InputScene& s) {
       s.probe(s.ui("Panel", {360, 640}, {100, 100}));
       // Panel spans x 310 to 410 and y 590 to 690, so this point misses it yet lies inside
       // Beetle.
       return Vec2{300, 700};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"an image that is not a raycast target is transparent",
     [](InputScene& s) {
       GameObject panel = s.ui("Panel", {360, 640}, {100, 100});
       s.probe(panel);
       panel.getComponent<Image>()->raycastTarget = false;
       return Vec2{360, 640};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"a disabled image is transparent",
     [](InputScene& s) {
       GameObject panel = s.ui("Panel", {360, 640}, {100, 100});
       s.probe(panel);
       panel.getComponent<Image>()->setEnabled(false);
       return Vec2{360, 640};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"an inactive UI element is transparent",
     [](InputScene& s) {
       GameObject panel = s.ui("Panel", {360, 640}, {100, 100});
       s.probe(panel);
       panel.setActive(false);
       return Vec2{360, 640};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"a text label is transparent unless it is a raycast target",
     [](InputScene& s) {
       GameObject label = s.ui("Label", {360, 640}, {100, 100}, false);
       label.addComponent<Text>()->text = "Hello";
       s.probe(label);
       return Vec2{360, 640};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"a handler on the parent takes the events of its child image",
     [](InputScene& s) {
       GameObject button = s.ui("Button", {360, 640}, {100, 100}, false);
       s.probe(button);
       // Button has no image, so Icon is the only UI element to hit and the events climb to its
       // parent.
       s.uiIn("Icon", button, {0, 0, 0}, {100, 100});
       return Vec2{360, 640};
     },
     "Button down, Button up, Button click"},
    {"of two overlapping UI elements the later one is on top",
     [](InputScene& s) {
       s.probe(s.ui("Back", {360, 640}, {100, 100}));
       s.probe(s.ui("Front", {360, 640}, {100, 100}));
       return Vec2{360, 640};
     },
     "Front down, Front up, Front click"},
    {"a child collider without a handler hands the tap to its parent's",
     [](InputScene& s) {
       GameObject horn = s.collider("Horn", {2, 0}, {1, 1});
       horn.setParent(s.world_.find("Beetle"));
       // Horn spans x 510 to 610, clear of Beetle's edge at 460, so only Horn can be hit.
       return Vec2{560, 640};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"of two overlapping colliders the later one is on top",
     [](InputScene& s) {
       s.probe(s.collider("Leaf", {0, 0}, {1, 1}));
       return Vec2{360, 640};
     },
     "Leaf down, Leaf up, Leaf click"},
    {"the later collider stays on top when the earlier one's body is rebuilt",
     [](InputScene& s) {
       s.probe(s.collider("Leaf", {0, 0}, {1, 1}));
       s.syncBodies();
       auto* c = s.world_.find("Beetle").getComponent<BoxCollider2D>();
       c->setEnabled(false);
       s.syncBodies();
       // Beetle's body is built again by the test's final sync, after Leaf's; the ranking must not
       // follow the age of bodies.
       c->setEnabled(true);
       return Vec2{360, 640};
     },
     "Leaf down, Leaf up, Leaf click"},
    {"a collider on an inactive object takes nothing",
     [](InputScene& s) {
       GameObject leaf = s.collider("Leaf", {0, 0}, {2, 2});
       s.probe(leaf);
       // Gives Leaf a body first, so going inactive has to take an existing collider out of the
       // picking.
       s.syncBodies();
       leaf.setActive(false);
       return Vec2{360, 640};
     },
     "Beetle down, Beetle up, Beetle click"},
    {"the collider under the point follows the camera",
     [](InputScene& s) {
       s.probe(s.collider("Far", {5, 1}, {1, 1}));
       // The screen centre now shows world (5, 1), and Beetle's centre moves to x 360 - 500 =
       // -140, off the screen.
       s.world_.find("Main Camera").setLocalPosition({5, 1, -10});
       return Vec2{360, 640};
     },
     "Far down, Far up, Far click"},
    {"a canvas of a higher sorting order is on top though it comes first in the tree",
     [](InputScene& s) {
       s.probe(s.ui("Panel", {360, 640}, {100, 100}));
       GameObject overlay = s.world_.create("Overlay");
       overlay.addComponent<Canvas>()->sortingOrder = -1;  // below the scene's canvas (order 0)
       // Sheet is newer and later in the tree, so it would win if the sorting order were ignored.
       s.probe(s.uiIn("Sheet", overlay, {0, 0, 0}, {100, 100}));
       return Vec2{360, 640};
     },
     "Panel down, Panel up, Panel click"},
    {"nothing under the point receives nothing",
     [](InputScene&) {
       return Vec2{50, 50};
     },
     ""},
};

TEST(PointerRoutingTest, ATapGoesToTheTopmostElementThatTakesPointers) {
  for (const RoutingCase& c : kRoutingCases) {
    InputScene s;
    s.probe(s.collider("Beetle", {0, 0}, {2, 2}));
    Vec2 at = c.build(s);
    s.syncBodies();
    s.tap(at);
    EXPECT_EQ(s.journal(), c.expected) << c.name;
  }
}

TEST(PointerRoutingTest, ANonInteractableButtonTakesTheClickButRunsNoBinding) {
  for (bool interactable : {true, false}) {
    InputScene s;
    GameObject target = s.world_.create("Target");
    auto* counter = target.addComponent<Counter>();
    GameObject button = s.ui("Button", {360, 640}, {200, 80});
    auto* b = button.addComponent<Button>();
    b->interactable = interactable;
    // Names the component and method to call on Target; the text "[5]" carries the argument, so
    // one click adds 5.
    b->onClick.push_back({target, "Counter", "Add", "[5]"});
    int listened = 0;
    b->addListener([&] { ++listened; });
    // A collider under the button must not get the click either way.
    s.probe(s.collider("Beetle", {0, 0}, {2, 2}));
    // Without a body Beetle could not be hit at all, and the empty journal would prove nothing
    // about the button.
    s.syncBodies();

    s.tap({360, 640});
    const std::string name = interactable ? "interactable" : "not interactable";
    EXPECT_EQ(s.input_.lastClickTarget(), button) << name;
    EXPECT_EQ(s.journal(), "") << name;
    EXPECT_EQ(counter->total, interactable ? 5 : 0) << name;
    EXPECT_EQ(listened, interactable ? 1 : 0) << name;
  }
}

TEST(PointerRoutingTest, AHandlerMayDestroyItsObjectAtOnce) {
  for (const char* event : {"down", "click"}) {
    InputScene s;
    GameObject thing = s.ui("Thing", {360, 640}, {100, 100});
    // Runs inside the handler, right after the event is noted, while the second probe is still
    // waiting for the same event.
    s.probe(thing)->then = [&, event](const std::string& what) {
      if (what == event) s.world_.destroyImmediate(thing);
    };
    s.probe(thing);  // freed with its object before its turn comes
    s.tap({360, 640});
    // Destroyed on down, one probe notes one event and nothing follows; destroyed on click, both
    // hear down and up but only the first hears the click.
    const std::string expected = std::string(event) == "down"
                                     ? "Thing down"
                                     : "Thing down, Thing down, Thing up, Thing up, Thing click";
    EXPECT_EQ(s.journal(), expected) << event;
    EXPECT_FALSE(thing) << event;
  }
}

TEST(PointerRoutingTest, ScreenPointOfAnObjectIsWhereATapReachesIt) {
  InputScene s;
  GameObject panel = s.ui("Panel", {200, 900}, {120, 60});
  s.probe(panel);
  // At 100 pixels a unit the centre lands on x 360 - 150 = 210 and y 640 - 200 = 440, since world
  // y points up.
  GameObject beetle = s.collider("Beetle", {-1.5f, 2}, {1, 1});
  s.probe(beetle);
  s.syncBodies();
  EXPECT_EQ(s.input_.screenPointOf(panel), (Vec2{200, 900}));
  EXPECT_EQ(s.input_.screenPointOf(beetle), (Vec2{210, 440}));
  // Tapping the reported points closes the loop: each must reach the object it came from.
  s.tap(s.input_.screenPointOf(panel));
  s.tap(s.input_.screenPointOf(beetle));
  EXPECT_EQ(s.journal(), "Panel down, Panel up, Panel click, Beetle down, Beetle up, Beetle click");
}

}  // namespace
}  // namespace engine::testing
