#pragma once
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"
#include "game/framework/ButtonState.h"

class ceMain;

// A newly made insect standing on the grounds. A hatched one (`mode` true) is owned already and
// opens its panel at once; the waiting present (`mode` false) joins the collection when tapped.
// Tapping it again shows its panel again.
class ceNewChar : public Base {
 public:
  ENGINE_TYPE(ceNewChar)
  void Start2() override;
  void Update2() override;
  void CharClick();
  // The skill detail panel "newPanel/wazapanel": opens with the skill, or closes when open.
  void WazaClick(const dDataBeetle::SkillInfo& obj);

  engine::Ref<ceMain> main;
  dDataBeetle::MyBugs myBug;
  bool mode = true;
  engine::Ref<ButtonState> btnState;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("main", &ceNewChar::main)
        .field("myBug", &ceNewChar::myBug)
        .field("mode", &ceNewChar::mode)
        .field("btnState", &ceNewChar::btnState)
        .method("CharClick", &ceNewChar::CharClick)
        .method("WazaClick", &ceNewChar::WazaClick);
  }

 private:
  void FillPanel(const dDataBeetle& db, const dDataBeetle::BugInfo& row);
  void WireSkill(GameObject button, int skillId, const dDataBeetle& db);
};
