#pragma once
#include "game/framework/Base.h"

// The controller of the advertising test scenes: its buttons ask for advertisements the way the
// game's scenes do. The reward button offers a rewarded advertisement and counts the grants; the
// leave button hands the scene change to the interstitial controller, as leaving a battle does.
// With `battle` on it starts as a battle does: the banner hidden and a rewarded holder "VidzRew" of
// the scene's own, which the scene change takes away again.
class vzMain : public Base {
 public:
  ENGINE_TYPE(vzMain)
  void Start2() override;
  void Update2() override;

  void RewardClick();
  void LeaveClick();
  // The grant of a reward: one more.
  void Grant() { ++grants; }

  bool battle = false;
  int grants = 0;  // rewards granted to this scene

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("battle", &vzMain::battle)
        .field("grants", &vzMain::grants)
        .method("RewardClick", &vzMain::RewardClick)
        .method("LeaveClick", &vzMain::LeaveClick)
        .method("Grant", &vzMain::Grant);
  }
};
