#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {

// A rectangle of pixels inside an image file (x, y from the image's top-left corner).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A named region of a loaded image. Plain data, so components can hold sprites by value; the
// image is named by `image`, an index into the SpriteLibrary that made the sprite (-1: none).
struct Sprite {
  int image = -1;
  std::string path;  // resource path it was loaded from ("Image/beetle_001"), for reports
  std::string name;  // its name inside a sheet, or the file's name
  PixelRect rect;
  // Pivot as a fraction of the rectangle, x from the left and y from the bottom (world y is up).
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  bool valid() const { return image >= 0 && rect.w > 0 && rect.h > 0; }
  explicit operator bool() const { return valid(); }
  // Size in world units at scale 1.
  Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace engine
