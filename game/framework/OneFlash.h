#pragma once
#include "game/framework/Base.h"

// A single flash: hidden (shrunk to nothing) until Set(a), then shown with transparency `a`
// fading by one per second, and shrunk away once it is gone. Set(1.5) is opaque for 0.5 s and
// fades during 1 s.
class OneFlash : public Base {
 public:
  ENGINE_TYPE(OneFlash)
  void Start2() override;
  void Update2() override;
  void Set(float a);

  float alf = 0;
  Vec3 v{1, 1, 1};  // the normal scale, taken at start
  Vec3 z{0, 0, 0};  // the hidden scale

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("alf", &OneFlash::alf)
        .field("v", &OneFlash::v)
        .field("z", &OneFlash::z)
        .method("Set", &OneFlash::Set);
  }
};
