#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/visual/visual_components.h"

// Pans the camera it is attached to against the finger's movement, scaled by the frame time, in
// the late update so that it sees the pointer after every other behaviour has.
class _CameraSwip : public engine::Behaviour {
 public:
  ENGINE_TYPE(_CameraSwip)
  void Start() override;
  void LateUpdate() override;

  // One frame of the swipe: whether the primary pointer went down, is held, or was released in
  // this frame, and where it is (screen pixels, y up).
  void Track(bool wentDown, bool held, bool released, engine::Vec3 pointer, float dt);

  engine::Vec3 start;
  engine::Vec3 end;
  float deltaX = 0;
  engine::Ref<engine::Camera> mainCamera;

  template <class B>
  static void Bind(B& b) {
    b.field("start", &_CameraSwip::start)
        .field("end", &_CameraSwip::end)
        .field("deltaX", &_CameraSwip::deltaX)
        .field("mainCamera", &_CameraSwip::mainCamera);
  }

 private:
  bool mv = false;
  bool wasPressed_ = false;  // the pointer state of the previous frame, to see edges
};
