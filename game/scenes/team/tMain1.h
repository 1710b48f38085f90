#pragma once
#include <optional>
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

class tMain;

// The insect list in fixed pages of 15 cards ("charlist"), with the detail panel of the tapped
// insect and its coin level-up. The pages wrap from the last to the first and back.
class tMain1 : public Base {
 public:
  ENGINE_TYPE(tMain1)
  static constexpr int kPageSize = 15;

  void Start2() override;
  void Update2() override {}

  void TeamPanel();
  void CharPage();
  void SearchTypeSe(int i);
  void CharPageN();
  void CharPageB();
  void CharClick(const dDataBeetle::MyBugs& myBug);
  void WazaClick(const dDataBeetle::SkillInfo& obj);
  void helpop();
  void ttlpnlClose();
  void LelUpPnlOpen();
  void LelUpPnlClose();
  void LvlUpBtn();
  // Back where the player came from, or to the map when the list was opened first.
  void BackBtn();

  // The last page of a list of `count` insects.
  static int LastPage(int count) { return count > 0 ? (count - 1) / kPageSize : 0; }

  engine::Ref<tMain> main;
  std::vector<GameObject> pnlChild;
  std::vector<dDataBeetle::MyBugs> bgList;
  std::optional<dDataBeetle::MyBugs> mbg;
  int pgIdx = 0;
  int serchType = 0;
  std::optional<dDataBeetle::BugInfo> selBi;
  std::optional<dDataBeetle::MyBugs> selMyb;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("main", &tMain1::main)
        .field("bgList", &tMain1::bgList)
        .field("mbg", &tMain1::mbg)
        .field("pgIdx", &tMain1::pgIdx)
        .field("serchType", &tMain1::serchType)
        .field("selBi", &tMain1::selBi)
        .field("selMyb", &tMain1::selMyb)
        .method("TeamPanel", &tMain1::TeamPanel)
        .method("CharPage", &tMain1::CharPage)
        .method("SearchTypeSe", &tMain1::SearchTypeSe)
        .method("CharPageN", &tMain1::CharPageN)
        .method("CharPageB", &tMain1::CharPageB)
        .method("CharClick", &tMain1::CharClick)
        .method("WazaClick", &tMain1::WazaClick)
        .method("helpop", &tMain1::helpop)
        .method("ttlpnlClose", &tMain1::ttlpnlClose)
        .method("LelUpPnlOpen", &tMain1::LelUpPnlOpen)
        .method("LelUpPnlClose", &tMain1::LelUpPnlClose)
        .method("LvlUpBtn", &tMain1::LvlUpBtn)
        .method("BackBtn", &tMain1::BackBtn);
  }

 private:
  void click();
  void ShowDetail(const dDataBeetle& db, const dDataBeetle::MyBugs& myBug);
};
