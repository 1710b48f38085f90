#pragma once
#include "game/framework/Base.h"

// A rising spark of the boost effect: it rises at `upy` a second, stretches to its full height,
// then shrinks, and is gone after 1 s.
class bWazaPup2 : public Base {
 public:
  ENGINE_TYPE(bWazaPup2)
  void Start2() override;
  void Update2() override;
  void Del();

  // --- fields, in declaration order ---
  engine::Vec2 sc{0, 0};
  float v = 1.1f;
  float upy = 2;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("sc", &bWazaPup2::sc)
        .field("v", &bWazaPup2::v)
        .field("upy", &bWazaPup2::upy)
        .method("Del", &bWazaPup2::Del);
  }
};
