#pragma once
#include <functional>

#include "game/framework/Base.h"

// A pulsing bomb: it swells and shrinks, each pulse `Tm` times the one before (0.3 s, 0.24 s,
// 0.192 s...) and a little higher in pitch, and 2 s after its start calls `_BombCallBack`, the
// explosion its creator handles.
class _BomBomb : public Base {
 public:
  using BombCallBack = std::function<void()>;

  std::string_view typeName() const override { return "_BomBomb"; }
  void Start2() override;
  void Update2() override;
  void bauha();

  BombCallBack _BombCallBack;
  engine::Vec2 sc{1, 1};
  bool bl = false;
  float tm = 0;
  float _tm = 0.3f;
  float Sc = 1.1f;
  float Tm = 0.8f;
};
