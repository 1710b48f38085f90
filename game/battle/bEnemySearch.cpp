#include "game/battle/bEnemySearch.h"

#include "game/battle/bEnemy.h"

void bEnemySearch::OnTriggerEnter2D(GameObject) {}
