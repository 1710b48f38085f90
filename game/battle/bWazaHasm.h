#pragma once
#include "game/framework/Base.h"

// Pincers: the jaws "migi" and "hidari" snap shut by `rot` degrees at 360 a second, and the
// pincers are gone at 0.5 s.
class bWazaHasm : public Base {
 public:
  ENGINE_TYPE(bWazaHasm)
  void Start2() override;
  void Update2() override;

  float rot = 70;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).field("rot", &bWazaHasm::rot);
  }
};
