/*
 * Computes the centred viewport once, in the constructor, and maps points between window, drawable
 * and reference coordinates with it. Sizes are raised to at least 1, so none of the divisions
 * meets a zero.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
    : windowWidth_(std::max(windowWidth, 1)),
      windowHeight_(std::max(windowHeight, 1)),
      drawableWidth_(std::max(drawableWidth, 1)),
      drawableHeight_(std::max(drawableHeight, 1)) {
  // A 1920 x 1080 drawable gives min(2.67, 0.84375): the width 607.5 rounds to 608, the height is
  // 1080 and x is (1920 - 608) / 2 = 656.
  float scale =
      std::min(float(drawableWidth_) / kReferenceWidth, float(drawableHeight_) / kReferenceHeight);
  viewport_.w = std::clamp(int(std::lround(kReferenceWidth * scale)), 1, drawableWidth_);
  viewport_.h = std::clamp(int(std::lround(kReferenceHeight * scale)), 1, drawableHeight_);
  viewport_.x = (drawableWidth_ - viewport_.w) / 2;
  viewport_.y = (drawableHeight_ - viewport_.h) / 2;
  // Taken from the rounded viewport, not from `scale`, so reference x 720 lands on its right edge;
  // the two scales can differ slightly.
  scaleX_ = float(viewport_.w) / kReferenceWidth;
  scaleY_ = float(viewport_.h) / kReferenceHeight;
}

Vec2 Letterbox::referenceToDrawable(Vec2 reference) const {
  return {viewport_.x + reference.x * scaleX_, viewport_.y + reference.y * scaleY_};
}

Vec2 Letterbox::referenceToWindow(Vec2 reference) const {
  Vec2 d = referenceToDrawable(reference);
  return {d.x * windowWidth_ / drawableWidth_, d.y * windowHeight_ / drawableHeight_};
}

std::optional<Vec2> Letterbox::windowToReference(Vec2 window) const {
  float dx = window.x * drawableWidth_ / windowWidth_;
  float dy = window.y * drawableHeight_ / windowHeight_;
  // Half-open: the pixel column at viewport x + w already belongs to the right bar.
  if (dx < viewport_.x || dy < viewport_.y || dx >= viewport_.x + viewport_.w ||
      dy >= viewport_.y + viewport_.h)
    return std::nullopt;
  return Vec2{(dx - viewport_.x) / scaleX_, (dy - viewport_.y) / scaleY_};
}

}  // namespace engine
