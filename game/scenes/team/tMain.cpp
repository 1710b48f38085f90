#include "game/scenes/team/tMain.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/visual/scene_drawer.h"
#include "game/battle/bWazaPup2.h"
#include "game/data/DataError.h"
#include "game/data/NumberText.h"
#include "game/data/Saturating.h"
#include "game/framework/OneFlash.h"
#include "game/scenes/powerup/InsectDetail.h"
#include "game/scenes/team/tCharPnl.h"
#include "game/scenes/team/tTeamPnl.h"

namespace {
void setText(GameObject g, const std::string& text) {
  if (auto* label = g.getComponent<engine::Text>()) label->text = text;
}
}  // namespace

void tMain::Start2() {
  main = this;
  FillScreen("bsbase");
  AddTimerAction([this] { TeamPanel(); }, 0.01f);
  GO({"RightTop", "Chars", "CHarPnll2", "ChpnCon", "ccpnl"}).setActive(false);
  GO({"RightTop", "Chars", "ppuppnl"}).setActive(false);
  dDataBeetle db = dDataBeetle().MyLoad();
  if (db.teamttl == 0) {
    click();
    GO({"Canvas", "RightTop", "ttlpnl"}).setActive(true);
    db.teamttl = 1;
    db.MySave();
  }
}

void tMain::click() {
  if (auto* player = audioSource.get(); player && audPuni) player->playOneShot(audPuni);
}

bool tMain::InTeam(const dDataBeetle& db, int idx) {
  return std::find(db.TeamIDs.begin(), db.TeamIDs.end(), idx) != db.TeamIDs.end();
}

std::vector<dDataBeetle::MyBugs> tMain::Sorted(const dDataBeetle& db, int serchType,
                                               bool teamFirst) {
  std::vector<dDataBeetle::MyBugs> list = db.myBugs;
  if (serchType >= 0 && serchType <= 4) {
    auto key = [&db, serchType](const dDataBeetle::MyBugs& b) {
      const dDataBeetle::BugInfo* row = db.BugInf(b.keyIMG);
      return row ? tCharPnl::KeyValue(b, *row, serchType) : 0;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&key](const auto& a, const auto& b) { return key(a) > key(b); });
  }
  if (teamFirst)
    std::stable_partition(list.begin(), list.end(),
                          [&db](const auto& b) { return InTeam(db, b.idx); });
  return list;
}

void tMain::TeamPanel() {
  GO({"RightTop", "Teams"}).setActive(true);
  GO({"RightTop", "Chars"}).setActive(false);
  click();
  dDataBeetle db = dDataBeetle().MyLoad();
  GameObject listSlots = GO({"RightTop", "Chars", "tmTeam"});
  for (size_t k = 1; k <= db.TeamIDs.size(); ++k) {
    const dDataBeetle::MyBugs* bug = db.GetMyBug(db.TeamIDs[k - 1]);
    if (!bug || db.TeamIDs[k - 1] == 0) continue;
    const dDataBeetle::BugInfo* row = db.BugInf(bug->keyIMG);
    if (!row) {
      engine::log().info("team slot " + std::to_string(k) + ": no master row >- " + bug->keyIMG);
      continue;
    }
    std::string name = "tmc" + std::to_string(k);
    if (auto* slot = GO(name).getComponent<tTeamPnl>()) slot->Set(*bug, *row);
    // The list keeps a row of the same slots above it, where cards are dropped.
    if (GameObject small = listSlots.findChild(name))
      if (auto* slot = small.getComponent<tTeamPnl>()) slot->Set(*bug, *row);
  }
}

Vec3 tMain::CardPlace(int i) {
  float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCardStepX;
  float y = -kCardStepY / 2 - static_cast<float>(i / kColumns) * kCardStepY;
  return {x, y, 0};
}

