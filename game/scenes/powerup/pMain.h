#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/framework/AnyValue.h"
#include "game/framework/Base.h"

// The power-up scene "powerup": one owned insect in the detail panel, levels bought with coins,
// and the leaf inventory in pages of 15 whose cards are dragged onto the insect's slots. The
// map hands the insect over in the statics `mb` and `bi` before loading the scene; loaded
// without them the scene shows the first insect of the team.
class pMain : public Base {
 public:
  ENGINE_TYPE(pMain)
  void Start2() override;
  void Update2() override {}

  void CharClick(const dDataBeetle::MyBugs& myBug);
  void CharReflesh();
  void LeafPanel();
  void CharPageN();
  void CharPageB();
  void SearchTypeSe(int i);
  void CharLefDel(const AnyValue& obj);
  void WazaClick(const dDataBeetle::SkillInfo& skill);
  void LelUpPnlOpen();
  void LelUpPnlClose();
  void LvlUpBtn();
  // The back button: the scene before this one, else the map.
  void BackBtn();

  static constexpr int kPageSize = 15;

  std::vector<GameObject> pnlChild;
  int pgIdx = 0;
  std::optional<dDataBeetle::MyBugs> cliMyBug;
  std::optional<dDataBeetle::MyBugs> selMyb;
  std::optional<dDataBeetle::BugInfo> selBi;
  int serchType = 0;

  static std::optional<dDataBeetle::MyBugs> mb;
  static std::optional<dDataBeetle::BugInfo> bi;
  static void ResetStatics();

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("pgIdx", &pMain::pgIdx)
        .field("cliMyBug", &pMain::cliMyBug)
        .field("selMyb", &pMain::selMyb)
        .field("selBi", &pMain::selBi)
        .field("serchType", &pMain::serchType)
        .staticField("mb", &pMain::mb)
        .staticField("bi", &pMain::bi)
        .method("CharClick", &pMain::CharClick)
        .method("CharReflesh", &pMain::CharReflesh)
        .method("LeafPanel", &pMain::LeafPanel)
        .method("CharPageN", &pMain::CharPageN)
        .method("CharPageB", &pMain::CharPageB)
        .method("SearchTypeSe", &pMain::SearchTypeSe)
        .method("CharLefDel", &pMain::CharLefDel)
        .method("WazaClick", &pMain::WazaClick)
        .method("LelUpPnlOpen", &pMain::LelUpPnlOpen)
        .method("LelUpPnlClose", &pMain::LelUpPnlClose)
        .method("LvlUpBtn", &pMain::LvlUpBtn)
        .method("BackBtn", &pMain::BackBtn);
  }

 private:
  // The object at `names` from the scene root; none when any part is missing.
  GameObject find(std::initializer_list<std::string_view> names);
  void playClick();
  void showCoins(int coin);
};
