/*
 * Hides by scale as well as transparency: Set restores the scale, and Update2 lowers `alf` until
 * it drops below 0.
 */
#include "game/framework/OneFlash.h"

void OneFlash::Start2() {
  SetAlpha(gameObject(), 0);
  // Must be saved before `z` overwrites the scale, because Set restores it from `v`.
  v = gameObject().localScale();
  gameObject().setLocalScale(z);
}

void OneFlash::Update2() {
  SetAlpha(gameObject(), alf);
  alf -= deltaTime();
  if (alf < 0) gameObject().setLocalScale(z);
}

void OneFlash::Set(float a) {
  alf = a;
  gameObject().setLocalScale(v);
}
