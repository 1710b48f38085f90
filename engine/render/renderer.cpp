/*
 * Keeps one submitted frame and paints it on request, into an SDL window or off screen at the
 * reference size. open() sets up the window and falls back to a memory surface, which
 * openHeadless() also builds when a capture or a text measurement first needs it. Both painters
 * refer to the sprite and font libraries held here. present() and capture() read the same stored
 * frame and camera, so either can be repeated between submits.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/painter.h"

namespace engine {

// The libraries exist from construction, so a painter can be built for a capture or a measurement
// even before open() is called.
Renderer::Renderer()
    : sprites_(std::make_unique<SpriteLibrary>()), fonts_(std::make_unique<FontLibrary>()) {}

Renderer::~Renderer() { close(); }

void Renderer::close() {
  // Painters hold textures of their renderers: they go first.
  windowPainter_.reset();
  softPainter_.reset();
  // The texture goes before the renderer that made it, and each renderer before the window or
  // surface it draws to.
  if (target_) SDL_DestroyTexture(target_);
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (softRenderer_) SDL_DestroyRenderer(softRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  target_ = nullptr;
  windowRenderer_ = nullptr;
  window_ = nullptr;
  hasIcon_ = false;
  softRenderer_ = nullptr;
  surface_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool Renderer::openHeadless() {
  if (softPainter_) return true;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) softRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!softRenderer_) {
    log().error(std::string("render: no memory surface renderer: ") + SDL_GetError());
    return false;
  }
  softPainter_ = std::make_unique<Painter>(softRenderer_, *sprites_, *fonts_);
  return true;
}

bool Renderer::open(const RendererConfig& config) {
  // The old painters refer to the libraries replaced below, so they have to be gone first.
  close();
  sprites_ = std::make_unique<SpriteLibrary>(config.resources);
  fonts_ = std::make_unique<FontLibrary>(config.resources);
  if (config.mode == DisplayMode::Headless) return openHeadless();

  // The message takes SDL_GetError() before close() makes further SDL calls that could replace it.
  // The result is false even when the memory surface opens.
  auto fail = [this](const std::string& what) {
    log().error("render: " + what + ": " + SDL_GetError() + "; running without a window");
    close();
    openHeadless();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.mode == DisplayMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.windowWidth, config.windowHeight, flags);
  if (!window_) return fail("no window");
  if (!config.icon.empty()) setWindowIcon(config.icon);
  windowRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!windowRenderer_) return fail("no renderer for the window");
  windowPainter_ = std::make_unique<Painter>(windowRenderer_, *sprites_, *fonts_);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(windowRenderer_, &info);
  log().info(std::string("render: window through ") + (info.name ? info.name : "?") + " >- " +
             SDL_GetCurrentVideoDriver());
  return true;
}

// A picture that does not read leaves the system's default icon: the game runs on without it.
void Renderer::setWindowIcon(const std::filesystem::path& file) {
  SDL_Surface* icon = IMG_Load(file.c_str());
  if (!icon) {
    log().warning("render: no window icon from " + file.string() + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  hasIcon_ = true;
}

void Renderer::submit(const CameraView& camera, DrawList list) {
  camera_ = camera;
  frame_ = std::move(list);
}

// Window coordinates and drawable pixels can differ on high-density displays: a 450 x 800 window
// may have 900 x 1600 pixels. If the pixel size cannot be read, the two are taken as equal.
Letterbox Renderer::letterbox() const {
  if (!window_) return Letterbox();
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (SDL_GetRendererOutputSize(windowRenderer_, &dw, &dh) != 0) {
    dw = w;
    dh = h;
  }
  return Letterbox(w, h, dw, dh);
}

void Renderer::present() {
  if (!windowPainter_) return;
  windowPainter_->draw(frame_, camera_, letterbox());
  SDL_RenderPresent(windowRenderer_);
}

// Picks where a capture is painted. The window's painter comes back with its renderer switched to
// the reference-size texture, and the caller has to switch it back. A failure on that path leads
// to the memory surface, and a failure there to null.
Painter* Renderer::capturePainter() {
  if (windowPainter_ && SDL_RenderTargetSupported(windowRenderer_)) {
    if (!target_) {
      target_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, kReferenceWidth, kReferenceHeight);
      if (!target_) log().warning(std::string("render: no capture texture: ") + SDL_GetError());
    }
    if (target_ && SDL_SetRenderTarget(windowRenderer_, target_) == 0) return windowPainter_.get();
  }
  return openHeadless() ? softPainter_.get() : nullptr;
}

RgbImage Renderer::capture() {
  Painter* painter = capturePainter();
  if (!painter) return {};
  painter->draw(frame_, camera_, Letterbox());
  // The pixels are read while the texture is still the target; after that, null points the
  // renderer back at the window for the next present().
  RgbImage image = painter->read(kReferenceWidth, kReferenceHeight);
  if (painter == windowPainter_.get()) SDL_SetRenderTarget(windowRenderer_, nullptr);
  return image;
}

bool Renderer::capture(const std::filesystem::path& file) {
  RgbImage image = capture();
  if (image.empty()) {
    log().error("screenshot " + file.string() + ": the frame could not be painted");
    return false;
  }
  return savePng(image, file);
}

Vec2 Renderer::measureText(const TextDraw& text) {
  Painter* painter = windowPainter_ ? windowPainter_.get() : nullptr;
  if (!painter && openHeadless()) painter = softPainter_.get();
  return painter ? painter->measure(text) : Vec2{};
}

}  // namespace engine
