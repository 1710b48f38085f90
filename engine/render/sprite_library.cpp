/*
 * Turns resource paths into sprites and keeps the table of images they point into. The lookups go
 * through loadSheet(), which finds the file, reads its size, adds an image entry and caches the
 * resulting sprites under the lower-cased path. Dynamic images share the same table but skip the
 * path cache, and get their pixels through updateDynamic(). Entries are not removed, so an image
 * id, being an index into the table, stays valid for the library's life.
 */
#include "engine/render/sprite_library.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 1> kImageExtensions = {".png"};

// The bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

// The sprites a sheet file lists; an unreadable entry is logged and skipped, an unreadable file
// leaves the whole image as one sprite (the caller's fallback).
std::optional<std::vector<Sprite>> parseSheet(const std::filesystem::path& jsonFile,
                                              const Sprite& whole, const ImageInfo& image) {
  // With exceptions turned off, a syntax error or an unopened file gives a discarded document,
  // which the next check catches.
  std::ifstream in(jsonFile, std::ios::binary);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
      !doc["sprites"].is_array()) {
    log().error("sprite sheet " + jsonFile.string() +
                ": not a JSON object with a \"sprites\" array; using the whole image");
    return std::nullopt;
  }
  float ppu = whole.pixelsPerUnit;
  if (doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number() &&
      doc["pixelsPerUnit"].get<float>() > 0)
    ppu = doc["pixelsPerUnit"].get<float>();
  std::vector<Sprite> sprites;
  int index = 0;
  for (const auto& entry : doc["sprites"]) {
    std::string where = jsonFile.string() + " sprite " + std::to_string(index++);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      log().error("sprite sheet " + where + ": needs a \"name\"; skipped");
      continue;
    }
    // Starting from the whole-image sprite gives each entry the same image id and path, and the
    // default pivot when it lists none.
    Sprite s = whole;
    s.name = entry["name"].get<std::string>();
    s.pixelsPerUnit = ppu;
    auto number = [&](const char* key, int fallback) {
      return entry.contains(key) && entry[key].is_number() ? entry[key].get<int>() : fallback;
    };
    // Missing keys fall back to the whole image separately. In an image 64 wide, an entry with x
    // 10 and no w gets 10 + 64 = 74 and is skipped below, while x 32 with w 32 ends exactly at 64
    // and is kept.
    s.rect = {number("x", 0), number("y", 0), number("w", image.width), number("h", image.height)};
    if (s.rect.w <= 0 || s.rect.h <= 0 || s.rect.x < 0 || s.rect.y < 0 ||
        s.rect.x + s.rect.w > image.width || s.rect.y + s.rect.h > image.height) {
      log().error("sprite sheet " + where + " (" + s.name + "): rectangle outside the " +
                  std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " image; skipped");
      continue;
    }
    if (entry.contains("pivot") && entry["pivot"].is_array() && entry["pivot"].size() == 2 &&
        entry["pivot"][0].is_number() && entry["pivot"][1].is_number())
      s.pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
    sprites.push_back(std::move(s));
  }
  // This may be an empty list, when no entry was usable. That differs from nullopt: the caller
  // then keeps an empty sheet and does not fall back to the whole image.
  return sprites;
}

}  // namespace

// Needs just the first 24 bytes: the 8-byte signature, the length and type of the first chunk,
// then width at offset 16 and height at 20. Sides of zero or above 16777216 are refused, so both
// values fit an int.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return std::nullopt;
  if (std::string_view(reinterpret_cast<char*>(header + 12), 4) != "IHDR") return std::nullopt;
  std::uint32_t w = bigEndian32(header + 16), h = bigEndian32(header + 20);
  if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

Resources* SpriteLibrary::resources() const {
  if (resources_) return resources_;
  Context* context = Context::current();
  return context ? context->resources : nullptr;
}

