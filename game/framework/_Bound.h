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

  std::string_view typeName() const override { return "_Bound"; }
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

 private:
  // Starts a jump from where the object is now, upwards by `minUp` up to `maxUp`.
  void jump(int minUp, int maxUp);
};
