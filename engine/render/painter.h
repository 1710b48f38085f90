#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/letterbox.h"
#include "engine/render/rgb_image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SpriteLibrary;
class FontLibrary;
struct ImageInfo;

// Draws draw lists through one SDL renderer, which owns the textures: so a painter keeps the
// textures of images and of text lines made for its renderer, and drops them with it.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears the target to black (the bars) and draws the frame into the letterbox viewport.
  void draw(const DrawList& list, const CameraView& camera, const Letterbox& box);
  // The target's pixels in `width` x `height` from its top-left corner.
  RgbImage read(int width, int height);

  // Lines of a label as laid out at `scale` drawable pixels per reference pixel.
  std::vector<std::string> layout(const TextDraw& text, float scale);
  // Width of the widest line and height of all lines, in reference pixels.
  Vec2 measure(const TextDraw& text);

  SDL_Renderer* renderer() const { return renderer_; }
  std::size_t cachedTextTextures() const { return lines_.size(); }

 private:
  struct LineTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;
  };
  struct Layout {
    std::vector<std::string> lines;
    std::uint64_t used = 0;
  };

  SDL_Texture* imageTexture(int image);
  // The texture of a dynamic image, uploaded again when its version moved on.
  SDL_Texture* dynamicTexture(std::size_t index, const ImageInfo& info);
  void dropReleasedDynamics();
  const LineTexture& lineTexture(TTF_Font* font, const std::string& line);
  const std::vector<std::string>& layoutLines(TTF_Font* font, const TextDraw& text, float width);
  TTF_Font* fontFor(const TextDraw& text, float scale);
  void drawSprite(const SpriteDraw& s, const CameraView& camera, const Letterbox& box);
  void drawImage(const ImageDraw& image, const Letterbox& box);
  void drawText(const TextDraw& text, const Letterbox& box);
  void evictUnused();

  SDL_Renderer* renderer_;
  SpriteLibrary& sprites_;
  FontLibrary& fonts_;
  bool smooth_ = false;  // linear filtering of scaled images
  SDL_Texture* white_ = nullptr;
  std::vector<SDL_Texture*> images_;     // by image id; null until first drawn
  std::vector<bool> failed_;             // images that could not be decoded (logged once)
  std::vector<std::uint64_t> versions_;  // dynamic images: the version each texture holds
  std::vector<std::size_t> dynamics_;    // indices of the dynamic images with a texture
  std::map<std::pair<TTF_Font*, std::string>, LineTexture> lines_;
  std::map<std::tuple<TTF_Font*, std::string, int>, Layout> layouts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
