#pragma once
#include "game/framework/Base.h"

// A pointer that slides from `trg1` to `trg2` again and again, starting 0.5 s after its start.
class toMove : public Base {
 public:
  std::string_view typeName() const override { return "toMove"; }
  void Start2() override;
  void Update2() override;

  GameObject trg1;
  GameObject trg2;
  GameObject trg;
};
