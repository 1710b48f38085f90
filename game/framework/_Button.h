#pragma once
#include <functional>

#include "game/framework/AnyValue.h"
#include "game/framework/Base.h"
#include "game/framework/ButtonState.h"

// A click relay that runs with the frame loop: a release seen by the ButtonState of the same
// object becomes a call of `_dOnClick(tObject)` in the next frame step that runs (so a release
// while updates are stopped waits). OnClick is also bindable to an engine button.
class _Button : public Base {
 public:
  using dOnClick = std::function<void(const AnyValue& tObject)>;

  ENGINE_TYPE(_Button)
  void Start2() override;
  void Update2() override;
  void OnClick();

  AnyValue tObject;
  dOnClick _dOnClick;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("tObject", &_Button::tObject)
        .method("OnClick", &_Button::OnClick);
  }

 private:
  engine::Ref<ButtonState> btnState;
};
