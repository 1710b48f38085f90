// Which collider a tap reaches when several lie under the pointer: the one drawn on top.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

// GameObject acts as a handle: the sprite lands on the object the caller passed, and returning the
// handle lets the call nest inside probe().
GameObject drawnAt(GameObject g, int layer, int order) {
  auto* sr = g.addComponent<SpriteRenderer>();
  sr->sortingLayer = layer;
  sr->sortingOrder = order;
  return g;
}

// Each case lays colliders with probes over the screen centre and names the one a tap reaches.
struct PickCase {
  const char* name;
  std::function<void(InputScene&)> build;
  const char* expected;
};

const PickCase kPickCases[] = {
    {"a sprite anywhere ranks above no sprite at all",
     [](InputScene& s) {
       // Bare is created later, so creation order alone would favour it; even order -5 must beat
       // having no sprite.
       s.probe(drawnAt(s.collider("Drawn", {0, 0}, {2, 2}), 0, -5));
       s.probe(s.collider("Bare", {0, 0}, {2, 2}));
     },
     "Drawn"},
    {"a child collider is drawn with its parent's sprite",
     [](InputScene& s) {
       GameObject body = drawnAt(s.world_.create("Body"), 0, 4);
       s.probe(body);
       // Shell has no sprite or probe of its own. It ranks with Body's order 4 above Leaf's 2, and
       // the press climbs to Body.
       s.collider("Shell", {0, 0}, {2, 2}).setParent(body);
       s.probe(drawnAt(s.collider("Leaf", {0, 0}, {2, 2}), 0, 2));
     },
     "Body"},
    {"a later root is drawn over an earlier root's newer child",
     [](InputScene& s) {
       GameObject back = s.world_.create("Back");
       s.probe(s.collider("Front", {0, 0}, {2, 2}));
       GameObject late = s.collider("Late", {0, 0}, {2, 2});
       // Late is the newest object, but its root Back precedes Front, and root order decides
       // first.
       late.setParent(back);
       s.probe(late);
     },
     "Front"},
    {"the later object stays on top when the earlier one's body lands in a newer slot",
     [](InputScene& s) {
       GameObject first = s.collider("First", {0, 0}, {2, 2});
       s.probe(first);
       s.probe(s.collider("Second", {0, 0}, {2, 2}));
       GameObject spare = s.collider("Spare", {5, 5}, {1, 1});
       s.syncBodies();
       auto* c = first.getComponent<BoxCollider2D>();
       // First's body goes before Spare's, so Spare's slot is the one freed last when First's body
       // is built again.
       c->setEnabled(false);
       s.syncBodies();
       s.world_.destroyImmediate(spare);
       s.syncBodies();
       c->setEnabled(true);
     },
     "Second"},
    {"objects kept across loads are drawn after the scene's",
     [](InputScene& s) {
       GameObject kept = s.collider("Kept", {0, 0}, {2, 2});
       kept.dontDestroyOnLoad();
       s.probe(kept);
       s.probe(s.collider("Local", {0, 0}, {2, 2}));
     },
     "Kept"},
};

TEST(ColliderPickerTest, TheColliderDrawnOnTopTakesTheTap) {
  for (const PickCase& c : kPickCases) {
    InputScene s;
    c.build(s);
    // Builds the bodies of colliders the case added or re-enabled; without it the tap would find
    // none of them.
    s.syncBodies();
    s.tap({360, 640});
    EXPECT_EQ(s.input_.lastPressTarget().name(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace engine::testing
