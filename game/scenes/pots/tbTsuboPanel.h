#pragma once
#include "game/framework/Base.h"

// The panel that frames the pot in the feeding scene; it has nothing to do of its own.
class tbTsuboPanel : public Base {
 public:
  ENGINE_TYPE(tbTsuboPanel)
  void Start2() override {}
  void Update2() override {}

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
