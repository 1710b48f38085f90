#pragma once
#include <functional>

#include "game/framework/Base.h"

// A pulsing bomb: it swells and shrinks, each pulse `Tm` times the one before (0.3 s, 0.24 s,
// 0.192 s...) and a little higher in pitch, and 2 s after its start calls `_BombCallBack`, the
// explosion its creator handles.
class _BomBomb : public Base {
 public:
  using BombCallBack = std::function<void()>;

  ENGINE_TYPE(_BomBomb)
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

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("sc", &_BomBomb::sc)
        .field("bl", &_BomBomb::bl)
        .field("tm", &_BomBomb::tm)
        .field("_tm", &_BomBomb::_tm)
        .field("Sc", &_BomBomb::Sc)
        .field("Tm", &_BomBomb::Tm)
        .method("bauha", &_BomBomb::bauha);
  }
};
