#pragma once
#include "engine/core/component.h"

// The end events of an object's engine animations call these.
class AnimEnd : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "AnimEnd"; }
  void End();
  void ObjDestroy();
};