void tMain::CharPage(const std::optional<dDataBeetle::MyBugs>& myb) {
  GO({"RightTop", "Chars", "ppuppnl"}).setActive(false);
  GO({"RightTop", "Chars", "LeafArl"}).setActive(false);
  GO({"RightTop", "Teams"}).setActive(false);
  GO({"RightTop", "Chars"}).setActive(true);
  setText(GO({"RightTop", "Chars", "SubTTl"}),
          myb ? Msg("_C262257", "Choose an insect to swap in") : Msg("_C262258", "Your insects"));
  TeamMyBug = myb;
  click();

  dDataBeetle db = dDataBeetle().MyLoad();
  std::vector<dDataBeetle::MyBugs> list = Sorted(db, serchType, true);
  GameObject content = GO({"RightTop", "Chars", "CharScrl", "CharCcon"});
  DeleteChild(content);
  int shown = 0;
  for (const dDataBeetle::MyBugs& bug : list) {
    const dDataBeetle::BugInfo* row = db.BugInf(bug.keyIMG);
    if (!row) {
      engine::log().info("insect list: no master row >- " + bug.keyIMG);
      continue;
    }
    GameObject card = Copy("Prefab/tmchar2", content);
    card.setLocalPosition(CardPlace(shown++));
    auto* pnl = card.getComponent<tCharPnl>();
    if (!pnl) continue;
    pnl->Set(bug, *row, serchType);
    if (InTeam(db, bug.idx)) SetColor(card, "#0000FF", 1);
    if (myb && bug.idx == myb->idx) {
      SetColor(card, "#FF0000", 1);
      AddTimerAction(
          [ref = engine::Ref<tCharPnl>(pnl)] {
            if (auto* p = ref.get()) p->OnClick();
          },
          0.1f);
    }
  }
  bgList = std::move(list);
}

void tMain::SearchTypeSe(int i) {
  serchType = i;
  CharPage(TeamMyBug);
}

void tMain::CharPageN() {
  ++pgIdx;
  CharPage(std::nullopt);
}

void tMain::CharPageB() {
  --pgIdx;
  CharPage(std::nullopt);
}

void tMain::CharClick(const dDataBeetle::MyBugs& myBug) {
  click();
  GameObject ccpnl = GO({"RightTop", "Chars", "CHarPnll2", "ChpnCon", "ccpnl"});
  ccpnl.setActive(true);
  dDataBeetle db = dDataBeetle().MyLoad();
  const dDataBeetle::BugInfo* row = db.BugInf(myBug.keyIMG);
  if (row)
    if (auto* pnl = GO(ccpnl, {"tmc"}).getComponent<tTeamPnl>()) pnl->Set(myBug, *row);
  GameObject setBtn = GO(ccpnl, {"TeamSetBtn"});
  setBtn.setActive(true);
  if (InTeam(db, myBug.idx) || !TeamMyBug) setBtn.setActive(false);
  selBi = row ? std::optional(*row) : std::nullopt;
  selMyb = myBug;
}

void tMain::TeamsSet() {
  if (!TeamMyBug || !selMyb) return;
  dDataBeetle db = dDataBeetle().MyLoad();
  auto at = std::find(db.TeamIDs.begin(), db.TeamIDs.end(), TeamMyBug->idx);
  if (at == db.TeamIDs.end()) {
    engine::log().info("TeamsSet: the slot being edited is no longer in the team >- " +
                       std::to_string(TeamMyBug->idx));
    return;
  }
  // The set button is hidden for team members, but a slot must never hold one insect twice.
  if (InTeam(db, selMyb->idx)) return;
  *at = selMyb->idx;
  int k = static_cast<int>(at - db.TeamIDs.begin()) + 1;
  db.MySave();
  TeamPanel();
  GameObject flash = GO({"RightTop", "Teams", "tPanel", "tmc" + std::to_string(k), "OneFlash"});
  if (auto* f = flash.getComponent<OneFlash>()) f->Set(1.5f);
  SoundOn("heal02");
}

