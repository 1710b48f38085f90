#pragma once
#include "game/framework/Base.h"

// Destroys its object `Time` seconds after start, or, with `FrameOutDest`, in the first frame in
// which the object lies outside the view (the timer is then never used).
class Destroy : public Base {
 public:
  ENGINE_TYPE(Destroy)
  void Start2() override;
  void Update2() override;
  void Dest();

  int Time = 0;
  bool FrameOutDest = false;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("Time", &Destroy::Time)
        .field("FrameOutDest", &Destroy::FrameOutDest)
        .method("Dest", &Destroy::Dest);
  }
};
