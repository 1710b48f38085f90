/*
 * Slows a flung particle until a timer raises bl, then moves it by position toward trg.
 */
#include "game/battle/bWazaDrain.h"

#include <cmath>

void bWazaDrain::Start2() {
  invoke([this] { bl = true; }, 0.5f, "bl");
  invoke([this] { gameObject().destroy(); }, 1.1f, "Destroy");
}

void bWazaDrain::Update2() {
  engine::Rigidbody2D* body = RigidBody.get();
  if (body) body->setVelocity(body->velocity() * 0.9f);
  if (!bl || !trg) return;
  if (body) body->setVelocity({0, 0});
  GameObject g = gameObject();
  Vec3 at = g.position(), to = trg.position();
  Vec3 d{to.x - at.x, to.y - at.y, 0};
  float left = d.length(), step = kSpeed * deltaTime();
  // Landing exactly when the step covers the distance prevents overshoot and a division by zero.
  g.setPosition(left <= step ? Vec3{to.x, to.y, at.z} : at + d * (step / left));
}
