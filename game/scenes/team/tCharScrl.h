#pragma once
#include "engine/core/component.h"

// The scrolling window of the insect list: a drag that starts between the cards moves the list
// up and down within its length, and the cards outside the window are hidden (there is no
// clipping of UI), so they never cover the slots or the detail panel. A drag that starts on a
// card is the card's own, to drop it on a slot.
class tCharScrl : public engine::Behaviour {
 public:
  ENGINE_TYPE(tCharScrl)
  bool wantsPointer() const override { return true; }
  void OnDrag(const engine::PointerEvent& e) override;
  void LateUpdate() override;

  // How far the list is scrolled down from its top, in canvas pixels.
  float scroll = 0;

  template <class B>
  static void Bind(B& b) {
    b.field("scroll", &tCharScrl::scroll);
  }

 private:
  engine::GameObject content() const;
  float maxScroll() const;
};
