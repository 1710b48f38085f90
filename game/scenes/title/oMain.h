#pragma once
#include "game/framework/Base.h"

// The opening scene "op": the camera keeps the hero "kbtn" in the middle of the screen as it
// walks, moving only sideways, after everything else has moved in the frame. The opening plays a
// piece of its own, so the map's music that ran on into it stops.
class oMain : public Base {
 public:
  ENGINE_TYPE(oMain)
  void Start2() override;
  void Update2() override {}
  void LateUpdate() override;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
