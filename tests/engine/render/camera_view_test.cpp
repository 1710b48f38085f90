/*
 * Pins the mapping between world units, the 720 x 1280 screen and the 0 to 1 viewport, for a
 * default and a moved camera. World and viewport y grow upwards while screen y grows downwards,
 * and the camera's size is half the height of its view. The screen cases are checked in both
 * directions, so the two conversions must stay inverses.
 */
#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraViewTest, WorldToScreenPutsTheCameraAtTheCentreWithYDown) {
  struct Case {
    const char* name;
    CameraView camera;
    Vec2 world, screen;
  };
  CameraView moved;
  moved.x = 3;
  moved.y = -2;
  // Half height 10 gives 1280 / 20 = 64 px per unit, so (4, 0), one right of and two above the
  // camera, lands at (360 + 64, 640 - 128).
  moved.size = 10;
  for (const Case& c :
       {Case{"origin", {}, {0, 0}, {360, 640}}, Case{"one up one right", {}, {1, 1}, {488, 512}},
        Case{"top of the view", {}, {0, 5}, {360, 0}},
        Case{"bottom-left corner", {}, {-2.8125f, -5}, {0, 1280}},
        Case{"moved camera centre", moved, {3, -2}, {360, 640}},
        Case{"moved camera, 64 px per unit", moved, {4, 0}, {424, 512}}}) {
    Vec2 s = c.camera.worldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.name;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.name;
    Vec2 w = c.camera.screenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.name;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.name;
  }
}

TEST(CameraViewTest, ViewportCornersAreTheViewCorners) {
  CameraView camera;
  camera.x = 1;
  camera.y = 2;
  camera.size = 8;
  Vec2 leftBottom = camera.viewportToWorld({0, 0});
  Vec2 rightTop = camera.viewportToWorld({1, 1});
  EXPECT_FLOAT_EQ(leftBottom.x, 1 - 4.5f);  // half width = 8 * 720 / 1280
  EXPECT_FLOAT_EQ(leftBottom.y, 2 - 8);
  EXPECT_FLOAT_EQ(rightTop.x, 1 + 4.5f);
  EXPECT_FLOAT_EQ(rightTop.y, 2 + 8);
  Vec2 v = camera.worldToViewport({1, 2});
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  EXPECT_FLOAT_EQ(v.y, 0.5f);
  Vec2 s = CameraView::viewportToScreen({0, 1});
  EXPECT_FLOAT_EQ(s.x, 0);
  EXPECT_FLOAT_EQ(s.y, 0);
}

}  // namespace
}  // namespace engine
