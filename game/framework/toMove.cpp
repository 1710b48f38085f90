/*
 * A timer puts the object at `trg1` and then sets `trg`, which switches on the sliding in Update2;
 * reaching the goal sends it back to `trg1`.
 */
#include "game/framework/toMove.h"

void toMove::Start2() {
  AddTimerAction(
      [this] {
        gameObject().setPosition(trg1.position());
        trg = trg2;
      },
      0.5f);
}

void toMove::Update2() {
  if (!trg) return;
  GameObject g = gameObject();
  Vec3 p = g.position(), goal = trg.position();
  Vec3 d = goal - p;
  float distance = d.length(), stepLength = 5 * deltaTime();
  // Landing on the goal when it is within one step prevents overshooting and also a division by a
  // zero distance.
  p = distance <= stepLength ? goal : p + d * (stepLength / distance);
  g.setPosition(p);
  if ((goal - p).length() < 0.1f) g.setPosition(trg1.position());
}
