// Which collider a tap reaches when several lie under the pointer.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/physics_components.h"
#include "engine/runtime/sandbox_components.h"
#include "engine/visual/visual_components.h"
#include "tests/engine/runtime/runtime_fixture.h"

namespace engine::testing {
namespace {

class ColliderPickTest : public HostFixture {
 protected:
  // The camera is left at the place it is created, so the middle of the 720 by 1280 screen, (360,
  // 640), looks at the world origin where the discs lie.
  EngineHost& startWithCamera() {
    EngineHost& host = start();
    GameObject cam = host.world().create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>()->orthographicSize = 5;
    return host;
  }
  // A tappable disc at the world origin drawn at (layer, order).
  GameObject disc(const char* name, int layer, int order) {
    // The sprite only supplies the drawing rank; the collider of radius 1 is what the pointer
    // hits. Discs made here lie exactly on one another, so position cannot decide between them.
    GameObject g = object(name, {0, 0});
    auto* sr = g.addComponent<SpriteRenderer>();
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    g.addComponent<CircleCollider2D>()->radius = 1;
    g.addComponent<ClickCounter>();
    return g;
  }
  std::string tapCentre(EngineHost& host) {
    // Press and release are both handed over before the single frame runs, and the click target is
    // read after it.
    host.input().pointerDown({360, 640});
    host.input().pointerUp({360, 640});
    host.runFrame();
    return host.input().lastClickTarget().name();
  }
};

TEST_F(ColliderPickTest, TheColliderWhoseSpriteDrawsOnTopTakesTheTap) {
  struct Case {
    const char* name;
    int olderLayer, olderOrder, newerLayer, newerOrder;
    const char* expected;
  };
  const Case cases[] = {
      {"higher order wins though older", 0, 5, 0, 1, "older"},
      {"higher layer beats a higher order", 1, 0, 0, 9, "older"},
      {"equal ranks: the newer one is on top", 0, 2, 0, 2, "newer"},
      {"the newer one drawn above", 0, 0, 0, 3, "newer"},
  };
  // Each case starts a new host, so discs of the case before cannot take the tap. The layer is
  // compared first: layer 1 with order 0 beats layer 0 with order 9. Age decides only when both
  // are equal.
  for (const Case& c : cases) {
    EngineHost& host = startWithCamera();
    disc("older", c.olderLayer, c.olderOrder);
    disc("newer", c.newerLayer, c.newerOrder);
    host.runFrame();
    EXPECT_EQ(tapCentre(host), c.expected) << c.name;
  }
}

TEST_F(ColliderPickTest, AColliderMadeThisFrameCanBeTappedAtOnce) {
  EngineHost& host = startWithCamera();
  host.runFrame();
  // Made after the last frame, so the frame inside tapCentre is the first one this disc lives
  // through; its collider must be ready for picking by then.
  GameObject fresh = disc("fresh", 0, 0);
  EXPECT_EQ(tapCentre(host), "fresh");
  EXPECT_EQ(fresh.getComponent<ClickCounter>()->clicks, 1);
}

}  // namespace
}  // namespace engine::testing
