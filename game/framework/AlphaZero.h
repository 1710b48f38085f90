#pragma once
#include "game/framework/Base.h"

// Makes its object transparent at start: the whole subtree when `All`, else the object alone.
class AlphaZero : public Base {
 public:
  ENGINE_TYPE(AlphaZero)
  void Start2() override;
  void Update2() override {}

  bool All = true;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).field("All", &AlphaZero::All);
  }
};
