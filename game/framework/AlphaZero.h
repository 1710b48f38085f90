#pragma once
#include "game/framework/Base.h"

// Makes its object transparent at start: the whole subtree when `All`, else the object alone.
class AlphaZero : public Base {
 public:
  std::string_view typeName() const override { return "AlphaZero"; }
  void Start2() override;
  void Update2() override {}

  bool All = true;
};
