/*
 * Runs a firework bomb according to its kind, tp. Start2 either sets a timer that raises bl or,
 * for a shell, throws the bombs and schedules its own removal. Update2 then spins, slows and
 * finally shrinks the flying kinds, while TimeUpdate makes kind 2 flicker and drops the sparks.
 * Start2 chooses by tp, so Shell and Spark set it right after copying.
 */
#include "game/battle/bWazaBomb.h"

#include <cmath>

#include "engine/core/random.h"

void bWazaBomb::Start2() {
  GameObject g = gameObject();
  auto flyFor = [this](float t) { invoke([this] { bl = true; }, t, "bl"); };
  auto tint = [this, g]() mutable {
    g.setLocalScale(g.localScale() * random().rangeFloat(0.8f, 1.7f));
    if (!colors.empty())
      SetColor(g, colors[random().rangeExclusive(0, static_cast<int>(colors.size()))], 1);
  };
  switch (tp) {
    case 0:
      flyFor(1);
      break;
    case 4:
      flyFor(0.3f);
      break;
    case 1:
      flyFor(0.5f);
      tint();
      break;
    case 5:
      flyFor(0.2f);
      tint();
      break;
    case 2:
      Shell(-1, 1.5f);
      break;
    case 3:
      Shell(4, 0.5f);
      break;
    default:
      break;
  }
}

// Eight bombs, the first straight up, each pushed out by the shell's size.
void bWazaBomb::Shell(int childKind, float life) {
  GameObject g = gameObject();
  Vec3 scale = g.localScale();
  for (int i = 0; i < kShellBombs; ++i) {
    // Sine for x and cosine for y make 0 point up and turn clockwise: i = 2 gives 90 degrees,
    // straight to the right.
    float theta = static_cast<float>(i) * 45 / engine::kDegreesPerRadian;
    GameObject b = Copy("Prefab/bombbs1");
    b.setPosition(g.position());
    b.setLocalScale(scale * 0.6666f);
    if (childKind >= 0)
      if (auto* bomb = b.getComponent<bWazaBomb>()) bomb->tp = childKind;
    if (auto* body = b.getComponent<engine::Rigidbody2D>())
      body->addForce(engine::Vec2{std::sin(theta), std::cos(theta)} * (scale.x * 10 * 166));
  }
  invoke([this] { gameObject().destroy(); }, life, "Destroy");
}

void bWazaBomb::Update2() {
  GameObject g = gameObject();
  if (tp != 2 && tp != 3) {
    g.setLocalRotation(g.localRotation() + 180 * deltaTime());
    if (auto* body = RigidBody.get()) body->setVelocity(body->velocity() * 0.9f);
  }
  if (bl) {
    Vec3 s = g.localScale();
    g.setLocalScale(s * 0.9f);
    // s is the size before this shrink, hence the repeated factor: 0.11 becomes 0.099 and the bomb
    // goes.
    if (s.x * 0.9f < 0.1f) g.destroy();
  }
}

void bWazaBomb::TimeUpdate() {
  GameObject g = gameObject();
  if (tp == 2) g.setLocalScale(g.localScale() * random().rangeFloat(0.9f, 1.1f));
  if (bl) return;
  float speed = RigidBody ? RigidBody->velocity().length() : 0;
  if (speed <= kSparkSpeed) return;
  // Sparks of kind 4 become kind 5, which drops none, so the chain ends there. Those of kind 0
  // keep their template's kind.
  if (tp == 0)
    Spark(-1);
  else if (tp == 4)
    Spark(5);
}

// A spark of half the bomb's size, dropped close behind it. (Scaling the bomb's position by the
// draw, as it once was, flung the sparks of a bomb far from the origin across the field.)
void bWazaBomb::Spark(int sparkKind) {
  GameObject g = gameObject();
  // At a scale of 0.5 the reach is 0.2 on each axis.
  float reach = kSparkSpread * g.localScale().x;
  Vec3 off{random().rangeFloat(-reach, reach), random().rangeFloat(-reach, reach), 0};
  GameObject s = Copy("Prefab/bombbs2");
  s.setLocalScale(g.localScale() * 0.5f);
  s.setPosition(g.position() + off);
  if (sparkKind >= 0)
    if (auto* bomb = s.getComponent<bWazaBomb>()) bomb->tp = sparkKind;
}
