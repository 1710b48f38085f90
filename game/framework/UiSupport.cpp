#include "game/framework/UiSupport.h"

#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/core/random.h"
#include "engine/visual/scene_drawer.h"
#include "game/framework/Base.h"

float FrameTime() {
  engine::Context* c = engine::Context::current();
  return (c && c->time) ? c->time->deltaTime() : 0.0f;
}

int RandomBelow(int low, int high) {
  engine::Context* c = engine::Context::current();
  return (c && c->random) ? c->random->rangeExclusive(low, high) : low;
}

float RandomDecimal(float low, float high) {
  engine::Context* c = engine::Context::current();
  return (c && c->random) ? c->random->rangeFloat(low, high) : low;
}

bool InView(Base& b) {
  GameObject g = b.gameObject();
  if (!engine::SceneDrawer::underCanvas(g)) return b.ifCameraIn();
  engine::Rect r = engine::SceneDrawer::screenRect(g);
  engine::Rect screen{0, 0, static_cast<float>(engine::Camera::pixelWidth()),
                      static_cast<float>(engine::Camera::pixelHeight())};
  return screen.contains({r.x + r.w / 2, r.y + r.h / 2});
}
