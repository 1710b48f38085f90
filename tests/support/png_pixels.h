#pragma once
// Pictures written by the renderer, read back so that tests check what was drawn: a colour at a
// point, or how much of a region holds a colour (a sprite, a bar, the ink of a text).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/rgb_image.h"

namespace test_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// 0xRRGGBB, as colours are written in scene files ("#22343C").
constexpr Rgb rgb(uint32_t hex) {
  return {static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
          static_cast<int>(hex & 0xFF)};
}

// The picture in `file` as RGB rows, or none when it is missing or not a picture.
inline std::optional<engine::RgbImage> readPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  engine::RgbImage image;
  image.width = rgb->w;
  image.height = rgb->h;
  const size_t row = static_cast<size_t>(rgb->w) * 3;
  image.pixels.resize(row * static_cast<size_t>(rgb->h));
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&image.pixels[row * static_cast<size_t>(y)],
                static_cast<const uint8_t*>(rgb->pixels) + static_cast<ptrdiff_t>(y) * rgb->pitch,
                row);
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return image;
}

// Within `tolerance` in every channel: scaling and blending move colours by a step or two.
inline bool isNear(engine::RgbImage::Pixel p, Rgb c, int tolerance = 3) {
  return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
         std::abs(p.b - c.b) <= tolerance;
}

// How many pixels of the rectangle from (x, y), w by h (clipped to the picture), are near `c`.
inline int countNear(const engine::RgbImage& image, int x, int y, int w, int h, Rgb c,
                     int tolerance = 3) {
  int count = 0;
  for (int py = std::max(y, 0); py < std::min(y + h, image.height); ++py)
    for (int px = std::max(x, 0); px < std::min(x + w, image.width); ++px)
      count += isNear(image.at(px, py), c, tolerance);
  return count;
}

// "(r,g,b) at (x,y)", for failure messages.
inline std::string pixelAt(const engine::RgbImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") is outside the picture";
  engine::RgbImage::Pixel p = image.at(x, y);
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) +
         ") at (" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// For EXPECT_TRUE: the pixel at (x, y) is near `c`; a failure says what is there instead.
inline ::testing::AssertionResult pixelIs(const engine::RgbImage& image, int x, int y, Rgb c,
                                          int tolerance = 3) {
  if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
      isNear(image.at(x, y), c, tolerance))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected (" << c.r << "," << c.g << "," << c.b << "), found " << pixelAt(image, x, y);
}

}  // namespace test_support
