#pragma once
#include "game/framework/Base.h"

// The hero of the opening "op": it bobs as it walks to "pt1", tells the story a message at a
// time on "nxtbtn", walks on to "pt2", tells the rest and takes the player to the map. Steps:
//   0 walking to pt1      1-3 a message each, "nxtbtn" for the next
//   4 "nxtbtn" sets off   5 walking to pt2
//   6-7 the last messages 8 the map is on its way
// "nxtbtn" does nothing while the hero walks (0, 5) or after the map was asked for (8).
class oBtl : public Base {
 public:
  ENGINE_TYPE(oBtl)
  void Start2() override;
  void Update2() override;
  void TimeUpdate() override { py = -py; }
  void NextBtn();

  GameObject point;
  int st = 0;
  float py = 1;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("point", &oBtl::point)
        .field("st", &oBtl::st)
        .field("py", &oBtl::py)
        .method("NextBtn", &oBtl::NextBtn);
  }

 private:
  void Say(const char* code);
  void Play();
  void ShowNext(bool on);
};
