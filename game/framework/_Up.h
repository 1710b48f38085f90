#pragma once
#include "game/framework/Base.h"

// A riser: three units a second upwards, on the z = 0 plane.
class _Up : public Base {
 public:
  ENGINE_TYPE(_Up)
  void Start2() override {}
  void Update2() override;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
