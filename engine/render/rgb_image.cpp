#include "engine/render/rgb_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

bool savePng(const RgbImage& image, const std::filesystem::path& file) {
  if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 3) {
    log().error("png " + file.string() + ": no picture to write");
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24,
      image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    log().error("png " + file.string() + ": " + SDL_GetError());
    return false;
  }
  std::filesystem::path partial = file;
  partial += ".partial";
  bool ok = IMG_SavePNG(surface, partial.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (ok) std::filesystem::rename(partial, file, ec);
  if (!ok || ec) {
    log().error("png " + file.string() + ": " + (ok ? ec.message() : std::string(IMG_GetError())));
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace engine
