/*
 * Moves pictures between packed RGB memory and PNG files, and widens them to RGBA. Saving lends
 * the image's own pixels to an SDL surface, while loading copies rows out of one. The functions
 * share no state, and the two that touch files report failure through their result and a log line.
 */
#include "engine/render/rgb_image.h"

#include <algorithm>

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
  // For shot.png the data goes to shot.png.partial in the same folder, so a failed write leaves an
  // earlier shot.png as it was.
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

RgbImage loadPng(const std::filesystem::path& file) {
  RgbImage image;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgb) {
    log().warning("png " + file.string() + ": " + IMG_GetError());
    return image;
  }
  image.width = rgb->w;
  image.height = rgb->h;
  image.pixels.resize(std::size_t(rgb->w) * rgb->h * 3);
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    // SDL may pad surface rows: at width 5 a row has 15 bytes of colour but the pitch can be 16.
    // So the source steps by pitch and the packed copy by width * 3.
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + std::size_t(y) * rgb->pitch;
    std::copy_n(row, std::size_t(rgb->w) * 3, image.pixels.begin() + std::size_t(y) * rgb->w * 3);
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return image;
}

std::vector<std::uint8_t> opaqueRgba(const RgbImage& image) {
  const size_t n = image.empty() ? 0 : static_cast<size_t>(image.width) * image.height;
  std::vector<std::uint8_t> rgba(n * 4);
  // Stops early when there are fewer pixels than the size claims; the rest of the output then
  // stays zero.
  for (size_t i = 0; i < n && i * 3 + 2 < image.pixels.size(); ++i) {
    rgba[i * 4] = image.pixels[i * 3];
    rgba[i * 4 + 1] = image.pixels[i * 3 + 1];
    rgba[i * 4 + 2] = image.pixels[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
  return rgba;
}

}  // namespace engine
