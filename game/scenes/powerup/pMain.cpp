/*
 * Runs the power-up scene around one selected insect and a paged leaf inventory. `CharClick`
 * selects an insect and fills the detail panel through `InsectDetail`, which also ties the slots
 * and skill buttons back to this scene. `LeafPanel` draws the current page. Both load the record
 * afresh, so an action that changes it must save first and redraw afterwards, as `CharLefDel` does
 * before `CharReflesh`.
 */
#include "game/scenes/powerup/pMain.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/ButtonState.h"
#include "game/framework/_Button.h"
#include "game/scenes/powerup/InsectDetail.h"
#include "game/scenes/powerup/pLeafChar.h"
#include "game/scenes/powerup/pLeafPnl.h"

std::optional<dDataBeetle::MyBugs> pMain::mb;
std::optional<dDataBeetle::BugInfo> pMain::bi;

void pMain::ResetStatics() {
  mb.reset();
  bi.reset();
}

namespace {

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

void setActive(GameObject g, bool active) {
  if (g) g.setActive(active);
}

// A number the way the skill panel prints it: 1.5, 20.
std::string general(float v) {
  // Default stream formatting drops trailing zeros and keeps six significant digits;
  // `std::to_string` would print 1.500000.
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

// Turns the exception for a missing part into an empty object, which `setText` and `setActive`
// skip.
GameObject pMain::find(std::initializer_list<std::string_view> names) {
  try {
    return GO(names);
  } catch (const MissingChildError&) {
    return {};
  }
}

void pMain::playClick() {
  if (auto* player = audioSource.get(); player && audPuni) player->playOneShot(audPuni);
}

void pMain::showCoins(int coin) { setText(find({"Canvas", "CoinBar", "cointxt"}), Kanma(coin)); }

void pMain::Start2() {
  dDataBeetle db = dDataBeetle().MyLoad();
  showCoins(db.coin);
  if (mb) {
    CharClick(*mb);
  } else {
    // Loaded on its own (a script, a test): the first insect of the team, else the first owned.
    const dDataBeetle::MyBugs* first = nullptr;
    if (!db.TeamIDs.empty()) first = db.GetMyBug(db.TeamIDs.front());
    // Also reached when the team's first id names no owned insect.
    if (!first && !db.myBugs.empty()) first = &db.myBugs.front();
    if (first) {
      CharClick(*first);
    } else {
      engine::log().warning("pMain >- no insect to show");
      setActive(find({"Canvas", "Detail", "newPanel"}), false);
    }
  }

  // The cards must be collected before `LeafPanel`, which can fill only those in `pnlChild`.
  pnlChild = GetMyChildOnly(find({"Canvas", "Inventory", "leafpnl"}));
  LeafPanel();

  GameObject del = find({"Canvas", "Detail", "newPanel", "delBtn"});
  setActive(del, true);
  if (auto* relay = del ? del.getComponent<_Button>() : nullptr)
    relay->_dOnClick = [this](const AnyValue& obj) { CharLefDel(obj); };

  // Saving step 2 keeps this block from running on the next visit. The write uses the record
  // loaded at the top, which is sound only while nothing called in between saves; such a change
  // would be overwritten here.
  if (db.tutrial == 1) {
    setActive(find({"Canvas", "ttrl", "hand"}), true);
    for (const char* name : {"tmbtn", "tmbtn1", "tmbtn2", "tmbtn3"})
      if (GameObject button = GO(name))
        for (engine::Component* c : button.components())
          if (dynamic_cast<_Button*>(c) || dynamic_cast<engine::Button*>(c)) c->setEnabled(false);
    db.tutrial = 2;
    db.MySave();
  }
}

void pMain::CharClick(const dDataBeetle::MyBugs& myBug) {
  cliMyBug = myBug;
  selMyb = myBug;
  dDataBeetle db = dDataBeetle().MyLoad();
  const dDataBeetle::BugInfo* row = db.BugInf(myBug.keyIMG);
  if (!row) {
    engine::log().warning("pMain >- no master row " + myBug.keyIMG);
    return;
  }
  selBi = *row;
  GameObject panel = find({"Canvas", "Detail", "newPanel"});
  setActive(panel, true);
  InsectDetail::Options options;
  engine::Ref<pMain> self(this);
  // `myBug` may be captured by reference because `Fill` calls `onSlot` only while it runs.
  options.onSlot = [self, &myBug](GameObject pup, int slot) {
    auto* leafChar = pup.getComponent<pLeafChar>();
    if (!leafChar) return;
    leafChar->myBug = myBug;
    leafChar->leafInfo = myBug.Leafs[static_cast<size_t>(slot)];
    leafChar->LeafIndex = slot;
    leafChar->main = self;
  };
  // This handler outlives the call, kept by the skill buttons, so it holds a `Ref` and tests it at
  // the tap.
  options.onSkill = [self](const dDataBeetle::SkillInfo& skill) {
    if (pMain* scene = self.get()) scene->WazaClick(skill);
  };
  InsectDetail::Fill(*this, panel, db, myBug, options);
}

void pMain::CharReflesh() {
  // The stored insect is reused, not reloaded. That is enough for leaf changes, since `Fill` finds
  // worn leaves in the fresh record by the insect's `idx`. The argument is a copy because
  // `CharClick` assigns to `cliMyBug`.
  if (cliMyBug) CharClick(dDataBeetle::MyBugs(*cliMyBug));
  LeafPanel();
  dDataBeetle db = dDataBeetle().MyLoad();
  // `Start2` has normally moved step 1 to 2 by now; the first redraw swaps the hand for the arrow
  // at the back button.
  if (db.tutrial == 1 || db.tutrial == 2) {
    setActive(find({"Canvas", "ttrl", "hand"}), false);
    setActive(find({"Canvas", "backbtn", "yaji"}), true);
  }
}

void pMain::LeafPanel() {
  for (GameObject& card : pnlChild) setActive(card, false);
  dDataBeetle db = dDataBeetle().MyLoad();
  const int count = static_cast<int>(db.Leafs.size());
  // Pages count from 0: 30 leaves give 29 / 15 = 1, so two pages, and 31 give 30 / 15 = 2, so
  // three. An empty inventory still has page 0 and reads "1 / 1".
  const int lastPage = count > 0 ? (count - 1) / kPageSize : 0;
  // Paging wraps here, past the end to the first page and below 0 to the last. A page lost because
  // the inventory shrank also leads back to the first.
  if (pgIdx > lastPage) pgIdx = 0;
  if (pgIdx < 0) pgIdx = lastPage;
  // Strongest first. The stable sort keeps equal leaves in record order, so cards do not change
  // places between redraws. Only this local copy is sorted; it is not saved.
  std::stable_sort(db.Leafs.begin(), db.Leafs.end(),
                   [](const auto& a, const auto& b) { return a.power > b.power; });
  setText(find({"Canvas", "Inventory", "pgtxt"}),
          std::to_string(pgIdx + 1) + " / " + std::to_string(lastPage + 1));

  // Stops at the last leaf: with 31 leaves, page 2 shows index 30 alone, and the other cards stay
  // hidden from the first loop.
  for (int i = 0; i < kPageSize && pgIdx * kPageSize + i < count; ++i) {
    if (i >= static_cast<int>(pnlChild.size())) break;
    GameObject card = pnlChild[static_cast<size_t>(i)];
    const dDataBeetle::Leaf& leaf = db.Leafs[static_cast<size_t>(pgIdx * kPageSize + i)];
    setActive(card, true);
    InsectDetail::ShowLeaf(*this, card.findChild("lff"), leaf);
    // `pLeafChar::LeafDrop` reads the leaf from here when the card is dropped.
    if (auto* holder = card.getComponent<pLeafPnl>()) holder->dLeaf = leaf;
    GameObject face = card.findChild("facelbl");
    setActive(face, false);
    // A `mbIdx` of 0 means nobody wears the leaf; a wearer no longer in the record also leaves the
    // face hidden.
    const dDataBeetle::MyBugs* wearer = leaf.mbIdx != 0 ? db.GetMyBug(leaf.mbIdx) : nullptr;
    if (!wearer || !face) continue;
    setActive(face, true);
    const bool inTeam =
        std::find(db.TeamIDs.begin(), db.TeamIDs.end(), wearer->idx) != db.TeamIDs.end();
    SetColor(face, inTeam ? "#F66AF1" : "#FFFFFF", 1);
    if (GameObject picture = face.findChild("face"))
      if (auto* image = picture.getComponent<engine::Image>())
        image->sprite = LoadSprite("Char/" + wearer->keyIMG);
  }
}

void pMain::CharPageN() {
  // May step outside the range; `LeafPanel` wraps it, so with three pages 2 becomes 3 and then 0.
  ++pgIdx;
  LeafPanel();
}

void pMain::CharPageB() {
  --pgIdx;
  LeafPanel();
}

void pMain::SearchTypeSe(int i) {
  serchType = i;
  LeafPanel();
}

// Takes every leaf off the selected insect; the leaves stay in the inventory.
void pMain::CharLefDel(const AnyValue&) {
  if (!cliMyBug) return;
  dDataBeetle db = dDataBeetle().MyLoad();
  for (dDataBeetle::Leaf& leaf : db.Leafs)
    if (leaf.mbIdx == cliMyBug->idx) leaf.mbIdx = leaf.mbLeafIndex = 0;
  db.MySave();
  CharReflesh();
}

// Acts as a toggle: a tap while the panel is open closes it, even from the other skill's button.
void pMain::WazaClick(const dDataBeetle::SkillInfo& skill) {
  GameObject panel = find({"Canvas", "Detail", "newPanel", "wazapanel"});
  if (!panel) return;
  if (panel.activeSelf()) {
    panel.setActive(false);
    return;
  }
  panel.setActive(true);
  const std::string id = std::to_string(skill.SKILL_ID);
  setText(panel.findChild("ttl"), Lan(skill.NAME1, Msg("SKILID" + id, skill.NAME)));
  setText(panel.findChild("dtl"), Msg("SKDTLL" + id, ""));
  std::string line;
  // `ATK` and `UPATK` share a label, and zero values are left out: with only `LFTIME` at 1.5 the
  // line is the WPN3 label, ":1.5" and a space.
  const std::pair<const char*, float> parts[] = {{"WPN1", skill.ATK},
                                                 {"WPN1", skill.UPATK},
                                                 {"WPN2", skill.UPDMG},
                                                 {"WPN3", skill.LFTIME},
                                                 {"WPN4", skill.RFTIME}};
  for (const auto& [label, value] : parts)
    if (value != 0) line += Msg(label, label) + ":" + general(value) + " ";
  if (GameObject prm = panel.findChild("prmdtl")) setText(prm.findChild("com1"), line);
}

void pMain::LelUpPnlOpen() {
  setActive(find({"Canvas", "lvluppnl"}), true);
  playClick();
  if (selMyb && selBi) InsectDetail::ShowLevelPrice(find({"Canvas", "lvluppnl"}), *selMyb, *selBi);
}

void pMain::LelUpPnlClose() {
  setActive(find({"Canvas", "lvluppnl"}), false);
  playClick();
}

void pMain::LvlUpBtn() {
  if (!selMyb || !selBi) return;
  auto bought = InsectDetail::BuyLevel(*this, selMyb->idx);
  if (!bought) return;
  showCoins(bought->coin);
  // Must precede `LelUpPnlOpen`, which prices the next level from the `selMyb` set here.
  CharClick(bought->bug);
  LelUpPnlOpen();
}

void pMain::BackBtn() { BackSceneOr("map"); }
