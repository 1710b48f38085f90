#pragma once
#include "game/framework/AnyValue.h"
#include "game/framework/Base.h"

// The map's team panel: the three team members' faces as buttons, each handing its insect to
// the power-up scene (pMain's statics) and opening it, and the player's coins.
class mTeamPanel : public Base {
 public:
  ENGINE_TYPE(mTeamPanel)
  void Start2() override;
  void Update2() override {}
  // `insect` is the member's idx.
  void CharClick(const AnyValue& insect);

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).method("CharClick", &mTeamPanel::CharClick);
  }
};
