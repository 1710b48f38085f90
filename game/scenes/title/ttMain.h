#pragma once
#include "game/framework/Base.h"

// The title: the game's version in "version" and the title logo "ttl1", whose picture is the
// Japanese logo and becomes the English one ("Sprites/ttl2") on any other language. Where a tap
// leads is the scene's own (a button with `Simple`).
class ttMain : public Base {
 public:
  ENGINE_TYPE(ttMain)
  void Start2() override;
  void Update2() override {}

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
