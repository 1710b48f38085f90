#pragma once
#include "engine/core/component.h"

// A press tracker. `down` and `up` are one-shot flags: each press gives exactly one down and each
// release after a press exactly one up, consumed by whoever reads it first.
class ButtonState : public engine::Behaviour {
 public:
  ENGINE_TYPE(ButtonState)
  bool wantsPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;

  bool IsPressed() const { return pressed; }
  bool IsDown();
  bool IsUp();

  template <class B>
  static void Bind(B& b) {
    b.method("IsPressed", &ButtonState::IsPressed)
        .method("IsDown", &ButtonState::IsDown)
        .method("IsUp", &ButtonState::IsUp);
  }

 private:
  bool pressed = false;
  bool down = false;
  bool up = false;
};
