#pragma once
#include "game/framework/Base.h"

// A nut on the field. It does nothing of its own: what drops it decides how it moves and who
// picks it up.
class bKinomi : public Base {
 public:
  ENGINE_TYPE(bKinomi)
  void Start2() override {}
  void Update2() override {}

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
