/*
 * Converts sprites, text alignments and button bindings between their C++ values and JSON. Reading
 * a sprite goes through the current context's renderer, so that one needs a running renderer,
 * while the others work on the JSON alone. Decoders answer false with a message in `error` when
 * the JSON has the wrong form.
 */
#include "engine/visual/visual_codecs.h"

#include "engine/core/context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"

namespace engine {

namespace {
SpriteLibrary* library() {
  Context* c = Context::current();
  return (c && c->renderer) ? &c->renderer->sprites() : nullptr;
}
}  // namespace

Json Codec<Sprite>::encode(const Sprite& s) {
  if (!s) return nullptr;
  return s.path;
}

bool Codec<Sprite>::decode(const Json& j, Sprite& out, std::string& error) {
  // Handled before the library is looked up, so "no sprite" can be read without a renderer.
  if (j.is_null()) return out = Sprite{}, true;
  SpriteLibrary* lib = library();
  if (!lib) {
    error = "no sprite library";
    return false;
  }
  if (j.is_string())
    out = lib->sprite(j.get<std::string>());
  else if (j.is_object() && j.contains("sheet"))
    out = lib->sprite(j.value("sheet", std::string()), j.value("name", std::string()));
  else {
    error = "expected a sprite path";
    return false;
  }
  // A missing sprite is not an error of the file: it reads as none and the miss is logged once.
  return true;
}

Json Codec<HAlign>::encode(HAlign a) {
  return a == HAlign::Left ? "left" : a == HAlign::Center ? "center" : "right";
}
bool Codec<HAlign>::decode(const Json& j, HAlign& out, std::string& error) {
  // Anything but a string becomes empty text and ends in the error branch, with `out` unchanged.
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "left")
    out = HAlign::Left;
  else if (s == "center" || s == "centre")
    out = HAlign::Center;
  else if (s == "right")
    out = HAlign::Right;
  else
    return error = "expected left, center or right", false;
  return true;
}

Json Codec<VAlign>::encode(VAlign a) {
  return a == VAlign::Top ? "top" : a == VAlign::Middle ? "middle" : "bottom";
}
bool Codec<VAlign>::decode(const Json& j, VAlign& out, std::string& error) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "top")
    out = VAlign::Top;
  else if (s == "middle" || s == "center")
    out = VAlign::Middle;
  else if (s == "bottom")
    out = VAlign::Bottom;
  else
    return error = "expected top, middle or bottom", false;
  return true;
}

Json Codec<Button::Binding>::encode(const Button::Binding& b) {
  // Empty argument text is written as an empty list. Parsing runs with exceptions off, so
  // malformed text yields a discarded value and does not throw.
  return Json{{"target", Codec<GameObject>::encode(b.target)},
              {"component", b.component},
              {"method", b.method},
              {"args", Json::parse(b.argsJson.empty() ? "[]" : b.argsJson, nullptr, false)}};
}
bool Codec<Button::Binding>::decode(const Json& j, Button::Binding& out, std::string& error) {
  if (!j.is_object() || !j.contains("method"))
    return error = "expected {target, component, method}", false;
  // Filled apart from `out`, so a target that fails to decode leaves the caller's binding as it
  // was.
  Button::Binding b;
  if (j.contains("target") && !Codec<GameObject>::decode(j["target"], b.target, error))
    return false;
  b.component = j.value("component", std::string());
  b.method = j.value("method", std::string());
  // Arguments are kept as JSON text: the list [1, 2] is stored as "[1,2]", and encode parses it
  // again.
  b.argsJson = j.contains("args") ? j["args"].dump() : "[]";
  out = std::move(b);
  return true;
}

}  // namespace engine
