/*
 * Moves `alp` by `adp` per second and reverses `adp` at either end.
 */
#include "game/framework/_BrinkAlp2.h"

void _BrinkAlp2::Start2() { SetAlpha(gameObject(), 0); }

void _BrinkAlp2::Update2() {
  alp += adp * deltaTime();
  SetAlpha(gameObject(), alp);
  // Testing the direction too keeps an overshoot from reversing `adp` again on the next frame.
  if ((alp >= MaxAlp && adp >= 1) || (alp <= 0 && adp <= -1)) adp = -adp;
}
