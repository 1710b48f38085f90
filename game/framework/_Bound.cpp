#include "game/framework/_Bound.h"

#include "engine/core/random.h"
#include "game/framework/Body2D.h"

void _Bound::jump(int minUp, int maxUp) {
  bsps = gameObject().position();
  Body2D::SetGravityScale(rbody.get(), 1);
  Body2D::AddForce(rbody.get(), {static_cast<float>(random().rangeExclusive(-boundVal, boundVal)),
                                 static_cast<float>(random().rangeExclusive(minUp, maxUp))});
}

void _Bound::Start() {
  rbody = Body2D::Of(gameObject());
  jump(boundVal, 2 * boundVal);
  invoke([this] { Del(); }, dedTime, "Del");
}

void _Bound::Update() {
  gameObject().setLocalRotation(0);
  engine::Component* body = rbody.get();
  if (step == 1) {
    jump(boundVal / 5, boundVal);
    step = 2;
  } else if (Body2D::GravityScale(body) != 1) {
    // Landed: what motion is left dies away.
    Body2D::SetVelocity(body, Body2D::Velocity(body) * 0.7f);
  } else if ((step == 0 || step == 2) && gameObject().position().y < bsps.y - 0.1f) {
    Body2D::SetGravityScale(body, 0);
    Body2D::SetVelocity(body, {0, 0});
    bool second = step == 2;
    ++step;
    if (second && _cb) _cb();
  }
}

void _Bound::Del() { gameObject().destroy(); }
