/*
 * Fills the detail panel of one insect by looking up its parts by name, and sells levels. `Fill`
 * is the main path: it finds the master row, writes the labels, walks the leaf slots, then shows
 * the sums of `PanelStats` and the two skill buttons. The small setters skip an object or
 * component that is not there, so a panel lacking a part is still filled as far as it goes. No
 * state is kept here: `Fill` reads the record it is given, while `BuyLevel` loads its own, so a
 * caller redraws from the insect it returns.
 */
#include "game/scenes/powerup/InsectDetail.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/data/DataError.h"
#include "game/data/Saturating.h"
#include "game/framework/_Button.h"

namespace InsectDetail {
namespace {

// The `kaiho` count at which a locked slot's bar is empty. The factor 0.125 in `Fill` is one
// eighth of it, so the two must change together.
constexpr int kKaihoStart = 8;

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

void setImage(GameObject g, const engine::Sprite& sprite) {
  if (auto* image = g ? g.getComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void setActive(GameObject g, bool active) {
  if (g) g.setActive(active);
}

// Returns before `LoadSprite`, so a missing icon costs no sprite load.
void tint(Base& owner, GameObject icon, const Look& look) {
  if (!icon) return;
  setImage(icon, owner.LoadSprite(look.sprite));
  Base::SetColor(icon, look.color, 1);
}

// Id 0 means the insect has no such skill and hides the button silently; any other id without a
// row hides it with a warning.
void fillSkill(Base& owner, GameObject button, const dDataBeetle& db, int id,
               const Options& options) {
  if (!button) return;
  const dDataBeetle::SkillInfo* skill = id != 0 ? db.GetSkill(id) : nullptr;
  button.setActive(skill != nullptr);
  if (!skill) {
    if (id != 0) engine::log().warning("InsectDetail >- no skill row " + std::to_string(id));
    return;
  }
  setImage(button.findChild("Image"), owner.LoadSprite("Sprites/waza/" + skill->IMG));
  const std::string id_text = std::to_string(skill->SKILL_ID);
  setText(button.findChild("Text"),
          Base::Lan(skill->NAME1, Base::Msg("SKILID" + id_text, skill->NAME)));
  if (!options.onSkill) return;
  if (auto* relay = button.getComponent<_Button>()) {
    relay->tObject = skill->SKILL_ID;
    // The row is copied into the handler because `skill` points into `db`, which may be gone by
    // the time of the tap: `pMain::CharClick` passes a local record.
    relay->_dOnClick = [onSkill = options.onSkill, row = *skill](const AnyValue&) { onSkill(row); };
  }
}

}  // namespace

Look SlotLook(int slotType) {
  if (slotType == 1) return {"Sprites/atack", "#F33FC7"};
  return {"Sprites/love", "#00DCFF"};
}

Look LeafLook(int leafType) {
  if (leafType != 0) return {"Sprites/atack", "#F33FC7"};
  return {"Sprites/love", "#00DCFF"};
}

const char* FightingIcon(std::string_view btlType) {
  switch (dDataBeetle::ic(btlType)) {
    case 1:
      return "Sprites/icnsord";
    case 2:
      return "Sprites/icnhart";
    case 3:
      return "Sprites/icnsild";
    default:
      return "Sprites/_a1";
  }
}

// Leaves add to life and attack only; `recv` stays the plain level stat.
Stats PanelStats(const dDataBeetle& db, const MyBugs& bug, const dDataBeetle::BugInfo& row) {
  Stats s;
  s.life = dDataBeetle::LevelStat(row.BASE_STMN, row.ADD_STMN, bug.lvl);
  s.attack = dDataBeetle::LevelStat(row.BASE_OFFE, row.ADD_OFFE, bug.lvl);
  s.recv = dDataBeetle::LevelStat(row.BASE_RECV, row.ADD_RECV, bug.lvl);
  dDataBeetle::LeafPower leaves = bug.Leaves(db, true);
  s.life += leaves.life;
  s.attack += leaves.attack;
  return s;
}

// Slots count from 0, and a leaf taken off has both fields set to 0. `idx` must therefore be
// nonzero, or slot 0 would match a leaf nobody wears.
const dDataBeetle::Leaf* WornLeaf(const dDataBeetle& db, int idx, int slot) {
  for (const dDataBeetle::Leaf& leaf : db.Leafs)
    if (leaf.mbIdx == idx && leaf.mbLeafIndex == slot) return &leaf;
  return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// an earlier child wins over a later direct child. The root's own name is not tested.
GameObject Find(GameObject root, std::string_view name) {
  if (!root) return {};
  for (const GameObject& child : root.children()) {
    if (child.name() == name) return child;
    if (GameObject deeper = Find(child, name)) return deeper;
  }
  return {};
}

void ShowLeaf(Base& owner, GameObject lff, const dDataBeetle::Leaf& leaf) {
  if (!lff) return;
  tint(owner, lff.findChild("typimg"), LeafLook(leaf.type));
  setText(lff.findChild("Text"), "+" + std::to_string(leaf.power));
}

Stats Fill(Base& owner, GameObject panel, const dDataBeetle& db, const MyBugs& bug,
           const Options& options) {
  const dDataBeetle::BugInfo* row = db.BugInf(bug.keyIMG);
  if (!row) {
    engine::log().warning("InsectDetail >- no master row " + bug.keyIMG);
    return {};
  }
  setImage(Find(panel, "pnlface"), owner.LoadSprite("Char/" + bug.keyIMG));
  setText(Find(panel, "pnlname"), Base::Lan(row->TYPE_NAME, row->TYPE_NAME_EN));
  setText(Find(panel, "pnllvl"), Base::Lan("レベル", "Lv.") + std::to_string(bug.lvl));
  std::string stars;
  // `RARE` is read as a number: 3 gives three stars, zero or less gives an empty label.
  for (int i = 0; i < dDataBeetle::ic(row->RARE); ++i) stars += "★";
  setText(Find(panel, "rrtxt"), stars);
  setImage(Find(panel, "zksicn"), owner.LoadSprite(FightingIcon(row->BTL_TYPE)));

  for (int s = 0; s < static_cast<int>(bug.Leafs.size()); ++s) {
    GameObject pup = Find(panel, "pup" + std::to_string(s + 1));
    if (!pup) continue;
    // Runs for locked slots too, before the slot's own parts are updated.
    if (options.onSlot) options.onSlot(pup, s);
    const dDataBeetle::LeafInfo& info = bug.Leafs[static_cast<size_t>(s)];
    GameObject leafObj = pup.findChild("leaf");
    // Hidden first, so a slot emptied since the last fill does not go on showing its old leaf.
    setActive(leafObj, false);
    setActive(pup.findChild("lock"), !info.op);
    GameObject frame = pup.findChild("nxtbar");
    setActive(frame, !info.op);
    if (info.op) {
      if (const dDataBeetle::Leaf* worn = WornLeaf(db, bug.idx, s)) {
        setActive(leafObj, true);
        ShowLeaf(owner, leafObj ? leafObj.findChild("lff") : GameObject{}, *worn);
      }
    } else if (GameObject bar = frame ? frame.findChild("bar") : GameObject{}) {
      // The bar grows as `kaiho` falls: 8 gives 0, 6 gives (8 - 6) * 0.125 = a quarter of the
      // frame's width, 0 the full width. The bar's height is kept.
      const float done = static_cast<float>(Saturating::Sub(kKaihoStart, info.kaiho)) * 0.125f;
      bar.setSize({frame.size().x * done, bar.size().y});
    }
    tint(owner, pup.findChild("tpicon"), SlotLook(info.type));
  }

  const Stats stats = PanelStats(db, bug, *row);
  setText(Find(panel, "pnllifeval"), std::to_string(stats.life));
  setText(Find(panel, "pnlatkval"), std::to_string(stats.attack));
  setText(Find(panel, "pnlrcvval"), std::to_string(stats.recv));
  setText(Find(panel, "pnllifevapls"), "+" + std::to_string(bug.bonusStmn));
  setText(Find(panel, "pnlatkvapls"), "+" + std::to_string(bug.bounsAtck));
  setText(Find(panel, "pnlrcvvapls"), "+" + std::to_string(bug.bounsRecv));

  fillSkill(owner, Find(panel, "waza1"), db, bug.SKILL_ID1, options);
  fillSkill(owner, Find(panel, "waza2"), db, bug.SKILL_ID2, options);
  return stats;
}

std::optional<Purchase> BuyLevel(Base& owner, int idx) {
  dDataBeetle db = dDataBeetle().MyLoad();
  engine::AudioSource* player = owner.audioSource.get();
  try {
    if (!db.BuyLevel(idx)) {
      if (player && owner.audBu) player->playOneShot(owner.audBu);
      return std::nullopt;
    }
  } catch (const DataError& e) {
    engine::log().error(std::string("LvlUpBtn >- ") + e.what());
    return std::nullopt;
  }
  if (player && owner.audCoin) player->playOneShot(owner.audCoin);
  const MyBugs* bought = db.GetMyBug(idx);
  if (!bought) return std::nullopt;
  // Both values are copied out, as `db` ends with this function.
  return Purchase{*bought, db.coin};
}

// The price depends on the insect's current level, so the label has to be written again after each
// purchase.
void ShowLevelPrice(GameObject panel, const MyBugs& bug, const dDataBeetle::BugInfo& row) {
  setText(Find(panel, "lvlupcin"), Base::Kanma(dDataBeetle::LevelPrice(row.RARE, bug.lvl)));
}

}  // namespace InsectDetail
