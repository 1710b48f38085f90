#pragma once
#include <optional>

#include "engine/core/math.h"

namespace engine {

// The portrait reference screen every layout is written for.
constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1280;

// Fits the reference screen into a window: scaled uniformly to the largest size that fits the
// drawable (pixel) size, centred, with bars on the two sides left over. The window size is in
// window coordinates (those of pointer events); on high-DPI screens the drawable size is larger.
class Letterbox {
 public:
  Letterbox() : Letterbox(kReferenceWidth, kReferenceHeight) {}
  Letterbox(int windowWidth, int windowHeight)
      : Letterbox(windowWidth, windowHeight, windowWidth, windowHeight) {}
  Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  // Where the reference screen lands, in drawable pixels. Whole pixels, so drawing and hit
  // testing agree on every edge.
  struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
  };
  const Viewport& viewport() const { return viewport_; }
  // Drawable pixels per reference pixel.
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }

  // A window point to the reference screen; none on a bar (or outside the window).
  std::optional<Vec2> windowToReference(Vec2 window) const;
  Vec2 referenceToWindow(Vec2 reference) const;
  Vec2 referenceToDrawable(Vec2 reference) const;

 private:
  int windowWidth_, windowHeight_, drawableWidth_, drawableHeight_;
  Viewport viewport_;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
