#pragma once
#include "game/framework/Base.h"

// A riser: three units a second upwards, on the z = 0 plane.
class _Up : public Base {
 public:
  std::string_view typeName() const override { return "_Up"; }
  void Start2() override {}
  void Update2() override;
};
