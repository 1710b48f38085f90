#pragma once
#include <vector>

#include "game/framework/Base.h"

// The boost effect: a ring that spins and grows from `sc`, sends up four sparks "Prefab/boxr" on
// its TimeUpdate beat, and after 0.7 s shrinks its children away. Its template ends it.
class bWazaPup : public Base {
 public:
  ENGINE_TYPE(bWazaPup)
  void Start2() override;
  void Update2() override;
  void TimeUpdate() override;

  // --- fields, in declaration order ---
  std::vector<GameObject> lst;
  float sc = 0.5f;
  bool bl = false;
  int cnt = 0;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("lst", &bWazaPup::lst)
        .field("sc", &bWazaPup::sc)
        .field("bl", &bWazaPup::bl)
        .field("cnt", &bWazaPup::cnt);
  }
};
