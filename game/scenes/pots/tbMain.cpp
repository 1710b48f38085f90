/*
 * Runs the feeding screen on two working maps: kinoTbl counts the nuts left on the shelf and
 * setPnlTbl holds the kind in each filled slot. Drops move nuts between these maps only; the saved
 * record changes when EsaSetStart feeds the pot or TsuboLvlUp raises it. The statics cntHitsuyou
 * and TsuboIndex carry the tier and the chosen pot across scene loads, so changing tier or level
 * just reloads "Tsubo" and lets Start2 build everything again.
 */
#include "game/scenes/pots/tbMain.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/_DDDrag.h"
#include "game/framework/_DDDrop.h"
#include "game/scenes/pots/tbFeed.h"

int tbMain::cntHitsuyou = 1;
int tbMain::TsuboIndex = 0;

void tbMain::ResetStatics() {
  cntHitsuyou = 1;
  TsuboIndex = 0;
}

std::map<std::string, int> tbMain::textKeys(const std::map<int, int>& m) {
  std::map<std::string, int> out;
  for (const auto& [k, v] : m) out[std::to_string(k)] = v;
  return out;
}

// Reverses textKeys. Keys arrive in text order and a later one overwrites: "03" and "3" both give
// 3, and the value of "3" stays.
std::map<int, int> tbMain::wholeKeys(const std::map<std::string, int>& m) {
  std::map<int, int> out;
  for (const auto& [k, v] : m) {
    try {
      out[std::stoi(k)] = v;
    } catch (const std::exception&) {
      // a key that is no number names no slot or kind
    }
  }
  return out;
}

namespace {

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

void setActive(GameObject g, bool active) {
  if (g) g.setActive(active);
}

// A slot's nut picture; an image with no sprite would draw a white square, so an empty slot's
// picture goes clear.
void setSprite(GameObject g, const engine::Sprite& sprite) {
  if (auto* image = g ? g.getComponent<engine::Image>() : nullptr) {
    image->sprite = sprite;
    image->color.a = sprite.valid() ? 1.0f : 0.0f;
  }
}

const dDataBeetle::Tsubo* potAt(const dDataBeetle& db, int index) {
  if (index < 0 || index >= static_cast<int>(db.TsuboList.size())) return nullptr;
  return &db.TsuboList[static_cast<size_t>(index)];
}

}  // namespace

// Turns a missing child into an empty GameObject, which callers must test; setText, setActive and
// setSprite accept it and do nothing.
GameObject tbMain::find(std::initializer_list<std::string_view> names) {
  try {
    return GO(names);
  } catch (const MissingChildError&) {
    return {};
  }
}

void tbMain::play(const engine::ClipRef& clip) {
  if (auto* player = audioSource.get(); player && clip) player->playOneShot(clip);
}

// The same names serve two parents: 1 to 4 under DropArea are feeding slots, 1 to 8 under DragArea
// are the shelf's nut kinds.
std::string tbMain::slotName(int n) { return "kinomiw" + std::to_string(n); }

void tbMain::Start2() {
  const int c = cntHitsuyou;
  setText(find({"kosutxt"}), Msg("HTYOUKOSU", "Nuts per slot") + ":" + std::to_string(c));

  const dDataBeetle db = dDataBeetle().MyLoad();
  kinoTbl.clear();
  setPnlTbl.clear();
  // Kinomis has one entry per nut, so 2, 2, 5 becomes two of kind 2 and one of kind 5.
  for (int kind : db.Kinomis) kinoTbl[kind] += 1;
  KinomiSet();

  for (int i = 1; i <= 4; ++i) {
    auto* drop = [&]() -> _DDDrop* {
      GameObject slot = find({"DropArea", slotName(i)});
      return slot ? slot.getComponent<_DDDrop>() : nullptr;
    }();
    if (!drop) {
      engine::log().warning("tbMain >- no feeding slot " + std::to_string(i));
      continue;
    }
    // DropEv reads this number back to know which slot was hit.
    drop->tObject = i;
    drop->_DropCallBack = [this](GameObject gm, GameObject dropGm) { DropEv(gm, dropGm); };
  }

  const dDataBeetle::Tsubo* pot = potAt(db, TsuboIndex);
  if (!pot)
    engine::log().warning("tbMain >- no pot " + std::to_string(TsuboIndex) +
                          " in the record: nothing can be fed");
  // Without a pot the screen is laid out as for level 1; Feed and LevelUp both refuse the missing
  // index.
  const int lvl = pot ? pot->lvl : 1;
  setText(find({"tsulvl"}), "Lv." + std::to_string(lvl));
  if (GameObject badge = find({"tierBadge"})) {
    const bool known = c == 1 || c == 5 || c == 10 || c == 30;
    setSprite(badge, LoadSprite("Sprites/tsubo_tier" + std::to_string(known ? c : 1)));
  }
  const bool blocked = tbFeed::TierBlocked(c, lvl);
  setActive(find({"DropArea", "LvUpbtn"}), blocked);
  setActive(find({"DropArea", "EsaButton"}), !blocked);
  // The first label shows the coins owned, the second the price. A level 2 pot at tier 10, which
  // needs level 3, asks for 20000.
  if (blocked) {
    setText(find({"DropArea", "LvUpbtn", "contxt"}), Kanma(db.coin));
    setText(find({"LvUpVal"}), Kanma(tbFeed::LevelUpPrice(lvl)) + "\r\n" +
                                   Msg("CoinTKVal", "coins to level up the pot"));
  }

  if (db.tutrial == 2) {
    // The first feed of the tutorial is at the first tier.
    if (auto* button = [&]() -> engine::Button* {
          GameObject next = find({"tsuNextBtn"});
          return next ? next.getComponent<engine::Button>() : nullptr;
        }()) {
      button->onClick.clear();
      button->listeners.clear();
      button->interactable = false;
    }
    // The hand stays until DropEv sees all four slots filled, then the arrow on the feed button
    // replaces it.
    setActive(find({"ttrl", "hand"}), true);
  }
}

