/*
 * Wakes the parent bEnemy when an object whose name starts with "player" enters.
 */
#include "game/battle/bEnemySearch.h"

#include "game/battle/bEnemy.h"

void bEnemySearch::OnTriggerEnter2D(GameObject other) {
  if (other.name().rfind("player", 0) != 0) return;
  if (auto* enemy = gameObject().parent().getComponent<bEnemy>()) enemy->OnSubTriggerEnter2D(other);
}
