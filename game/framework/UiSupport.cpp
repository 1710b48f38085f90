/*
 * Judges canvas objects by their centre alone: one 100 wide at x = -60 has its centre at -10 and
 * counts as outside, though part of it shows.
 */
#include "game/framework/UiSupport.h"

#include "engine/visual/scene_drawer.h"
#include "game/framework/Base.h"

bool InView(Base& b) {
  GameObject g = b.gameObject();
  if (!engine::SceneDrawer::underCanvas(g)) return b.ifCameraIn();
  engine::Rect r = engine::SceneDrawer::screenRect(g);
  engine::Rect screen{0, 0, static_cast<float>(engine::Camera::pixelWidth()),
                      static_cast<float>(engine::Camera::pixelHeight())};
  return screen.contains({r.x + r.w / 2, r.y + r.h / 2});
}
