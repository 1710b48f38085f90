/*
 * Adds `_clrf` to the colour at each step and turns its sign round at the bounds.
 */
#include "game/framework/_Brink.h"

void _Brink::Update2() {
  tmt += deltaTime();
  if (!(tmt > tm)) return;
  float b = ColorAdd(gameObject(), _clrf).r;
  // `b` keeps the value from before this cap.
  if (b > 0.6f) ColorSet(gameObject(), {0.6f, 0.6f, 0.6f, 1});
  if ((b <= 0.5f && _clrf < 0) || (b >= 0.6f && _clrf > 0)) _clrf = -_clrf;
  tmt = 0;
}
