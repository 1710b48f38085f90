// Base: colours and transparency of the visible element of an object. The element is the first
// present of: UI image, sprite renderer, text label (and raw image for SetColor).
#include "engine/core/color_text.h"
#include "engine/core/log.h"
#include "game/framework/Base.h"

namespace {
// The colour of the element, or none when the object has no element.
Color* elementColor(GameObject obj, bool withRawImage) {
  if (auto* img = obj.getComponent<engine::Image>()) return &img->color;
  if (auto* sr = obj.getComponent<engine::SpriteRenderer>()) return &sr->color;
  if (auto* t = obj.getComponent<engine::Text>()) return &t->color;
  if (withRawImage)
    if (auto* raw = obj.getComponent<engine::RawImage>()) return &raw->color;
  return nullptr;
}
}  // namespace

Color Base::toColor(const std::string& c, float alh) {
  // Only "#RRGGBB": the alpha is the caller's.
  std::optional<Color> code = engine::parseColorCode(c);
  if (!code) {
    engine::log().warning("Unknown color code... " + c);
    return {0, 0, 0, alh};
  }
  code->a = alh;
  return *code;
}

void Base::SetColor(GameObject obj, const std::string& color, float alh) {
  if (Color* c = elementColor(obj, true)) *c = toColor(color, alh);
}

Color Base::GetColor(GameObject obj) {
  Color* c = elementColor(obj, false);
  return c ? *c : Color{0, 0, 0, 0};
}

void Base::ColorSet(GameObject obj, Color c) {
  if (Color* e = elementColor(obj, false)) *e = c;
}

Color Base::ColorAdd(GameObject obj, float cf) {
  Color* e = elementColor(obj, false);
  if (!e) return {0, 0, 0, 0};
  *e = {e->r + cf, e->g + cf, e->b + cf, 1};
  return *e;
}

void Base::SetAlpha(GameObject obj, float alh) {
  if (Color* e = elementColor(obj, false)) e->a = alh;
}

void Base::SetAlphaAll(GameObject obj, float alh) {
  // Children's subtrees first, in sibling order, then the object itself.
  for (GameObject& g : GetMyChild(obj)) SetAlpha(g, alh);
}

std::string Base::MaterialGet(GameObject g) {
  if (auto* sr = g.getComponent<engine::SpriteRenderer>()) return sr->material;
  if (auto* img = g.getComponent<engine::Image>()) return img->material;
  return "";
}

void Base::MaterialSet(GameObject g, const std::string& m) {
  // Materials are resource paths; each object holds its own copy of the name.
  if (auto* sr = g.getComponent<engine::SpriteRenderer>())
    sr->material = m;
  else if (auto* img = g.getComponent<engine::Image>())
    img->material = m;
}
