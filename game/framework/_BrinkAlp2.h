#pragma once
#include "game/framework/Base.h"

// Blinking: the transparency swings between 0 and `MaxAlp` at one unit per second.
class _BrinkAlp2 : public Base {
 public:
  ENGINE_TYPE(_BrinkAlp2)
  void Start2() override;
  void Update2() override;

  float alp = 0;
  float adp = 1;
  float MaxAlp = 0.5f;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("alp", &_BrinkAlp2::alp)
        .field("adp", &_BrinkAlp2::adp)
        .field("MaxAlp", &_BrinkAlp2::MaxAlp);
  }
};