bool tMain::DropOnSlot(int teamIdx, const dDataBeetle::MyBugs& card) {
  if (teamIdx < 1 || teamIdx > 3) return false;
  dDataBeetle db = dDataBeetle().MyLoad();
  if (db.TeamIDs.empty()) db.TeamIDs = {0, 0, 0};
  if (InTeam(db, card.idx)) return false;
  if (static_cast<size_t>(teamIdx) > db.TeamIDs.size()) db.TeamIDs.resize(teamIdx, 0);
  db.TeamIDs[teamIdx - 1] = card.idx;
  db.MySave();
  TeamPanel();
  CharPage(std::nullopt);
  return true;
}

void tMain::BackBtn() { BackSceneOr("map"); }

void tMain::helpop() {
  click();
  GO({"Canvas", "RightTop", "ttlpnl"}).setActive(true);
}

void tMain::ttlpnlClose() { GO({"Canvas", "RightTop", "ttlpnl"}).setActive(false); }

std::string tMain::ParamLine(const dDataBeetle::SkillInfo& skill) {
  const std::pair<float, const char*> items[] = {{skill.ATK, "WPN1"},
                                                 {skill.UPATK, "WPN1"},
                                                 {skill.UPDMG, "WPN2"},
                                                 {skill.LFTIME, "WPN3"},
                                                 {skill.RFTIME, "WPN4"}};
  std::string line;
  for (const auto& [value, label] : items)
    if (value != 0) line += Msg(label, label) + ":" + NumberText::FormatDecimal(value) + " ";
  return line;
}

void tMain::FillSkillPanel(GameObject panel, const dDataBeetle::SkillInfo& skill) {
  std::string id = std::to_string(skill.SKILL_ID);
  setText(panel.findChild("ttl"), Lan(skill.NAME1, Msg("SKILID" + id, skill.NAME)));
  setText(panel.findChild("dtl"), Msg("SKDTLL" + id, skill.DTL));
  if (GameObject prm = panel.findChild("prmdtl")) setText(prm.findChild("com1"), ParamLine(skill));
}

void tMain::WazaClick(const dDataBeetle::SkillInfo& obj) {
  GameObject panel = GO({"LeftBottom", "wazapanel"});
  if (panel.activeSelf()) {
    panel.setActive(false);
    return;
  }
  panel.setActive(true);
  FillSkillPanel(panel, obj);
  int opening = ++wazaOpenings_;
  AddTimerAction(
      [this, panel, opening]() mutable {
        if (opening == wazaOpenings_) panel.setActive(false);
      },
      1.5f);
}

void tMain::LevelUpPnl() {
  if (!selMyb || !selBi) return;
  dDataBeetle db = dDataBeetle().MyLoad();
  click();
  GameObject panel = GO({"RightTop", "Chars", "ppuppnl"});
  panel.setActive(true);
  float rare = ic(selBi->RARE);
  int cost = Saturating::Cut(rare * (static_cast<float>(selMyb->lvl) * 1000.0f));
  setText(GO(panel, {"Contss", "LvlUpBn", "LvlUpCin"}), Kanma(cost));

  GameObject pop = GO(panel, {"Contss", "LeafPop"});
  for (int s = 0; s < 8 && s < static_cast<int>(selMyb->Leafs.size()); ++s) {
    GameObject pup = GO(pop, {"pup" + std::to_string(s + 1)});
    const dDataBeetle::LeafInfo& slot = selMyb->Leafs[static_cast<size_t>(s)];
    GO(pup, {"leaf"}).setActive(false);
    if (auto* leafChar = pup.getComponent<pLeafChar>()) {
      leafChar->leafInfo = slot;
      leafChar->myBug = *selMyb;
      leafChar->LeafIndex = s;
    }
    GO(pup, {"lock"}).setActive(!slot.op);
    GameObject bar = GO(pup, {"nxtbar"});
    bar.setActive(!slot.op);
    if (slot.op) {
      if (const dDataBeetle::Leaf* worn = InsectDetail::WornLeaf(db, selMyb->idx, s)) {
        GameObject leaf = GO(pup, {"leaf"});
        leaf.setActive(true);
        GO(leaf, {"facelbl"}).setActive(false);
        showLeaf(GO(leaf, {"lff"}), *worn);
      }
    } else {
      GameObject fill = GO(bar, {"bar"});
      float width = bar.size().x * static_cast<float>(Saturating::Sub(8, slot.kaiho)) * 0.125f;
      fill.setSize({width, fill.size().y});
    }
    showIcon(GO(pup, {"tpicon"}), slot.type == 1 ? "Sprites/sord" : "Sprites/harticn");
  }
}

