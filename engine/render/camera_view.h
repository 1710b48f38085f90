#pragma once
#include "engine/core/math.h"
#include "engine/render/letterbox.h"

namespace engine {

// What the one orthographic camera sees. Three spaces:
//   world     units, y up;
//   screen    reference-screen pixels (720 x 1280), origin top-left, y down;
//   viewport  0..1 over the reference screen, origin bottom-left, y up.
// The camera's centre is the screen's centre; `size` is half the visible world height.
struct CameraView {
  float x = 0;
  float y = 0;
  float size = 5;
  Color background{0.19f, 0.30f, 0.47f, 1};

  float pixelsPerUnit() const { return kReferenceHeight / (2 * size); }
  float halfWidth() const { return size * kReferenceWidth / kReferenceHeight; }

  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToViewport(Vec2 world) const;
  Vec2 viewportToWorld(Vec2 viewport) const;
  static Vec2 screenToViewport(Vec2 screen);
  static Vec2 viewportToScreen(Vec2 viewport);
};

}  // namespace engine
