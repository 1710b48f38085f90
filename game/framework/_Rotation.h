#pragma once
#include "engine/core/component.h"

// A spinner: turns about z by `Rotate` degrees a second.
class _Rotation : public engine::Behaviour {
 public:
  ENGINE_TYPE(_Rotation)
  void Update() override;

  float Rotate = 360;

  template <class B>
  static void Bind(B& b) {
    b.field("Rotate", &_Rotation::Rotate);
  }
};
