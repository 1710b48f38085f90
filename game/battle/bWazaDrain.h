#pragma once
#include "game/framework/Base.h"

// A homing particle of the drain ("Prefab/boxdrain"): flung out, it slows, and after 0.5 s flies
// straight onto `trg`; it is gone at 1.1 s.
class bWazaDrain : public Base {
 public:
  ENGINE_TYPE(bWazaDrain)
  void Start2() override;
  void Update2() override;

  // --- fields, in declaration order ---
  GameObject trg;
  bool bl = false;

  // Homing speed, units a second.
  static constexpr float kSpeed = 10;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).field("trg", &bWazaDrain::trg).field("bl", &bWazaDrain::bl);
  }
};
