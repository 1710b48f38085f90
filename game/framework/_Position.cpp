/*
 * Copies the target's position each frame; the early return keeps a lost target from being read.
 */
#include "game/framework/_Position.h"

void _Position::Update() {
  if (!trg) {
    gameObject().destroy();
    return;
  }
  gameObject().setPosition(trg.position());
}
