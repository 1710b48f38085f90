#pragma once
#include "game/framework/Base.h"

// The search area "search" of an enemy: the first team fighter to enter it wakes the enemy.
class bEnemySearch : public Base {
 public:
  ENGINE_TYPE(bEnemySearch)
  void Start2() override {}
  void Update2() override {}
  void OnTriggerEnter2D(GameObject other) override;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
