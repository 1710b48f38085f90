#include "game/framework/_Hajikeru.h"

#include <algorithm>

#include "engine/core/random.h"

void _Hajikeru::Start2() {
  engine::Rigidbody2D* body = RigidBody.get();
  if (body) body->gravityScale = 0;
  float x = static_cast<float>(random().rangeExclusive(-pw, pw));
  float y =
      circle || !up ? static_cast<float>(random().rangeExclusive(-pw, pw)) : static_cast<float>(pw);
  Vec3 force{x, y, 0};
  if (body) body->addForce({force.x, force.y});
  // Shots that fly along a line face their way; loose ones keep their turn.
  if (circle || up) gameObject().setLocalRotation(Get角度({0, 0, 0}, force) + 90);
  invoke([this] { Del(); }, 0.6f, "Del");
  invoke([this] { Flg(); }, 0.4f, "Flg");
  sc = gameObject().localScale();
}

void _Hajikeru::Update2() {
  if (!f) return;
  // The factor stops at 0: past it the particle would show mirrored for its last frame.
  gameObject().setLocalScale(sc * std::max(scale, 0.0f));
  scale -= 6 * deltaTime();
}

void _Hajikeru::Del() { gameObject().destroy(); }

void _Hajikeru::Flg() { f = true; }
