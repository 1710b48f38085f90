#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_components.h"

// A pickup that jumps out, lands, jumps once more and lands, then calls `_cb`. It lives
// `dedTime` seconds; destroyed before its second landing it never calls back. It moves through
// its 2D rigid body: gravity brings it down, and landing means falling 0.1 below where the jump
// began.
class _Bound : public engine::Behaviour {
 public:
  using BoundCallBack = std::function<void()>;

  ENGINE_TYPE(_Bound)
  void Start() override;
  void Update() override;
  void Del();

  float DedTime() const { return dedTime; }
  void DedTime(float value) { dedTime = value; }
  int BoundVal() const { return boundVal; }
  void BoundVal(int value) { boundVal = value; }

  engine::Ref<engine::Rigidbody2D> rbody;
  engine::Vec3 bsps;
  float dedTime = 0.5f;
  int boundVal = 50;
  BoundCallBack _cb;
  float _speed = 0.2f;  // kept for the templates that set it; the motion does not use it
  int step = 0;

  template <class B>
  static void Bind(B& b) {
    b.field("rbody", &_Bound::rbody)
        .field("bsps", &_Bound::bsps)
        .field("dedTime", &_Bound::dedTime)
        .field("boundVal", &_Bound::boundVal)
        .field("_speed", &_Bound::_speed)
        .field("step", &_Bound::step)
        .property(
            "DedTime", [](const _Bound& self) { return self.DedTime(); },
            [](_Bound& self, const float& v) { self.DedTime(v); })
        .property(
            "BoundVal", [](const _Bound& self) { return self.BoundVal(); },
            [](_Bound& self, const int& v) { self.BoundVal(v); })
        .method("Del", &_Bound::Del);
  }

 private:
  // Starts a jump from where the object is now, upwards by `minUp` up to `maxUp`.
  void jump(int minUp, int maxUp);
};
