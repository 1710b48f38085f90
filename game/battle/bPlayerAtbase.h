#pragma once
#include "game/framework/Base.h"

// The strike hitbox "img" / "atbase" of a fighter: it keeps its place under the sprite and hands
// whatever it first touches to the fighter two levels up (bPlayer::Attack, virtual, so an
// enemy's hitbox strikes as an enemy).
class bPlayerAtbase : public Base {
 public:
  ENGINE_TYPE(bPlayerAtbase)
  void Start2() override;
  void Update2() override;
  void OnTriggerEnter2D(GameObject other) override;
  void OnCollisionEnter2D(GameObject other) override;

  engine::Vec2 lp{0, 0};

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).field("lp", &bPlayerAtbase::lp);
  }
};
