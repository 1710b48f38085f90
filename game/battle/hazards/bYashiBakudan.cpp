/*
 * On its first collision with a bPlayer, replaces the coconut with a blast that is given its own
 * attack and push.
 */
#include "game/battle/hazards/bYashiBakudan.h"

#include "game/battle/bPlayer.h"
#include "game/battle/bWaza.h"

void bYashiBakudan::OnCollisionEnter2D(GameObject other) {
  if (burst_ || !other || !other.getComponent<bPlayer>()) return;
  burst_ = true;
  SoundOn("Cannon01-1");
  if (GameObject blast = Copy("Prefab/bakuha")) {
    blast.setLocalScale({kBlastScale, kBlastScale, 0});
    Setレイヤー(blast, other.layer());
    if (auto* waza = blast.getComponent<bWaza>()) {
      waza->attack = kAttack;
      waza->ImpuleMagnitude(kPush);
    }
    blast.setPosition(gameObject().position());
  }
  // The coconut goes even when the blast could not be copied.
  gameObject().destroy();
}
