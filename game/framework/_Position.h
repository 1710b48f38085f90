#pragma once
#include "engine/core/component.h"

// A follower: every frame it takes the position of `trg`, and it removes its own object as soon
// as `trg` is none or destroyed.
class _Position : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "_Position"; }
  void Update() override;

  engine::GameObject trg;
};
