/*
 * Calls MoveKaihi on a bPlayer as it enters the trigger and again while it stays; only entry also
 * runs the optional callback.
 */
#include "game/battle/hazards/bTreeObj.h"

#include "game/battle/bPlayer.h"

void bTreeObj::OnTriggerEnter2D(GameObject other) {
  auto* fighter = other ? other.getComponent<bPlayer>() : nullptr;
  if (!fighter) return;
  fighter->MoveKaihi(gameObject());
  // Copied first: the callback may replace itself.
  if (wcTOBack call = _wcTOBack) call(gameObject());
}

void bTreeObj::OnTriggerStay2D(GameObject other) {
  if (auto* fighter = other ? other.getComponent<bPlayer>() : nullptr)
    fighter->MoveKaihi(gameObject());
}
