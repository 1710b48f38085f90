#pragma once
#include "game/framework/Base.h"

// A single fade in and out on demand: after OnStart() the object fades in for 0.5 s, out for
// 0.5 s, and stays invisible.
class _BrinkAlpha : public Base {
 public:
  std::string_view typeName() const override { return "_BrinkAlpha"; }
  void Start2() override;
  void Update2() override;
  void OnStart();

  float alp = 0;
  float adp = 1;
};