void tMain::showIcon(GameObject g, const std::string& sprite) {
  if (auto* img = g.getComponent<engine::Image>()) {
    img->sprite = LoadSprite(sprite);
    img->color = toColor("#FFFFFF", 1);
  }
}

void tMain::showLeaf(GameObject lff, const dDataBeetle::Leaf& leaf) {
  showIcon(GO(lff, {"typimg"}), leaf.type != 0 ? "Sprites/sord" : "Sprites/harticn");
  GameObject text = GO(lff, {"Text"});
  setText(text, "+" + std::to_string(leaf.power));
  SetColor(text, "#FFFFFF", 1);
}

void tMain::LeafOpen(pLeafChar* plef, int lidx) {
  if (!plef) return;
  GameObject area = GO({"RightTop", "Chars", "LeafArl"});
  area.setActive(true);
  click();
  setLeafIdx = lidx;
  const int slotType = plef->leafInfo.type;
  dDataBeetle db = dDataBeetle().MyLoad();
  std::stable_sort(db.Leafs.begin(), db.Leafs.end(),
                   [](const auto& a, const auto& b) { return a.power > b.power; });
  GameObject content = GO(area, {"leafpnl", "ContsLef"});
  DeleteChild(content);
  int shown = 0;
  for (const dDataBeetle::Leaf& leaf : db.Leafs) {
    if (leaf.type != slotType) continue;
    GameObject card = Copy("Prefab/leaf", content);
    card.setLocalPosition({(static_cast<float>(shown % 5) - 2) * kLeafStep,
                           -kLeafStep / 2 - static_cast<float>(shown / 5) * kLeafStep, 0});
    ++shown;
    card.setActive(true);
    // The chooser's marks are white: the card goes dark behind them.
    SetColor(card, "#6B4322", 1);
    showLeaf(GO(card, {"lff"}), leaf);
    if (auto* pnl = card.getComponent<pLeafPnl>()) pnl->dLeaf = leaf;
    GameObject face = GO(card, {"facelbl"});
    face.setActive(false);
    if (const dDataBeetle::MyBugs* wearer = leaf.mbIdx ? db.GetMyBug(leaf.mbIdx) : nullptr) {
      face.setActive(true);
      SetColor(face, InTeam(db, wearer->idx) ? "#F66AF1" : "#FFFFFF", 1);
      if (auto* img = GO(face, {"face"}).getComponent<engine::Image>())
        img->sprite = LoadSprite("Char/" + wearer->keyIMG);
    }
  }
}

