#include "game/framework/_BrinkAlpha.h"

void _BrinkAlpha::Start2() {
  alp = 0;
  adp = 0;
  SetAlpha(gameObject(), 0);
}

void _BrinkAlpha::OnStart() {
  alp = 0;
  adp = 1;
  SetAlpha(gameObject(), 0);
}

void _BrinkAlpha::Update2() {
  alp += adp * deltaTime() * 2;
  // Once faded out it rests at 0, rather than sinking without end.
  if (alp <= 0 && adp < 0) {
    alp = 0;
    adp = 0;
  }
  SetAlpha(gameObject(), alp);
  // Only a rising fade turns: an overshoot above 1 larger than the next step must not turn back.
  if (alp >= 1 && adp > 0) adp = -adp;
}
