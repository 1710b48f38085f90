#pragma once
#include "engine/core/value_codec.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/visual/visual_components.h"

// How the visual components' own value types read from scene files and the driver. Kept apart from
// visual_components.h so that code using the components does not compile the JSON library; only
// registration files and the driver include this.

namespace engine {

// A sprite reads as its resource path ("Image/beetle_001"), or "sheet/name" / {"sheet": S,
// "name": N} for a sprite of a sheet; it writes as its resource path (the sheet's path and name
// joined by "/" for sheet sprites), or null.
template <>
struct Codec<Sprite> {
  static Json encode(const Sprite& s);
  static bool decode(const Json& j, Sprite& out, std::string& error);
};

template <>
struct Codec<HAlign> {
  static Json encode(HAlign a);
  static bool decode(const Json& j, HAlign& out, std::string& error);
};

template <>
struct Codec<VAlign> {
  static Json encode(VAlign a);
  static bool decode(const Json& j, VAlign& out, std::string& error);
};

// {"target": object, "component": C, "method": M, "args": [...]}.
template <>
struct Codec<Button::Binding> {
  static Json encode(const Button::Binding& b);
  static bool decode(const Json& j, Button::Binding& out, std::string& error);
};

}  // namespace engine
