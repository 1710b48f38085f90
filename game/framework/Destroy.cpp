/*
 * Ends the object through Dest, called either by a timer set at start or by the per-frame view
 * check.
 */
#include "game/framework/Destroy.h"

#include "game/framework/UiSupport.h"

void Destroy::Start2() {
  if (!FrameOutDest) invoke([this] { Dest(); }, static_cast<float>(Time), "Dest");
}

void Destroy::Update2() {
  if (FrameOutDest && !InView(*this)) Dest();
}

void Destroy::Dest() { gameObject().destroy(); }
