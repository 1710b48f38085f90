/*
 * Converts points between world units, reference pixels and the 0..1 viewport, with world and
 * viewport always meeting in screen space.
 */
#include "engine/render/camera_view.h"

namespace engine {

Vec2 CameraView::worldToScreen(Vec2 world) const {
  // With size 5, k is 1280 / 10 = 128, so a point one unit above the centre lands at y 640 - 128 =
  // 512.
  float k = pixelsPerUnit();
  return {kReferenceWidth * 0.5f + (world.x - x) * k, kReferenceHeight * 0.5f - (world.y - y) * k};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
  float k = pixelsPerUnit();
  return {x + (screen.x - kReferenceWidth * 0.5f) / k,
          y - (screen.y - kReferenceHeight * 0.5f) / k};
}

Vec2 CameraView::screenToViewport(Vec2 screen) {
  return {screen.x / kReferenceWidth, 1 - screen.y / kReferenceHeight};
}

Vec2 CameraView::viewportToScreen(Vec2 viewport) {
  return {viewport.x * kReferenceWidth, (1 - viewport.y) * kReferenceHeight};
}

Vec2 CameraView::worldToViewport(Vec2 world) const {
  return screenToViewport(worldToScreen(world));
}

Vec2 CameraView::viewportToWorld(Vec2 viewport) const {
  return screenToWorld(viewportToScreen(viewport));
}

}  // namespace engine