// Shows the shelf counts, with 0 for a kind that is not in the table, and tags each nut with its
// kind. DropEv depends on that tag, so this has to run before the first drag.
void tbMain::KinomiSet() {
  for (int k = 1; k <= 8; ++k) {
    GameObject well = find({"DragArea", slotName(k)});
    if (!well) continue;
    auto it = kinoTbl.find(k);
    setText(well.findChild("val"), std::to_string(it == kinoTbl.end() ? 0 : it->second));
    GameObject nut = well.findChild("kinom");
    if (auto* drag = nut ? nut.getComponent<_DDDrag>() : nullptr) drag->tObject = k;
  }
}

// Here gm is the feeding slot and DropGm the nut dragged onto it.
void tbMain::DropEv(GameObject gm, GameObject DropGm) {
  play(audPuni);
  auto* drop = gm ? gm.getComponent<_DDDrop>() : nullptr;
  if (!drop) {
    engine::log().warning("tbMain >- a drop on something that is no feeding slot");
    return;
  }
  const int i = drop->tObject.toInt();
  const int c = cntHitsuyou;
  GameObject slotImage = gm.findChild("kinom");

  // The old picture is cleared first because Drop empties the slot even when the new kind is too
  // scarce to fill it.
  if (setPnlTbl.contains(i)) setSprite(slotImage, engine::Sprite{});
  auto* drag = DropGm ? DropGm.getComponent<_DDDrag>() : nullptr;
  // KinomiSet tags nuts from 1 to 8, so 0 marks a dragged object without a drag component.
  const int k = drag ? drag->tObject.toInt() : 0;
  if (tbFeed::Drop(setPnlTbl, kinoTbl, i, k, c)) {
    if (auto* image = DropGm.getComponent<engine::Image>()) setSprite(slotImage, image->sprite);
    // The size is tested first, so the record is loaded only once four slots are filled.
    if (setPnlTbl.size() == 4 && dDataBeetle().MyLoad().tutrial == 2) {
      setActive(find({"ttrl", "hand"}), false);
      setActive(find({"EsaButton", "yaji"}), true);
    }
  }
  // Needed after a refused drop too, since the slot's former nuts may have returned to the shelf.
  KinomiSet();
}

// Reloading empties the slots, but no nuts are lost: the record still lists them until a feed is
// saved.
void tbMain::TsuboNext() {
  const dDataBeetle db = dDataBeetle().MyLoad();
  const dDataBeetle::Tsubo* pot = potAt(db, TsuboIndex);
  cntHitsuyou = tbFeed::NextTier(cntHitsuyou, pot ? pot->lvl : 1);
  play(audPuni);
  LoadScene("Tsubo");
}

// The level and coins change on a loaded copy, saved only on success. The reload then lets Start2
// choose again between the level-up and feed buttons.
void tbMain::TsuboLvlUp() {
  dDataBeetle db = dDataBeetle().MyLoad();
  if (!tbFeed::LevelUp(db, TsuboIndex)) {
    play(audBu);
    return;
  }
  db.MySave();
  play(audPuni);
  LoadScene("Tsubo");
}

void tbMain::EsaSetStart() {
  for (int i = 1; i <= 4; ++i)
    if (!setPnlTbl.contains(i)) {
      play(audBu);
      return;
    }
  dDataBeetle db = dDataBeetle().MyLoad();
  // Every outcome but Fed returns before MySave, so a refused feed leaves the stored record and
  // the filled slots as they were.
  switch (tbFeed::Feed(db, TsuboIndex, setPnlTbl, cntHitsuyou, random())) {
    case tbFeed::Outcome::Fed:
      break;
    case tbFeed::Outcome::EmptySlot:
      play(audBu);
      return;
    case tbFeed::Outcome::NoPot:
      engine::log().warning("tbMain >- no pot " + std::to_string(TsuboIndex) + " to feed");
      play(audBu);
      return;
    case tbFeed::Outcome::PotNotEmpty:
      engine::log().warning("tbMain >- pot " + std::to_string(TsuboIndex) +
                            " is not waiting for nuts");
      play(audBu);
      return;
    case tbFeed::Outcome::NoCandidate:
      engine::log().warning("tbMain >- no insect in the master table for this feed");
      play(audBu);
      return;
  }
  db.MySave();
  // Feed has already checked the index by the time this is reached, so it needs no second range
  // test.
  const dDataBeetle::Tsubo& pot = db.TsuboList[static_cast<size_t>(TsuboIndex)];
  engine::log().info("えさ >- " + pot.TYPE_ID + " Lv." + std::to_string(pot.INSECT_LVL));
  play(btnSound);
  BackScene();
}
