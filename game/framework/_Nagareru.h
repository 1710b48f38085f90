#pragma once
#include "game/framework/Base.h"

// A flowing particle: sent to the right, spinning and leaving a trail of "Prefab/box2", it
// starts shrinking halfway through its `DelTime` and is gone at its end.
class _Nagareru : public Base {
 public:
  ENGINE_TYPE(_Nagareru)
  void Start2() override;
  void Update2() override;
  void Del();
  void Flg();

  float DelTime = 1;
  Vec3 sc{1, 1, 1};
  float scale = 1;
  bool f = false;
  bool scaleFlg = true;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("DelTime", &_Nagareru::DelTime)
        .field("sc", &_Nagareru::sc)
        .field("scale", &_Nagareru::scale)
        .field("f", &_Nagareru::f)
        .field("scaleFlg", &_Nagareru::scaleFlg)
        .method("Del", &_Nagareru::Del)
        .method("Flg", &_Nagareru::Flg);
  }

 private:
  bool trailMissing_ = false;  // the trail template could not be made; it is not tried again
};
