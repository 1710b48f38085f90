/*
 * Sets alpha to 0 once, when Base's start-up calls Start2.
 */
#include "game/framework/AlphaZero.h"

void AlphaZero::Start2() {
  if (All)
    SetAlphaAll(gameObject(), 0);
  else
    SetAlpha(gameObject(), 0);
}
