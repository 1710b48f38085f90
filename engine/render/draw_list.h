#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

// A sprite quad in world space. The sprite's pivot sits at `position`; rotation is
// counter-clockwise in degrees; a negative scale mirrors like the matching flip.
struct SpriteDraw {
  Sprite sprite;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;  // the layer's rank: lower layers draw first
  int order = 0;         // order inside the layer
  // Layers from this rank up draw over the screen-space UI (sparkles rising over a panel).
  static constexpr int kOverUiLayer = 5;
};

// A UI image (or raw image) in screen space: reference-screen pixels, y down. Without a valid
// sprite it is a plain rectangle of `color`. Rotation is counter-clockwise as seen, in degrees,
// about `pivot` (fractions of the rectangle from its top-left corner).
struct ImageDraw {
  Rect rect;
  Sprite sprite;
  Color color;
  float rotation = 0;
  Vec2 pivot{0.5f, 0.5f};
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A text label in screen space. `font` is a family name or a resource path "Font/<name>"; empty
// means the default family. Lines break at '\n' and, when `wrap` is on, inside the rectangle's
// width. Text that does not fit the height overflows it, aligned as asked.
struct TextDraw {
  Rect rect;
  std::string text;  // UTF-8
  std::string font;
  float size = 32;  // pixel height of the font on the reference screen
  Color color;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;
  float rotation = 0;
  Vec2 pivot{0.5f, 0.5f};
};

// One frame's worth of drawing. World sprites draw first, ordered by (sorting layer, order,
// submission); UI images and labels then draw on top in submission order; world sprites of the
// layers from SpriteDraw::kOverUiLayer up come last, over the UI.
class DrawList {
 public:
  void add(SpriteDraw s) { sprites_.push_back(std::move(s)); }
  void add(ImageDraw image);
  void add(TextDraw text);
  void clear();

  const std::vector<SpriteDraw>& sprites() const { return sprites_; }
  // Indices into sprites() in drawing order: all of them, or those under or over the UI.
  enum class Band { All, UnderUi, OverUi };
  std::vector<std::size_t> spriteOrder(Band band = Band::All) const;

  struct UiItem {
    bool isText;
    std::size_t index;  // into images() or texts()
  };
  const std::vector<UiItem>& ui() const { return ui_; }
  const std::vector<ImageDraw>& images() const { return images_; }
  const std::vector<TextDraw>& texts() const { return texts_; }
  bool empty() const { return sprites_.empty() && ui_.empty(); }

 private:
  std::vector<SpriteDraw> sprites_;
  std::vector<ImageDraw> images_;
  std::vector<TextDraw> texts_;
  std::vector<UiItem> ui_;
};

}  // namespace engine
