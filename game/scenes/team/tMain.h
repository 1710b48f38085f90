#pragma once
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"
#include "game/scenes/powerup/pLeafChar.h"
#include "game/scenes/powerup/pLeafPnl.h"

// The team editor ("chars"): the three team slots and the list of every owned insect, sorted by
// a key the player picks. A slot's member is replaced by tapping the slot, tapping an insect and
// confirming, or by dragging a card onto a slot. Every change is saved at once to TeamIDs. The
// selected insect's level-up panel shows its leaf slots; a tapped open slot lists the leaves that
// fit it, and a tapped leaf goes in (or, when it is the one already there, comes out).
class tMain : public Base, public LeafSlotChooser, public LeafChooser {
 public:
  ENGINE_TYPE(tMain)
  void Start2() override;
  void Update2() override {}

  void TeamPanel();
  void OpenTeam() { TeamPanel(); }
  // The sorted list; an insect given starts editing its slot with it preselected.
  void CharPage(const std::optional<dDataBeetle::MyBugs>& myb);
  void OpenChar() { CharPage(std::nullopt); }
  void SearchTypeSe(int i);
  void CharPageN();
  void CharPageB();
  void CharClick(const dDataBeetle::MyBugs& myBug);
  void TeamsSet();
  void helpop();
  void ttlpnlClose();
  void WazaClick(const dDataBeetle::SkillInfo& obj);
  void LeafPanel() {}
  // Back where the player came from, or to the map when the editor was opened first.
  void BackBtn();

  // The level-up panel of the selected insect and its purchase.
  void LevelUpPnl();
  void LevelUp();
  void LelUpClose();
  // The coin level-up panel "Canvas/lvluppnl" and its purchase, as on the power-up screen.
  void LelUpPnlOpen();
  void LelUpPnlClose();
  void LvlUpBtn();
  void LeafOpen(pLeafChar* plef, int lidx) override;
  void LeafSet(const dDataBeetle::Leaf& lf) override;
  void LeafPnlClose();

  // A drop of a card on team slot `teamIdx` (1 to 3): false when nothing changed.
  bool DropOnSlot(int teamIdx, const dDataBeetle::MyBugs& card);

  // The list in display order: sorted by `serchType`, highest first, team members first when
  // `teamFirst`. Ties keep the stored order.
  static std::vector<dDataBeetle::MyBugs> Sorted(const dDataBeetle& db, int serchType,
                                                 bool teamFirst);
  static bool InTeam(const dDataBeetle& db, int idx);
  // The home place of the i-th card of the list under its container (whose origin is the top of
  // the list), and how many rows `cards` cards take.
  static constexpr int kColumns = 5;
  static constexpr float kCardStepX = 136;
  static constexpr float kCardStepY = 164;
  static Vec3 CardPlace(int i);
  static int CardRows(int cards) { return (cards + kColumns - 1) / kColumns; }
  // The skill parameter line of the skill detail panel ("Power:1.5 Wait:20 ").
  static std::string ParamLine(const dDataBeetle::SkillInfo& skill);
  // The skill panel's name and details in the language of the run.
  static void FillSkillPanel(GameObject panel, const dDataBeetle::SkillInfo& skill);

  engine::Ref<tMain> main;
  std::vector<GameObject> pnlChild;
  std::vector<dDataBeetle::MyBugs> bgList;
  std::optional<dDataBeetle::MyBugs> mbg;
  int pgIdx = 0;
  std::optional<dDataBeetle::MyBugs> TeamMyBug;
  int serchType = 0;
  std::optional<dDataBeetle::BugInfo> selBi;
  std::optional<dDataBeetle::MyBugs> selMyb;
  int setLeafIdx = 0;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("main", &tMain::main)
        .field("bgList", &tMain::bgList)
        .field("mbg", &tMain::mbg)
        .field("pgIdx", &tMain::pgIdx)
        .field("TeamMyBug", &tMain::TeamMyBug)
        .field("serchType", &tMain::serchType)
        .field("selBi", &tMain::selBi)
        .field("selMyb", &tMain::selMyb)
        .field("setLeafIdx", &tMain::setLeafIdx)
        .method("TeamPanel", &tMain::TeamPanel)
        .method("OpenTeam", &tMain::OpenTeam)
        .method("CharPage", &tMain::CharPage)
        .method("OpenChar", &tMain::OpenChar)
        .method("SearchTypeSe", &tMain::SearchTypeSe)
        .method("CharPageN", &tMain::CharPageN)
        .method("CharPageB", &tMain::CharPageB)
        .method("CharClick", &tMain::CharClick)
        .method("TeamsSet", &tMain::TeamsSet)
        .method("helpop", &tMain::helpop)
        .method("ttlpnlClose", &tMain::ttlpnlClose)
        .method("WazaClick", &tMain::WazaClick)
        .method("LeafPanel", &tMain::LeafPanel)
        .method("BackBtn", &tMain::BackBtn)
        .method("LelUpPnlOpen", &tMain::LelUpPnlOpen)
        .method("LelUpPnlClose", &tMain::LelUpPnlClose)
        .method("LvlUpBtn", &tMain::LvlUpBtn)
        .method("LevelUpPnl", &tMain::LevelUpPnl)
        .method("LevelUp", &tMain::LevelUp)
        .method("LelUpClose", &tMain::LelUpClose)
        .method("LeafSet", &tMain::LeafSet)
        .method("LeafPnlClose", &tMain::LeafPnlClose);
  }

 private:
  void click();
  void showIcon(GameObject g, const std::string& sprite);
  void showLeaf(GameObject lff, const dDataBeetle::Leaf& leaf);
  static constexpr float kLeafStep = 124;
  // The sorting layer "ui2" the sparks rise on: over the panels they celebrate.
  static constexpr int kUi2Layer = engine::SpriteDraw::kOverUiLayer;
  // Ten rising sparks over the UI element `target`, one every 0.05 s.
  void Sparkle(GameObject target);
  int wazaOpenings_ = 0;  // so only the latest opening's timer closes the skill panel
};
