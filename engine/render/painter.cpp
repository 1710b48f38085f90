/*
 * Draws a DrawList through an SDL renderer and can read the result back as RGB pixels. draw()
 * paints the bars and background, then the sprites under the UI, the UI items and the sprites over
 * it, each scaled from reference to drawable pixels. Textures are made on first use and kept:
 * images by their index in the sprite library, text by font and line. Text entries carry the
 * number of the frame that last used them, which evictUnused() compares once the frame is drawn.
 */
#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/font_library.h"
#include "engine/render/sprite_library.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace {

// Cached text entries beyond this count are dropped when a frame did not use them.
constexpr std::size_t kTextCacheLimit = 1024;

// Clamping comes first so that out-of-range colours do not wrap in the 8-bit result; 0.5 gives
// 127.5, rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool visible(const Color& c) { return c.a > 0; }

// One textured quad: `center` is the rotation point relative to the top-left of `dst`, and
// `degrees` is counter-clockwise as seen (SDL turns clockwise, screen y being down).
void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
          float degrees, SDL_FPoint center, int flip, const Color& color) {
  // The tint stays on the texture after the call, and textures are shared between draws, so it is
  // set again for every copy.
  SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(texture, channel(color.a));
  if (degrees == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer, texture, src, &dst);
    return;
  }
  SDL_RenderCopyExF(renderer, texture, src, &dst, -degrees, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts)
    : renderer_(renderer), sprites_(sprites), fonts_(fonts) {
  // Smooth scaling costs the software renderer about twice the time of a rotated sprite; a GPU
  // does it for free.
  SDL_RendererInfo info{};
  smooth_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
  // A single white pixel, stretched and tinted, serves as the plain rectangle of images without a
  // sprite.
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (white) {
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    white_ = SDL_CreateTextureFromSurface(renderer_, white);
    SDL_FreeSurface(white);
  }
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() {
  // The renderer must still exist here, since SDL destroys a renderer's textures along with it.
  for (SDL_Texture* t : images_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [key, line] : lines_)
    if (line.texture) SDL_DestroyTexture(line.texture);
  if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* Painter::imageTexture(int image) {
  const ImageInfo* info = sprites_.image(image);
  if (!info) return nullptr;
  auto index = static_cast<std::size_t>(image);
  // The three vectors grow together and share the image index, so a slot in one always has its
  // partners in the others.
  if (index >= images_.size()) {
    images_.resize(index + 1, nullptr);
    failed_.resize(index + 1, false);
    versions_.resize(index + 1, 0);
  }
  // Dynamic images branch off before the failure check: their texture is tried again on later
  // draws, while a file that failed once is not loaded again.
  if (info->dynamic) return dynamicTexture(index, *info);
  if (images_[index] || failed_[index]) return images_[index];
  SDL_Surface* surface = IMG_Load(info->file.c_str());
  if (surface) {
    images_[index] = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  if (!images_[index]) {
    failed_[index] = true;
    log().error("image " + info->file.string() + ": cannot be drawn: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(images_[index], SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(images_[index], smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return images_[index];
}

SDL_Texture* Painter::dynamicTexture(std::size_t index, const ImageInfo& info) {
  // A reference to the slot, so a texture destroyed or created below is updated in images_ itself.
  SDL_Texture*& texture = images_[index];
  if (info.released || info.rgba.empty()) return nullptr;
  // The pixels are uploaded only when the version has changed; the stored version counts only
  // while a texture exists.
  if (texture && versions_[index] == info.version) return texture;
  int w = 0, h = 0;
  // A streaming texture cannot change size, so a picture with new dimensions gets a new one.
  if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != info.width ||
                  h != info.height)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                info.width, info.height);
    if (!texture) {
      // Only the first failure is logged, though creation is attempted again each time.
      if (!failed_[index])
        log().error("image " + info.file.string() + ": no texture: " + SDL_GetError());
      failed_[index] = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The index may already be listed when the texture was replaced for its size; listing it twice
    // would make dropReleasedDynamics() handle it twice.
    if (std::find(dynamics_.begin(), dynamics_.end(), index) == dynamics_.end())
      dynamics_.push_back(index);
  }
  // The pitch is in bytes, four per pixel with no padding, so the buffer must hold width * height
  // * 4 bytes.
  SDL_UpdateTexture(texture, nullptr, info.rgba.data(), info.width * 4);
  versions_[index] = info.version;
  return texture;
}

// Destroys the textures of dynamic images that were released or are no longer known to the sprite
// library. It runs at the start of a frame, before anything is drawn with them.
void Painter::dropReleasedDynamics() {
  std::erase_if(dynamics_, [this](std::size_t index) {
    const ImageInfo* info = sprites_.image(static_cast<int>(index));
    if (info && !info->released) return false;
    if (images_[index]) SDL_DestroyTexture(images_[index]);
    // The slot outlives the texture, so it is cleared to keep a later lookup from returning a
    // destroyed one.
    images_[index] = nullptr;
    return true;
  });
}

void Painter::draw(const DrawList& list, const CameraView& camera, const Letterbox& box) {
  // Advanced before any drawing, so the text entries touched in this frame are the ones
  // evictUnused() spares.
  ++frame_;
  dropReleasedDynamics();
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  const auto& v = box.viewport();
  SDL_Rect viewport{v.x, v.y, v.w, v.h};
  // From here on SDL measures from the viewport's corner, so the clip starts at 0,0 and the draw
  // methods apply the scale but not the bar offset.
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_Rect clip{0, 0, v.w, v.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  const Color& bg = camera.background;
  SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderFillRect(renderer_, &clip);

  for (std::size_t i : list.spriteOrder(DrawList::Band::UnderUi))
    drawSprite(list.sprites()[i], camera, box);
  for (const auto& item : list.ui()) {
    if (item.isText)
      drawText(list.texts()[item.index], box);
    else
      drawImage(list.images()[item.index], box);
  }
  for (std::size_t i : list.spriteOrder(DrawList::Band::OverUi))
    drawSprite(list.sprites()[i], camera, box);
  // Must come after the last text is drawn, when every entry in use bears this frame's number.
  evictUnused();
}

void Painter::drawSprite(const SpriteDraw& s, const CameraView& camera, const Letterbox& box) {
  if (!visible(s.color) || !s.sprite.valid() || s.scale.x == 0 || s.scale.y == 0) return;
  SDL_Texture* texture = imageTexture(s.sprite.image);
  if (!texture) return;
  // Mirroring, by flag or by negative scale, happens about the pivot.
  bool mirrorX = s.flipX != (s.scale.x < 0);
  // A flip flag and a negative scale on the same axis cancel each other out.
  bool mirrorY = s.flipY != (s.scale.y < 0);
  // Mirroring moves the pivot to the other side of the quad: 0.25 from the left becomes 0.75.
  float px = mirrorX ? 1 - s.sprite.pivot.x : s.sprite.pivot.x;
  float py = mirrorY ? 1 - s.sprite.pivot.y : s.sprite.pivot.y;
  float unit = camera.pixelsPerUnit();
  Vec2 size = s.sprite.worldSize();
  float w = size.x * std::fabs(s.scale.x) * unit * box.scaleX();
  float h = size.y * std::fabs(s.scale.y) * unit * box.scaleY();
  Vec2 at = camera.worldToScreen(s.position);
  at = {at.x * box.scaleX(), at.y * box.scaleY()};
  // The sprite pivot counts up from the bottom while screen y runs down, hence 1 - py: with py 0
  // and h 100 the quad's top is 100 above the position.
  SDL_FRect dst{at.x - px * w, at.y - (1 - py) * h, w, h};
  SDL_Rect src{s.sprite.rect.x, s.sprite.rect.y, s.sprite.rect.w, s.sprite.rect.h};
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  copy(renderer_, texture, &src, dst, s.rotation, {px * w, (1 - py) * h}, flip, s.color);
}

void Painter::drawImage(const ImageDraw& image, const Letterbox& box) {
  if (!visible(image.color) || image.rect.w <= 0 || image.rect.h <= 0) return;
  SDL_Texture* texture = white_;
  SDL_Rect src{0, 0, 1, 1};
  if (image.sprite.valid()) {
    // If the sprite's texture cannot be had, the image is skipped; it does not fall back to the
    // white rectangle.
    texture = imageTexture(image.sprite.image);
    src = {image.sprite.rect.x, image.sprite.rect.y, image.sprite.rect.w, image.sprite.rect.h};
  }
  if (!texture) return;
  SDL_FRect dst{image.rect.x * box.scaleX(), image.rect.y * box.scaleY(),
                image.rect.w * box.scaleX(), image.rect.h * box.scaleY()};
  copy(renderer_, texture, &src, dst, image.rotation,
       {image.pivot.x * dst.w, image.pivot.y * dst.h}, SDL_FLIP_NONE, image.color);
}

TTF_Font* Painter::fontFor(const TextDraw& text, float scale) {
  int pixels = static_cast<int>(std::lround(text.size * scale));
  // FontLibrary returns null for sizes below 1, so tiny text is held at one pixel.
  return fonts_.font(text.font, std::max(pixels, 1));
}

const std::vector<std::string>& Painter::layoutLines(TTF_Font* font, const TextDraw& text,
                                                     float width) {
  // Zero marks a label without wrapping, so a wrapped width under one pixel is raised to 1 to stay
  // distinct. Whole pixels also let nearly equal widths share a cached layout.
  int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(width))) : 0;
  auto key = std::make_tuple(font, text.text, wrapWidth);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    auto measure = [font](std::string_view run) {
      int w = 0, h = 0;
      // The run is copied because SDL_ttf needs a terminated string, which a view into the text
      // does not give.
      TTF_SizeUTF8(font, std::string(run).c_str(), &w, &h);
      return static_cast<float>(w);
    };
    it = layouts_.emplace(key, Layout{breakLines(text.text, float(wrapWidth), measure), 0}).first;
  }
  it->second.used = frame_;
  // Refers into the cache, so it holds only until the entry is evicted; drawText() is done with it
  // before draw() evicts.
  return it->second.lines;
}

const Painter::LineTexture& Painter::lineTexture(TTF_Font* font, const std::string& line) {
  auto [it, added] = lines_.try_emplace({font, line});
  LineTexture& entry = it->second;
  entry.used = frame_;
  // An empty line, or one that failed to render, keeps an entry without a texture, so the failure
  // is not logged again while the entry stays cached.
  if (!added || line.empty()) return entry;
  // White glyphs, tinted per label by the texture's colour modulation.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    log().error("text \"" + line + "\": " + TTF_GetError());
    return entry;
  }
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.w = surface->w;
  entry.h = surface->h;
  SDL_FreeSurface(surface);
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return entry;
}

