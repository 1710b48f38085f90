#pragma once
#include <functional>

#include "engine/core/component.h"
#include "game/framework/AnyValue.h"
#include "game/framework/ButtonState.h"

// A click relay on a plain engine behaviour: each release seen by the ButtonState of the same
// object hands `obj` to `_OnClick` in the frame after it.
class ButtonClickVC : public engine::Behaviour {
 public:
  using OnClick = std::function<void(const AnyValue& obj)>;

  ENGINE_TYPE(ButtonClickVC)
  void Start() override;
  void Update() override;

  AnyValue obj;
  OnClick _OnClick;

  template <class B>
  static void Bind(B& b) {
    b.field("obj", &ButtonClickVC::obj);
  }

 private:
  engine::Ref<ButtonState> btnState;
};
