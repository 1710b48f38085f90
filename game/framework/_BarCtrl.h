#pragma once
#include "game/framework/Base.h"

// A bar: a UI element whose parent is its full-length frame. Set shows a fraction of the frame's
// width at once; Change makes it grow from its current width to a new fraction in one second.
class _BarCtrl : public Base {
 public:
  ENGINE_TYPE(_BarCtrl)
  void Start2() override;
  void Update2() override;
  void Set(float bsVal, float nxtVal);
  void Change(float bsVal, float nxtVal);

  GameObject bsBar;
  float bkNxtVal = 0;
  float bsVal = 0;
  float sx = 0;   // growth per second
  float nx = 0;   // current width
  float mxx = 0;  // target width

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("bsBar", &_BarCtrl::bsBar)
        .field("bkNxtVal", &_BarCtrl::bkNxtVal)
        .field("bsVal", &_BarCtrl::bsVal)
        .field("sx", &_BarCtrl::sx)
        .field("nx", &_BarCtrl::nx)
        .field("mxx", &_BarCtrl::mxx)
        .method("Set", &_BarCtrl::Set)
        .method("Change", &_BarCtrl::Change);
  }

 private:
  // `nxtVal` / `bsVal` of the frame's width; a zero base shows an empty bar.
  float widthOf(float base, float nxtVal) const;
  void showWidth(float width);
};
