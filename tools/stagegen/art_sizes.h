#pragma once
// The pixel sizes of the pictures the art generator drew, read from their PNG headers, so the
// stages scale grounds and decorations to the world sizes they want whatever size the art has.
#include <filesystem>
#include <map>
#include <string>

namespace stagegen {

struct PixelSize {
  int w = 0, h = 0;
};

// The width and height in a PNG file's header, or none (0 x 0) when the file is missing or is
// not a PNG.
PixelSize pngSize(const std::filesystem::path& file);

class ArtSizes {
 public:
  explicit ArtSizes(std::filesystem::path root) : root_(std::move(root)) {}

  // The size of the picture at resource `path` ("btls/ground1"), or `fallback` while it is not
  // drawn: the scene then names it all the same, and scales it as if it had that size.
  PixelSize of(const std::string& path, PixelSize fallback) const;

  // World size at the engine's 100 pixels a unit.
  static double units(int pixels) { return pixels / 100.0; }

 private:
  std::filesystem::path root_;
  mutable std::map<std::string, PixelSize> seen_;
};

}  // namespace stagegen
