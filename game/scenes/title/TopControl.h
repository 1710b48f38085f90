#pragma once
#include <string>

#include "game/framework/Base.h"

// The logo splash: its object is invisible for the first second, fades in until 2 s, stays until
// 4 s and fades out until `Next` loads the following scene at 5 s. It also starts the download of
// the cross-promotion banner list, so the list is ready by the time a banner is shown.
class TopControl : public Base {
 public:
  ENGINE_TYPE(TopControl)
  void Start2() override;
  void Update2() override;
  // Loads `nxtScene`.
  void Next();

  std::string nxtScene;
  // The opacity written to the object; outside 0 to 1 it shows clamped, which makes the pauses
  // before, between and after the fades.
  float alf = -1;
  float add = 1;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("nxtScene", &TopControl::nxtScene)
        .field("alf", &TopControl::alf)
        .field("add", &TopControl::add)
        .method("Next", &TopControl::Next);
  }
};
