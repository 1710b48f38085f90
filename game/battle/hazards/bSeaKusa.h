#pragma once
#include "game/framework/Base.h"

// Seaweed on the seabed: while on screen it lets a bubble go now and then.
class bSeaKusa : public Base {
 public:
  ENGINE_TYPE(bSeaKusa)
  void Start2() override {}
  void Update2() override {}
  void TimeUpdate() override;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
