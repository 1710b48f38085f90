#pragma once
#include <vector>

#include "game/framework/Base.h"

// A whirlwind around its user (it is spawned as the user's child): it turns at 360 degrees a
// second while its parts turn back as fast, so they circle the user without spinning. The skill
// gives the parts their strength through setAtck.
class bWazaTtmai : public Base {
 public:
  ENGINE_TYPE(bWazaTtmai)
  void Start2() override {}
  void Update2() override;
  void setAtck(float atk);

  std::vector<GameObject> lst;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("lst", &bWazaTtmai::lst)
        .method("setAtck", &bWazaTtmai::setAtck);
  }
};
