/*
 * Turns the polled pointer into camera panning. LateUpdate finds press and release by comparing
 * with the previous frame and hands both to Track, which shifts the camera by the step from
 * `start` to `end`.
 */
#include "game/framework/_CameraSwip.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/input/input_system.h"

void _CameraSwip::Start() {
  if (!mainCamera) mainCamera = gameObject().getComponent<engine::Camera>();
  if (!mainCamera) mainCamera = engine::Camera::main();
}

void _CameraSwip::LateUpdate() {
  engine::InputSystem* input = services().input;
  if (!input) return;
  bool pressed = input->pointerPressed();
  engine::Vec2 p = input->pointerPosition();
  // The input's y runs down and Track wants it up: at a height of 800, a y of 200 becomes 600.
  engine::Vec3 pointer{p.x, static_cast<float>(engine::Camera::pixelHeight()) - p.y, 0};
  Track(pressed && !wasPressed_, pressed, !pressed && wasPressed_, pointer, deltaTime());
  wasPressed_ = pressed;
}

void _CameraSwip::Track(bool wentDown, bool held, bool released, engine::Vec3 pointer, float dt) {
  if (wentDown) {
    start = pointer;
    mv = true;
  }
  if (mv && held) {
    end = pointer;
    if (engine::Camera* cam = mainCamera.get()) {
      engine::GameObject g = cam->gameObject();
      // The move is in the camera's own axes: turn it by the camera's rotation.
      float dx = (start.x - end.x) * dt * 0.5f, dy = (start.y - end.y) * dt * 0.5f;
      float r = g.rotation() / engine::kDegreesPerRadian;
      float cs = std::cos(r), sn = std::sin(r);
      g.setPosition(g.position() + engine::Vec3{dx * cs - dy * sn, dx * sn + dy * cs, 0});
    }
    // Each frame measures only its own step; without this the whole distance since the press would
    // be added again every frame.
    start = end;
  }
  if (released) {
    mv = false;
    end = pointer;
    deltaX = start.x - end.x;
  }
}
