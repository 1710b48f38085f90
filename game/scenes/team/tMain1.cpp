/*
 * Pages through the owned insects and shows the tapped one in detail, working from a freshly
 * loaded save in each step rather than from a shared copy. CharPage sorts the list into `bgList`
 * and fills the cards; a card's callback leads to CharClick, which stores `selMyb` and `selBi` and
 * fills the detail panel. The level-up methods work on that selection and do nothing to prices or
 * coins without it.
 */
#include "game/scenes/team/tMain1.h"

#include "engine/core/log.h"
#include "game/scenes/powerup/InsectDetail.h"
#include "game/scenes/team/tCharPnl.h"
#include "game/scenes/team/tMain.h"
#include "game/scenes/team/tTeamPnl.h"

namespace {
void setText(GameObject g, const std::string& text) {
  if (auto* label = g.getComponent<engine::Text>()) label->text = text;
}
}  // namespace

void tMain1::Start2() {
  main = gameObject().getComponent<tMain>();
  pnlChild = GetMyChildOnly(GO("cPanel"));
  // A tap on a card shows it in this list's own detail panel.
  for (GameObject& card : pnlChild)
    if (auto* pnl = card.getComponent<tCharPnl>())
      pnl->_ClickCallBack = [self = engine::Ref<tMain1>(this)](const dDataBeetle::MyBugs& mb) {
        if (tMain1* list = self.get()) list->CharClick(mb);
      };
  TeamPanel();
  CharPage();
  // CharPage must run first: it puts the first card's insect in an empty `mbg`, so a detail shows
  // from the start. With no insects nothing is selected.
  if (mbg) CharClick(*mbg);
  dDataBeetle db = dDataBeetle().MyLoad();
  if (db.teamttl == 0) {
    click();
    GO({"Canvas", "ttlpnl"}).setActive(true);
    // Saved as 1 so that the help panel opens by itself only while the flag is 0.
    db.teamttl = 1;
    db.MySave();
  }
}

void tMain1::click() {
  engine::AudioSource* player = audioSource.get();
  if (tMain* m = main.get()) player = m->audioSource.get();
  if (player && audPuni) player->playOneShot(audPuni);
}

void tMain1::TeamPanel() {
  click();
  dDataBeetle db = dDataBeetle().MyLoad();
  setText(GO("cointxt"), Kanma(db.coin));
  for (size_t k = 1; k <= db.TeamIDs.size(); ++k) {
    const dDataBeetle::MyBugs* bug = db.GetMyBug(db.TeamIDs[k - 1]);
    // A skipped slot keeps what it showed before.
    if (!bug || db.TeamIDs[k - 1] == 0) continue;
    const dDataBeetle::BugInfo* row = db.BugInf(bug->keyIMG);
    if (!row) continue;
    if (auto* slot = GO("tmc" + std::to_string(k)).getComponent<tTeamPnl>()) slot->Set(*bug, *row);
  }
}

void tMain1::CharPage() {
  click();
  dDataBeetle db = dDataBeetle().MyLoad();
  bgList = tMain::Sorted(db, serchType, false);
  const int count = static_cast<int>(bgList.size());
  const int last = LastPage(count);
  // Stepping past either end wraps: with 32 insects `last` is 2, so page 3 becomes 0 and page -1
  // becomes 2.
  if (pgIdx > last) pgIdx = 0;
  if (pgIdx < 0) pgIdx = last;
  // Hiding all cards first keeps a short page free of leftovers: page 2 of 32 insects shows
  // entries 30 and 31 and leaves the other cards hidden.
  for (GameObject& card : pnlChild) card.setActive(false);
  for (int i = 0; i < kPageSize && i < static_cast<int>(pnlChild.size()); ++i) {
    int at = pgIdx * kPageSize + i;
    if (at >= count) break;
    const dDataBeetle::MyBugs& bug = bgList[static_cast<size_t>(at)];
    GameObject card = pnlChild[static_cast<size_t>(i)];
    card.setActive(true);
    if (const dDataBeetle::BugInfo* row = db.BugInf(bug.keyIMG)) {
      if (auto* pnl = card.getComponent<tCharPnl>()) pnl->Set(bug, *row, serchType);
    } else {
      engine::log().info("insect list: no master row >- " + bug.keyIMG);
    }
    SetColor(card, tMain::InTeam(db, bug.idx) ? "#FF00CB" : "#FFC700", 1);
    if (!mbg) mbg = bug;
  }
  setText(GO("pgtxt"), std::to_string(pgIdx + 1) + " / " + std::to_string(last + 1));
}

void tMain1::SearchTypeSe(int i) {
  serchType = i;
  CharPage();
}

void tMain1::CharPageN() {
  ++pgIdx;
  CharPage();
}

void tMain1::CharPageB() {
  --pgIdx;
  CharPage();
}

void tMain1::CharClick(const dDataBeetle::MyBugs& myBug) {
  click();
  GO({"newPanel", "wazapanel"}).setActive(false);
  selMyb = myBug;
  dDataBeetle db = dDataBeetle().MyLoad();
  // The row is copied into `selBi` because `db` ends with this method. Without a row `selBi` is
  // emptied, which also blocks LvlUpBtn.
  const dDataBeetle::BugInfo* row = db.BugInf(myBug.keyIMG);
  selBi = row ? std::optional(*row) : std::nullopt;
  ShowDetail(db, myBug);
}

void tMain1::ShowDetail(const dDataBeetle& db, const dDataBeetle::MyBugs& myBug) {
  GameObject panel = GO("newPanel");
  if (!panel) return;
  InsectDetail::Options options;
  options.onSkill = [self = engine::Ref<tMain1>(this)](const dDataBeetle::SkillInfo& skill) {
    if (tMain1* list = self.get()) list->WazaClick(skill);
  };
  InsectDetail::Fill(*this, panel, db, myBug, options);
}

void tMain1::WazaClick(const dDataBeetle::SkillInfo& obj) {
  GameObject panel = GO({"newPanel", "wazapanel"});
  // A tap on any skill while the panel is open only closes it, even if it is a different skill.
  if (panel.activeSelf()) {
    panel.setActive(false);
    return;
  }
  panel.setActive(true);
  tMain::FillSkillPanel(panel, obj);
}

void tMain1::helpop() {
  click();
  GO({"Canvas", "ttlpnl"}).setActive(true);
}

void tMain1::ttlpnlClose() { GO({"Canvas", "ttlpnl"}).setActive(false); }

void tMain1::LelUpPnlOpen() {
  GameObject panel = GO({"Canvas", "lvluppnl"});
  panel.setActive(true);
  click();
  if (selMyb && selBi) InsectDetail::ShowLevelPrice(panel, *selMyb, *selBi);
}

void tMain1::LelUpPnlClose() {
  GO({"Canvas", "lvluppnl"}).setActive(false);
  click();
}

void tMain1::LvlUpBtn() {
  if (!selMyb || !selBi) return;
  auto bought = InsectDetail::BuyLevel(*this, selMyb->idx);
  if (!bought) return;
  setText(GO("cointxt"), Kanma(bought->coin));
  // CharClick stores the bought insect as the selection before LelUpPnlOpen reads it, so the panel
  // prices the level after the new one.
  CharClick(bought->bug);
  LelUpPnlOpen();
}

void tMain1::BackBtn() { BackSceneOr("map"); }
