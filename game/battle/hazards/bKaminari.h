#pragma once
#include <vector>

#include "game/framework/Base.h"

// A thunder strike: it crackles for a second, its parts flickering as each shrinks away and
// swells back, and sends sparks up on its beat. Its own bWaza deals the damage.
class bKaminari : public Base {
 public:
  ENGINE_TYPE(bKaminari)
  void Start2() override;
  void Update2() override;
  void TimeUpdate() override;
  void Del();

  // --- fields, in declaration order ---
  std::vector<GameObject> cld;
  std::vector<float> sc;

  static constexpr float kShrink = 0.9f;
  static constexpr float kGrow = 1.1f;
  static constexpr float kLife = 1;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("cld", &bKaminari::cld)
        .field("sc", &bKaminari::sc)
        .method("Del", &bKaminari::Del);
  }
};
