#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_library.h"
#include "engine/render/letterbox.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite_library.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Painter;
class Resources;

enum class DisplayMode { Headless, Windowed, Fullscreen };

struct RendererConfig {
  DisplayMode mode = DisplayMode::Headless;
  int windowWidth = 450;  // window coordinates; fullscreen takes the desktop's size
  int windowHeight = 800;
  std::string title = "";           // the window's caption
  std::filesystem::path icon = {};  // a picture file for the window's icon; none when empty
  Resources* resources = nullptr;   // the current context's when null
};

// The rendering service. Each frame the scene is walked into a draw list and handed over with
// the camera (submit); present() shows it in the window, letterboxed; capture() paints the
// last submitted frame at the reference size for screenshots. Without a window (headless) the
// frame is painted only when captured, by SDL's software renderer into a memory surface, so
// pictures come out the same with any video driver or none.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Opens the window, or the memory surface when headless. When a window cannot be made the
  // renderer stays usable headless and open() answers false (the reason is logged).
  bool open(const RendererConfig& config);
  void close();
  bool headless() const { return window_ == nullptr; }
  SDL_Window* window() const { return window_; }
  // Whether the window shows the icon it was opened with.
  bool hasWindowIcon() const { return hasIcon_; }

  SpriteLibrary& sprites() { return *sprites_; }
  FontLibrary& fonts() { return *fonts_; }

  void submit(const CameraView& camera, DrawList list);
  const DrawList& frame() const { return frame_; }
  const CameraView& camera() const { return camera_; }
  // Draws the last submitted frame into the window and shows it; nothing when headless.
  void present();
  // The last submitted frame at 720 x 1280; empty when it cannot be painted.
  RgbImage capture();
  bool capture(const std::filesystem::path& file);

  // The window's current mapping of the reference screen (identity when headless).
  Letterbox letterbox() const;
  std::optional<Vec2> windowToScreen(Vec2 window) const {
    return letterbox().windowToReference(window);
  }
  Vec2 screenToWindow(Vec2 screen) const { return letterbox().referenceToWindow(screen); }

  // Width and height of a label's text as laid out in its rectangle, in reference pixels.
  Vec2 measureText(const TextDraw& text);

 private:
  bool openHeadless();
  void setWindowIcon(const std::filesystem::path& file);
  Painter* capturePainter();

  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<FontLibrary> fonts_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* windowRenderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the reference-size target for captures in a window
  std::unique_ptr<Painter> windowPainter_;
  // Memory surface painting: the headless frame, and captures when the window's renderer
  // cannot render into a texture.
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* softRenderer_ = nullptr;
  std::unique_ptr<Painter> softPainter_;
  bool videoStarted_ = false;
  bool hasIcon_ = false;
  DrawList frame_;
  CameraView camera_;
};

}  // namespace engine
