#pragma once
#include "engine/core/component.h"

// A spinner: turns about z by `Rotate` degrees a second.
class _Rotation : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "_Rotation"; }
  void Update() override;

  float Rotate = 360;
};
