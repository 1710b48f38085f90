#pragma once
#include "game/framework/Base.h"

// A single fade in and out on demand: after OnStart() the object fades in for 0.5 s, out for
// 0.5 s, and stays invisible.
class _BrinkAlpha : public Base {
 public:
  ENGINE_TYPE(_BrinkAlpha)
  void Start2() override;
  void Update2() override;
  void OnStart();

  float alp = 0;
  float adp = 1;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("alp", &_BrinkAlpha::alp)
        .field("adp", &_BrinkAlpha::adp)
        .method("OnStart", &_BrinkAlpha::OnStart);
  }
};
