#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// A picture as tightly packed 8-bit RGB rows, top row first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  struct Pixel {
    std::uint8_t r, g, b;
  };
  Pixel at(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// Writes the image as an RGB PNG. The file appears whole or not at all (written beside it, then
// renamed); missing parent folders are made. False, with the reason logged, on failure.
bool savePng(const RgbImage& image, const std::filesystem::path& file);
// The picture as 8-bit RGBA rows, fully opaque (what dynamic sprites take).
std::vector<std::uint8_t> opaqueRgba(const RgbImage& image);
// Reads a PNG of any colour type as RGB; empty, with the reason logged, when it does not read.
RgbImage loadPng(const std::filesystem::path& file);

}  // namespace engine
