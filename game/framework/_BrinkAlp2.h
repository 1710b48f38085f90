#pragma once
#include "game/framework/Base.h"

// Blinking: the transparency swings between 0 and `MaxAlp` at one unit per second.
class _BrinkAlp2 : public Base {
 public:
  std::string_view typeName() const override { return "_BrinkAlp2"; }
  void Start2() override;
  void Update2() override;

  float alp = 0;
  float adp = 1;
  float MaxAlp = 0.5f;
};
