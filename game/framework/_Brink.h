#pragma once
#include "game/framework/Base.h"

// A dim pulse: a white object turns 0.6 grey at once, then swings between 0.5 and 0.6 grey in
// steps of 0.05 every 0.1 s.
class _Brink : public Base {
 public:
  ENGINE_TYPE(_Brink)
  void Start2() override {}
  void Update2() override;

  float tm = 0.1f;
  float tmt = 0;
  float _clrf = -0.05f;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("tm", &_Brink::tm)
        .field("tmt", &_Brink::tmt)
        .field("_clrf", &_Brink::_clrf);
  }
};
