#pragma once
#include "game/framework/Base.h"

// A thunderbolt falling from the storm. Once it is below the middle of the screen it strikes
// the ground there.
class bKaminariRain : public Base {
 public:
  ENGINE_TYPE(bKaminariRain)
  void Start2() override {}
  void Update2() override;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
