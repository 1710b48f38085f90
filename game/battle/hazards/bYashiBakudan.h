#pragma once
#include "game/framework/Base.h"

// A fallen coconut: the first fighter to bump into it sets it off. The blast takes that
// fighter's layer, so it spares the bumper's side and hits the other.
class bYashiBakudan : public Base {
 public:
  ENGINE_TYPE(bYashiBakudan)
  void Start2() override {}
  void Update2() override {}
  void OnCollisionEnter2D(GameObject other) override;

  static constexpr float kBlastScale = 0.1f;
  static constexpr float kAttack = 200;
  static constexpr float kPush = 10;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }

 private:
  // Two fighters can meet it in one physics step: it goes off once.
  bool burst_ = false;
};
