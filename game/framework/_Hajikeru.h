#pragma once
#include "game/framework/Base.h"

// A burst particle: shot away once (all round, upwards, or anyhow), it starts shrinking after
// 0.4 s and is gone after 0.6 s.
class _Hajikeru : public Base {
 public:
  ENGINE_TYPE(_Hajikeru)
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

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("pw", &_Hajikeru::pw)
        .field("up", &_Hajikeru::up)
        .field("circle", &_Hajikeru::circle)
        .field("sc", &_Hajikeru::sc)
        .field("scale", &_Hajikeru::scale)
        .field("f", &_Hajikeru::f)
        .method("Del", &_Hajikeru::Del)
        .method("Flg", &_Hajikeru::Flg);
  }
};
