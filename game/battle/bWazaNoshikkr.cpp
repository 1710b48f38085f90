/*
 * Waits for its timer, then replaces itself with a blast that takes over its layer, position and
 * attack.
 */
#include "game/battle/bWazaNoshikkr.h"

#include "game/battle/bWaza.h"

void bWazaNoshikkr::Start2() {
  invoke([this] { Drop(); }, kDropTime, "Drop");
}

void bWazaNoshikkr::Drop() {
  GameObject g = gameObject();
  SoundOn("Cannon01-1");
  GameObject blast = Copy("Prefab/bakuha");
  Setレイヤー(blast, g.layer());
  blast.setPosition(g.position());
  if (auto* w = blast.getComponent<bWaza>()) w->attack = attack;
  g.destroy();
}
