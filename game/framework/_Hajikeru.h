#pragma once
#include "game/framework/Base.h"

// A burst particle: shot away once (all round, upwards, or anyhow), it starts shrinking after
// 0.4 s and is gone after 0.6 s.
class _Hajikeru : public Base {
 public:
  std::string_view typeName() const override { return "_Hajikeru"; }
  void Start2() override;
  void Update2() override;
  void Del();
  void Flg();

  int pw = 200;
  bool up = false;
  bool circle = false;
  Vec3 sc{1, 1, 1};
  float scale = 1;
  bool f = false;
};
