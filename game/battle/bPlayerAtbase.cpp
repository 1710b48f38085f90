#include "game/battle/bPlayerAtbase.h"

#include "game/battle/bPlayer.h"

namespace {
// The fighter the hitbox belongs to: the parent of its parent "img".
bPlayer* fighterOf(GameObject hitbox) { return hitbox.parent().parent().getComponent<bPlayer>(); }
}  // namespace

void bPlayerAtbase::Start2() {
  Vec3 p = gameObject().localPosition();
  lp = {p.x, p.y};
}

// Physics never moves the hitbox away from the front of the sprite.
void bPlayerAtbase::Update2() { gameObject().setLocalPosition({lp.x, lp.y, 0}); }

void bPlayerAtbase::OnTriggerEnter2D(GameObject other) {
  if (bPlayer* fighter = fighterOf(gameObject())) fighter->Attack(other);
}

void bPlayerAtbase::OnCollisionEnter2D(GameObject other) {
  if (bPlayer* fighter = fighterOf(gameObject())) fighter->Attack(other);
}
