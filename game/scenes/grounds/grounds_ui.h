#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/visual/visual_components.h"

// Small setters for the grounds' objects; each does nothing for an object the scene lacks.
namespace grounds_ui {

inline void show(engine::GameObject g, bool on) {
  if (g) g.setActive(on);
}
inline void setText(engine::GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}
inline void setSprite(engine::GameObject g, const engine::Sprite& sprite) {
  if (!g) return;
  if (auto* image = g.getComponent<engine::Image>())
    image->sprite = sprite;
  else if (auto* renderer = g.getComponent<engine::SpriteRenderer>())
    renderer->sprite = sprite;
}

}  // namespace grounds_ui
