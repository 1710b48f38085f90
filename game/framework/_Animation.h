#pragma once
#include "game/framework/Base.h"

// A sprite frame animation: one frame every `delTime` seconds while the object is in view (out
// of view it keeps counting without changing its picture). With `LastDelete` the object is
// destroyed in the step that passes the last frame.
class _Animation : public Base {
 public:
  ENGINE_TYPE(_Animation)
  void Start2() override;
  void Update2() override;

  std::string SpriteName;  // a sprite sheet; empty: the creator fills `sprites`
  int idx = 0;
  std::vector<engine::Sprite> sprites;
  float delTime = 0.1f;
  float ttime = 0;
  bool LastDelete = false;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("SpriteName", &_Animation::SpriteName)
        .field("idx", &_Animation::idx)
        .field("sprites", &_Animation::sprites)
        .field("delTime", &_Animation::delTime)
        .field("ttime", &_Animation::ttime)
        .field("LastDelete", &_Animation::LastDelete);
  }
};