std::vector<std::string> Painter::layout(const TextDraw& text, float scale) {
  TTF_Font* font = fontFor(text, scale);
  if (!font) return {};
  return layoutLines(font, text, text.rect.w * scale);
}

Vec2 Painter::measure(const TextDraw& text) {
  // Scale 1 measures in reference pixels, whatever the window size.
  TTF_Font* font = fontFor(text, 1);
  if (!font) return {};
  const auto& lines = layoutLines(font, text, text.rect.w);
  float widest = 0;
  for (const auto& line : lines) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, float(w));
  }
  // Three lines with a line skip of 40 and a spacing of 1.5 measure 180 high.
  return {widest, TTF_FontLineSkip(font) * text.lineSpacing * lines.size()};
}

void Painter::drawText(const TextDraw& text, const Letterbox& box) {
  if (!visible(text.color) || text.text.empty()) return;
  float scale = box.scaleY();
  TTF_Font* font = fontFor(text, scale);
  if (!font) return;
  SDL_FRect r{text.rect.x * box.scaleX(), text.rect.y * box.scaleY(), text.rect.w * box.scaleX(),
              text.rect.h * box.scaleY()};
  // A label shrunk to nothing (a panel scaled to 0 to hide it) shows nothing; wrapped into no
  // width it would otherwise stand one letter a line down the screen.
  if (!(r.w > 0) || !(r.h > 0)) return;
  const auto& lines = layoutLines(font, text, r.w);
  float lineHeight = TTF_FontLineSkip(font) * text.lineSpacing;
  float total = lineHeight * lines.size();
  // Text taller than the rectangle overflows by its alignment: with height 100 and total 140,
  // Middle starts 20 above the top and ends 20 below the bottom.
  float y = text.vAlign == VAlign::Top      ? r.y
            : text.vAlign == VAlign::Middle ? r.y + (r.h - total) / 2
                                            : r.y + r.h - total;
  // One pivot for the whole label, so rotated lines turn together as a block; the copy below
  // restates it relative to each line's corner.
  SDL_FPoint pivot{r.x + text.pivot.x * r.w, r.y + text.pivot.y * r.h};
  for (const auto& line : lines) {
    const LineTexture& t = lineTexture(font, line);
    if (t.texture) {
      float x = text.hAlign == HAlign::Left     ? r.x
                : text.hAlign == HAlign::Center ? r.x + (r.w - t.w) / 2
                                                : r.x + r.w - t.w;
      // Whole pixel positions and the texture's own size keep unrotated glyphs from being
      // resampled.
      SDL_FRect dst{std::round(x), std::round(y), float(t.w), float(t.h)};
      copy(renderer_, t.texture, nullptr, dst, text.rotation, {pivot.x - dst.x, pivot.y - dst.y},
           SDL_FLIP_NONE, text.color);
    }
    // Advances for lines without a texture too, so blank lines keep their height.
    y += lineHeight;
  }
}

void Painter::evictUnused() {
  // Nothing is dropped up to the limit, and entries used in this frame stay even beyond it.
  if (lines_.size() > kTextCacheLimit) {
    std::erase_if(lines_, [this](auto& entry) {
      if (entry.second.used == frame_) return false;
      // The entry holds a bare pointer, so erasing it alone would leak the texture.
      if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
      return true;
    });
  }
  if (layouts_.size() > kTextCacheLimit)
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.used != frame_; });
}

RgbImage Painter::read(int width, int height) {
  RgbImage image;
  // draw() leaves its viewport and clip set; without the reset the rectangle would be taken
  // relative to the letterboxed area. Call this before presenting, as SDL does not keep the back
  // buffer's contents afterwards.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  image.pixels.resize(std::size_t(width) * height * 3);
  SDL_Rect rect{0, 0, width, height};
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGB24, image.pixels.data(),
                           width * 3) != 0) {
    log().error(std::string("render: cannot read pixels: ") + SDL_GetError());
    // A failed read returns no pixels, and the width and height are filled in only on success.
    image.pixels.clear();
    return image;
  }
  image.width = width;
  image.height = height;
  return image;
}

}  // namespace engine
