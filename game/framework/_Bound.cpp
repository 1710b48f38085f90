/*
 * Runs two jumps as a small state machine in `step`: 0 first jump, 1 landed, 2 second jump, 3
 * finished. The second jump starts in the update after the first landing, while Del ends the
 * object on its own timer whatever the step.
 */
#include "game/framework/_Bound.h"

#include "engine/core/random.h"

void _Bound::jump(int minUp, int maxUp) {
  bsps = gameObject().position();
  float x = static_cast<float>(random().rangeExclusive(-boundVal, boundVal));
  float y = static_cast<float>(random().rangeExclusive(minUp, maxUp));
  if (engine::Rigidbody2D* body = rbody.get()) {
    body->gravityScale = 1;
    body->addForce({x, y});
  }
}

void _Bound::Start() {
  rbody = gameObject().getComponent<engine::Rigidbody2D>();
  jump(boundVal, 2 * boundVal);
  invoke([this] { Del(); }, dedTime, "Del");
}

void _Bound::Update() {
  gameObject().setLocalRotation(0);
  engine::Rigidbody2D* body = rbody.get();
  if (step == 1) {
    // With `boundVal` 50 the upward force is drawn from 10 to 50, against 50 to 100 for the first
    // jump.
    jump(boundVal / 5, boundVal);
    step = 2;
  } else if (body && body->gravityScale != 1) {
    // Landed: what motion is left dies away.
    body->setVelocity(body->velocity() * 0.7f);
  } else if ((step == 0 || step == 2) && gameObject().position().y < bsps.y - 0.1f) {
    if (body) {
      body->gravityScale = 0;
      body->setVelocity({0, 0});
    }
    // Noted before the increment, so `_cb` runs with `step` already at 3.
    bool second = step == 2;
    ++step;
    if (second && _cb) _cb();
  }
}

void _Bound::Del() { gameObject().destroy(); }
