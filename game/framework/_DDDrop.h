#pragma once
#include <functional>

#include "engine/core/component.h"
#include "game/framework/AnyValue.h"

// A drop target: a dragged object let go on it is handed to `_DropCallBack` with the target.
class _DDDrop : public engine::Behaviour {
 public:
  using DropCallBack = std::function<void(engine::GameObject gm, engine::GameObject dropgm)>;

  ENGINE_TYPE(_DDDrop)
  bool wantsPointer() const override { return true; }
  void OnDrop(const engine::PointerEvent& e) override;

  AnyValue tObject;
  DropCallBack _DropCallBack;

  template <class B>
  static void Bind(B& b) {
    b.field("tObject", &_DDDrop::tObject);
  }
};
