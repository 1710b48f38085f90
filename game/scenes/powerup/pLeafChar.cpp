/*
 * Puts a dropped leaf into this slot and passes taps on to a chooser. `Start2` hooks `LeafDrop` to
 * the drop target; a drop is checked against the slot's type, then against a freshly loaded
 * record, saved, and shown by having the scene redraw. `myBug`, `leafInfo` and `LeafIndex` must be
 * set before a drop, which `pMain::CharClick` does on each fill.
 */
#include "game/scenes/powerup/pLeafChar.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/framework/_DDDrop.h"
#include "game/scenes/powerup/pLeafPnl.h"
#include "game/scenes/powerup/pMain.h"

// The callback holds a `Ref` and tests it, so a drop arriving after this component is gone does
// nothing.
void pLeafChar::Start2() {
  if (auto* target = gameObject().getComponent<_DDDrop>()) {
    engine::Ref<pLeafChar> self(this);
    target->_DropCallBack = [self](GameObject, GameObject dropped) {
      if (pLeafChar* slot = self.get()) slot->LeafDrop(dropped);
    };
  }
}

// The lock is read from the displayed object, which `InsectDetail::Fill` switches; a slot without
// a "lock" child counts as open.
bool pLeafChar::locked() {
  GameObject lock = gameObject().findChild("lock");
  return lock && lock.activeSelf();
}

void pLeafChar::LeafClick() {
  if (locked()) {
    engine::log().info("Lock中のため無効");
    return;
  }
  GameObject host = GO("Main");
  for (engine::Component* c : host ? host.components() : std::vector<engine::Component*>{})
    if (auto* chooser = dynamic_cast<LeafSlotChooser*>(c)) {
      chooser->LeafOpen(this, LeafIndex);
      return;
    }
}

void pLeafChar::LeafDrop(GameObject dropgm) {
  if (locked()) {
    engine::log().info("Lock中のため無効");
    return;
  }
  auto* card = dropgm ? dropgm.getComponent<pLeafPnl>() : nullptr;
  if (!card || !card->dLeaf) return;
  const dDataBeetle::Leaf dropped = *card->dLeaf;
  const bool fits = dropped.type == leafInfo.type;
  engine::log().info(dropgm.name());
  engine::log().info("虫ID >- " + std::to_string(myBug.idx));
  engine::log().info("設定リーフID >- " + std::to_string(dropped.lid));
  engine::log().info(std::string("リーフタイプ適合 >- ") + (fits ? "True" : "False"));
  if (!fits) return;

  dDataBeetle db = dDataBeetle().MyLoad();
  // A card left over from before another save may name a leaf or an insect the record no
  // longer has: emptying the slot for it would lose the leaf that sits there.
  auto it = std::find_if(db.Leafs.begin(), db.Leafs.end(),
                         [&](const dDataBeetle::Leaf& l) { return l.lid == dropped.lid; });
  if (it == db.Leafs.end() || !db.GetMyBug(myBug.idx)) {
    engine::log().warning("pLeafChar >- leaf " + std::to_string(dropped.lid) + " or insect " +
                          std::to_string(myBug.idx) + " is not in the saved record");
    return;
  }
  // The old occupant must be cleared before the new leaf is set; afterwards the dropped leaf would
  // match the same test and be cleared too.
  for (dDataBeetle::Leaf& leaf : db.Leafs)
    if (leaf.mbIdx == myBug.idx && leaf.mbLeafIndex == LeafIndex) leaf.mbIdx = leaf.mbLeafIndex = 0;
  // A leaf worn elsewhere simply moves, since it has a single wearer field.
  it->mbIdx = myBug.idx;
  it->mbLeafIndex = LeafIndex;
  db.MySave();

  pMain* scene = main.get();
  if (!scene)
    if (GameObject host = GO("Main")) scene = host.getComponent<pMain>();
  // Comes after `MySave` because `CharReflesh` loads the record again.
  if (scene) scene->CharReflesh();
}
