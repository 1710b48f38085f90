#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class Resources;

// One image known to the library. A file's pixels are decoded by whoever draws it; a dynamic
// image (a video's picture) holds the pixels last given to it, and its version counts the
// changes so that each painter uploads a picture once.
struct ImageInfo {
  std::filesystem::path file;
  int width = 0;
  int height = 0;
  bool dynamic = false;
  bool released = false;
  std::vector<std::uint8_t> rgba;  // dynamic images: width x height, 8-bit RGBA, rows from the top
  std::uint64_t version = 0;
};

// Sprites by resource path. A PNG alone is one sprite named after the file; a PNG with a JSON
// file of the same name beside it is a sheet of named sprites:
//   {"pixelsPerUnit":100, "sprites":[{"name":"a","x":0,"y":0,"w":32,"h":32,"pivot":[0.5,0.5]}]}
// Only the PNG header is read here, so sprite sizes are known without a renderer.
class SpriteLibrary {
 public:
  // Resources of the current context unless given.
  explicit SpriteLibrary(Resources* resources = nullptr) : resources_(resources) {}

  // Every sprite of the image at `path`, in sheet order; empty when it does not resolve.
  const std::vector<Sprite>& sheet(std::string_view path);
  // The sprite at `path`: the first of its sheet; or, when `path` is "sheet/name", the sprite
  // `name` of the sheet "sheet". None when nothing resolves (the miss is logged once).
  Sprite sprite(std::string_view path);
  // The sprite `name` of the sheet at `path`; none when absent (logged once as "path/name").
  Sprite sprite(std::string_view path, std::string_view name);

  const ImageInfo* image(int id) const;
  int imageCount() const { return static_cast<int>(images_.size()); }

  // A dynamic image, empty until its first picture: its id, drawn like any other. `name` is how
  // reports and the driver show its sprite.
  int createDynamic(std::string_view name);
  // Replaces its picture; the sprite of the whole new picture, none when `id` is not a live
  // dynamic image or the pixels do not fill width x height.
  Sprite updateDynamic(int id, int width, int height, std::vector<std::uint8_t> rgba);
  // Frees its pixels; painters drop its texture at their next frame. The id is not reused.
  void releaseDynamic(int id);

 private:
  Resources* resources() const;
  const std::vector<Sprite>* loadSheet(std::string_view path, bool logMiss);

  Resources* resources_;
  std::vector<ImageInfo> images_;
  // lower-cased resource path -> its sprites (empty vector: known to be missing or unreadable)
  std::map<std::string, std::vector<Sprite>> sheets_;
};

// Width and height from a PNG file's header; none when it is not a readable PNG.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file);

}  // namespace engine
