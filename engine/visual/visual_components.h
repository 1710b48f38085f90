#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

// The orthographic camera. The main camera is the active object tagged "MainCamera", else the
// active object named "Main Camera".
class Camera : public Component {
 public:
  ENGINE_TYPE(Camera)
  float orthographicSize = 6.4f;  // half the visible world height
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // World point of a viewport point (0..1, bottom-left origin); z is kept.
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  // Reference-screen pixels, origin bottom-left as phone engines report them.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  static int pixelWidth();
  static int pixelHeight();

  static Camera* main();

  template <class B>
  static void Bind(B& b) {
    b.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);
  }
};

// A 2D sprite in world space.
class SpriteRenderer : public Component {
 public:
  ENGINE_TYPE(SpriteRenderer)
  Sprite sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::string material;  // resource path of the material; drawing ignores it

  // World size of the sprite's bounds (scale applied); zero without a sprite.
  Vec2 boundsSize() const;

  template <class B>
  static void Bind(B& b) {
    b.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("material", &SpriteRenderer::material);
  }
};

// A UI canvas: its subtree draws in screen space on top of the world. The canvas rectangle is
// the reference screen (720 x 1280), centred on the screen, y up.
class Canvas : public Behaviour {
 public:
  ENGINE_TYPE(Canvas)
  void Awake() override;
  int sortingOrder = 0;
  // Set, the canvas stands in the world and is seen through this camera: its objects show at
  // their world points, one unit of its scale in the world to a unit of the camera's view
  // (name labels over fighters). Unset, it is laid over the screen.
  GameObject worldCamera;

  template <class B>
  static void Bind(B& b) {
    b.field("sortingOrder", &Canvas::sortingOrder).field("worldCamera", &Canvas::worldCamera);
  }
};

class Image : public Component {
 public:
  ENGINE_TYPE(Image)
  Sprite sprite;
  Color color;
  bool raycastTarget = true;
  std::string material;

  template <class B>
  static void Bind(B& b) {
    b.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("material", &Image::material);
  }
};

class RawImage : public Component {
 public:
  ENGINE_TYPE(RawImage)
  Sprite texture;
  Color color;
  bool raycastTarget = true;

  template <class B>
  static void Bind(B& b) {
    b.field("texture", &RawImage::texture)
        .field("color", &RawImage::color)
        .field("raycastTarget", &RawImage::raycastTarget);
  }
};

class Text : public Component {
 public:
  ENGINE_TYPE(Text)
  std::string text;
  std::string font;  // "Font/<name>" or a family name; empty: the default family
  float fontSize = 32;
  Color color{0.2f, 0.2f, 0.2f, 1};
  HAlign alignment = HAlign::Left;
  VAlign verticalAlignment = VAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;
  bool raycastTarget = false;

  // The font's own name (the last part of its path).
  std::string fontName() const;

  template <class B>
  static void Bind(B& b) {
    b.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("raycastTarget", &Text::raycastTarget);
  }
};

// A button: a click on its object (routed by the input system) runs its bindings, each a
// registered method of a component on a target object, unless it is not interactable.
class Button : public Behaviour {
 public:
  ENGINE_TYPE(Button)
  bool wantsPointer() const override { return true; }
  void OnPointerClick(const PointerEvent& e) override;

  struct Binding {
    GameObject target;
    std::string component;
    std::string method;
    std::string argsJson = "[]";  // JSON list of arguments
    // A copy of a template calls into the copy: its target follows the tree it was copied with.
    template <class Remap>
    void remapObjects(const Remap& remap) {
      target = remap(target);
    }
  };
  bool interactable = true;
  std::vector<Binding> onClick;
  int clickCount = 0;
  // Game code adds its own listeners too.
  std::vector<std::function<void()>> listeners;
  void addListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }

  template <class B>
  static void Bind(B& b) {
    b.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("clickCount", &Button::clickCount);
  }
};

}  // namespace engine
