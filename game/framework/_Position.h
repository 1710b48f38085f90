#pragma once
#include "engine/core/component.h"

// A follower: every frame it takes the position of `trg`, and it removes its own object as soon
// as `trg` is none or destroyed.
class _Position : public engine::Behaviour {
 public:
  ENGINE_TYPE(_Position)
  void Update() override;

  engine::GameObject trg;

  template <class B>
  static void Bind(B& b) {
    b.field("trg", &_Position::trg);
  }
};