void tMain::LeafSet(const dDataBeetle::Leaf& lf) {
  if (!selMyb) return;
  const int slot = setLeafIdx;
  dDataBeetle db = dDataBeetle().MyLoad();
  bool takenOff = false;
  for (dDataBeetle::Leaf& leaf : db.Leafs)
    if (leaf.mbIdx == selMyb->idx && leaf.mbLeafIndex == slot) {
      leaf.mbIdx = leaf.mbLeafIndex = 0;
      takenOff = leaf.lid == lf.lid;
      break;
    }
  if (!takenOff) {
    auto it = std::find_if(db.Leafs.begin(), db.Leafs.end(),
                           [&lf](const dDataBeetle::Leaf& l) { return l.lid == lf.lid; });
    // A leaf the record no longer has must not empty the slot for nothing.
    if (it == db.Leafs.end() || !db.GetMyBug(selMyb->idx)) {
      engine::log().info("LeafSet >- leaf " + std::to_string(lf.lid) + " is not in the record");
      return;
    }
    it->mbIdx = selMyb->idx;
    it->mbLeafIndex = slot;
  }
  db.MySave();
  GO({"RightTop", "Chars", "LeafArl"}).setActive(false);
  LevelUpPnl();
  CharClick(*selMyb);
  SoundOn("kyrin");
  GameObject tmc = GO({"CHarPnll2", "ChpnCon", "ccpnl", "tmc"});
  Sparkle(GO(tmc, {lf.type == 0 ? "life" : "attack"}));
}

void tMain::LeafPnlClose() {
  GO({"RightTop", "Chars", "LeafArl"}).setActive(false);
  click();
}

void tMain::Sparkle(GameObject target) {
  for (int i = 0; i < 10; ++i)
    AddTimerAction(
        [this, target] {
          engine::Camera* cam = engine::Camera::main();
          if (!target || !cam) return;
          // The target is a UI element: its place on the screen, in the world.
          engine::Rect r = engine::SceneDrawer::screenRect(target);
          float h = static_cast<float>(engine::Camera::pixelHeight());
          Vec3 at = cam->screenToWorldPoint({r.x + r.w / 2, h - (r.y + r.h / 2), 0});
          GameObject spark = Copy("Prefab/boxr");
          spark.setPosition({at.x + random().rangeFloat(-0.5f, 0.5f), at.y - 0.1f, 0});
          Vec3 s = spark.localScale();
          spark.setLocalScale({s.x / 2, s.y / 2, s.z / 2});
          for (auto* sr : spark.getComponentsInChildren<engine::SpriteRenderer>())
            sr->sortingLayer = kUi2Layer;
          if (auto* rise = spark.getComponent<bWazaPup2>()) rise->upy = 1.1f;
        },
        static_cast<float>(i) * 0.05f);
}

void tMain::LevelUp() {
  if (!selMyb || !selBi) return;
  float rare = ic(selBi->RARE);
  int cost = Saturating::Cut(rare * (static_cast<float>(selMyb->lvl) * 1000.0f));
  dDataBeetle db = dDataBeetle().MyLoad();
  dDataBeetle::MyBugs* bug = db.GetMyBug(selMyb->idx);
  if (db.coin < cost || !bug) {
    SoundOn("bu");
    return;
  }
  db.coin = Saturating::Sub(db.coin, cost);  // a stored level below 0 prices below 0
  bug->lvl = Saturating::Add(bug->lvl, 1);
  db.MySave();
  SoundOn("kyrin");
  GameObject tmc = GO({"CHarPnll2", "ChpnCon", "ccpnl", "tmc"});
  Sparkle(GO(tmc, {"lvl"}));
  if (auto* f = GO(tmc, {"OneFlash"}).getComponent<OneFlash>()) f->Set(1);
}

// The coin level-up panel, sold as on the power-up screen.
void tMain::LelUpPnlOpen() {
  GameObject panel = GO({"Canvas", "lvluppnl"});
  panel.setActive(true);
  click();
  if (selMyb && selBi) InsectDetail::ShowLevelPrice(panel, *selMyb, *selBi);
}

void tMain::LelUpPnlClose() {
  GO({"Canvas", "lvluppnl"}).setActive(false);
  click();
}

void tMain::LvlUpBtn() {
  if (!selMyb || !selBi) return;
  auto bought = InsectDetail::BuyLevel(*this, selMyb->idx);
  if (!bought) return;
  CharClick(bought->bug);
  LelUpPnlOpen();
}

void tMain::LelUpClose() {
  click();
  GO({"RightTop", "Chars", "ppuppnl"}).setActive(false);
}