// Null means the path did not resolve and the miss was not remembered; an empty vector means a
// known miss, an unreadable image or a sheet without usable entries. The pointer stays good as
// more sheets load, because map entries do not move. With logMiss false the caller can probe a
// path without a report, and a later call can still log it.
const std::vector<Sprite>* SpriteLibrary::loadSheet(std::string_view path, bool logMiss) {
  std::string key = toLower(path);
  if (auto it = sheets_.find(key); it != sheets_.end()) return &it->second;
  Resources* res = resources();
  if (!res) {
    log().error("sprite " + std::string(path) + ": no resources in the current context");
    return nullptr;
  }
  auto file = res->find(path, kImageExtensions);
  if (!file) {
    if (logMiss) {
      res->reportMissing(path);
      sheets_[key];  // remember the miss
    }
    return nullptr;
  }
  // The entry is made before the header is read, so an unreadable image is cached as empty and
  // logged once.
  auto& sprites = sheets_[key];
  auto size = readPngSize(*file);
  if (!size) {
    log().error("image " + file->string() + " (" + std::string(path) + "): not a readable PNG");
    return &sprites;
  }
  ImageInfo info;
  info.file = *file;
  info.width = size->first;
  info.height = size->second;
  Sprite whole;
  // The id is the index this image is about to get, so it must be taken before the push_back.
  whole.image = static_cast<int>(images_.size());
  whole.path = std::string(path);
  whole.name = file->stem().string();
  whole.rect = {0, 0, info.width, info.height};
  images_.push_back(info);

  std::filesystem::path json = *file;
  json.replace_extension(".json");
  std::error_code ec;
  std::optional<std::vector<Sprite>> listed;
  if (std::filesystem::is_regular_file(json, ec)) listed = parseSheet(json, whole, info);
  if (listed)
    sprites = std::move(*listed);
  else
    sprites.push_back(whole);
  return &sprites;
}

const std::vector<Sprite>& SpriteLibrary::sheet(std::string_view path) {
  static const std::vector<Sprite> kNone;
  const auto* sprites = loadSheet(path, true);
  return sprites ? *sprites : kNone;
}

// Tries the full path first, then splits at the last slash. Both probes are silent, since a failed
// first one is normal for a sheet/name path. The name is compared without regard to case here,
// unlike in the overload that takes the name separately.
Sprite SpriteLibrary::sprite(std::string_view path) {
  if (const auto* sprites = loadSheet(path, false)) {
    if (!sprites->empty()) return sprites->front();
    return {};
  }
  // "Sprites/bicons/bicon_2": the sprite bicon_2 of the sheet Sprites/bicons.
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) {
    if (const auto* sprites = loadSheet(path.substr(0, slash), false)) {
      for (const auto& s : *sprites)
        if (toLower(s.name) == toLower(path.substr(slash + 1))) return s;
    }
  }
  loadSheet(path, true);  // logs the miss once and remembers it
  return {};
}

Sprite SpriteLibrary::sprite(std::string_view path, std::string_view name) {
  const std::vector<Sprite>& sprites = sheet(path);
  for (const auto& s : sprites)
    if (s.name == name) return s;
  // A sheet without that sprite is a miss of its own ("Sprites/bicons/bicon_9"); a sheet that is
  // missing or unreadable has been logged already.
  if (Resources* res = resources(); res && !sprites.empty())
    res->reportMissing(std::string(path) + "/" + std::string(name));
  return {};
}

int SpriteLibrary::createDynamic(std::string_view name) {
  ImageInfo info;
  info.file = std::string(name);
  info.dynamic = true;
  images_.push_back(std::move(info));
  return static_cast<int>(images_.size()) - 1;
}

// The byte count must match exactly: a 2 x 2 picture needs 16 bytes. A refused update leaves the
// old picture and version alone. Sprites returned earlier keep their old rectangle, so after a
// change of size the caller should use the new one.
Sprite SpriteLibrary::updateDynamic(int id, int width, int height, std::vector<std::uint8_t> rgba) {
  if (id < 0 || id >= imageCount()) return {};
  ImageInfo& info = images_[static_cast<size_t>(id)];
  if (!info.dynamic || info.released || width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * height * 4)
    return {};
  info.width = width;
  info.height = height;
  info.rgba = std::move(rgba);
  ++info.version;
  Sprite s;
  s.image = id;
  s.path = info.file.string();
  s.name = s.path;
  s.rect = {0, 0, width, height};
  return s;
}

void SpriteLibrary::releaseDynamic(int id) {
  if (id < 0 || id >= imageCount()) return;
  ImageInfo& info = images_[static_cast<size_t>(id)];
  if (!info.dynamic) return;
  // The flag makes later updates fail, and the version step marks the change for anyone comparing
  // versions.
  info.released = true;
  info.rgba = {};
  ++info.version;
}

// The pointer leads into a vector, so it must not be kept across calls that can add an image, such
// as sheet(), sprite() or createDynamic().
const ImageInfo* SpriteLibrary::image(int id) const {
  if (id < 0 || id >= static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(id)];
}

}  // namespace engine
