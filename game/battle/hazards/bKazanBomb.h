#pragma once
#include "game/framework/Base.h"

// A bomb thrown out of the volcano. It flies far, and some five seconds later bursts into
// glowing rocks, heard and seen only when it is on screen.
class bKazanBomb : public Base {
 public:
  ENGINE_TYPE(bKazanBomb)
  void Start2() override;
  void Update2() override {}
  void Explosion();

  static constexpr float kFlightLife = 10;
  static constexpr int kThrow = 2000;
  static constexpr float kFuseMin = 5;
  static constexpr float kFuseMax = 5.5f;
  static constexpr int kRocks = 10;
  static constexpr float kRockLife = 1;
  static constexpr int kRockHop = 100;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).method("Explosion", &bKazanBomb::Explosion);
  }
};
