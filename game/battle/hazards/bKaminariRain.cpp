/*
 * Compares its height with the camera's each frame and, once lower, leaves a strike in its place
 * and destroys itself.
 */
#include "game/battle/hazards/bKaminariRain.h"

#include "game/battle/bWaza.h"

void bKaminariRain::Update2() {
  if (!camera2) return;
  Vec3 at = gameObject().position();
  if (at.y >= camera2.position().y) return;
  if (GameObject strike = Copy("Prefab/boxKaminari")) {
    strike.setPosition(at);
    if (auto* waza = strike.getComponent<bWaza>()) waza->Hajk(false);
  }
  gameObject().destroy();
}
