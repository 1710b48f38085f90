#pragma once
#include "game/framework/Base.h"

// The press: it hangs over the target and after 0.8 s comes down as a blast "Prefab/bakuha" of
// strength `attack` on its side's layer. Any fall before that is the template's physics.
class bWazaNoshikkr : public Base {
 public:
  ENGINE_TYPE(bWazaNoshikkr)
  void Start2() override;
  void Update2() override {}

  float attack = 0;

  // Seconds from the press's start to its blast.
  static constexpr float kDropTime = 0.8f;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).field("attack", &bWazaNoshikkr::attack);
  }

 private:
  void Drop();
};
