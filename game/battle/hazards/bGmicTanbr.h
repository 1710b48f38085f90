#pragma once
#include "game/framework/Base.h"

// The tumbleweed of the desert: it is shoved about once a second and hurts whichever fighter it
// rolls into, team or enemy, every time it meets one.
class bGmicTanbr : public Base {
 public:
  ENGINE_TYPE(bGmicTanbr)
  void Start2() override {}
  void Update2() override {}
  void TimeUpdate() override;
  void OnCollisionEnter2D(GameObject other) override;

  static constexpr float kPush = 100;
  static constexpr float kDamage = 100;
  static constexpr float kStop = 0.3f;
  static constexpr int kParticles = 5;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
