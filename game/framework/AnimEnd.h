#pragma once
#include "engine/core/component.h"

// The end events of an object's engine animations call these.
class AnimEnd : public engine::Behaviour {
 public:
  ENGINE_TYPE(AnimEnd)
  void End();
  void ObjDestroy();

  template <class B>
  static void Bind(B& b) {
    b.method("End", &AnimEnd::End).method("ObjDestroy", &AnimEnd::ObjDestroy);
  }
};
