#pragma once
#include "game/framework/Base.h"

// A flame: it rises, flickers in width between half and full, and fades from `alf`; gone when
// the fade passes 0 (2 s, opaque for the first second, with the start value).
class _Honoo : public Base {
 public:
  ENGINE_TYPE(_Honoo)
  void Start2() override;
  void Update2() override;

  engine::Vec2 sc{1, 1};
  float v = 1;
  float br = 1;
  float upy = 1;
  float alf = 2;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("sc", &_Honoo::sc)
        .field("v", &_Honoo::v)
        .field("br", &_Honoo::br)
        .field("upy", &_Honoo::upy)
        .field("alf", &_Honoo::alf);
  }
};
