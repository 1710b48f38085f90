#pragma once
#include <string>

#include "engine/core/world.h"
#include "engine/visual/visual_components.h"

namespace engine::overlay {

// The pieces the engine's own overlays (advertisements, the share sheet) are built of, as plain
// UI objects so the scene drawer draws them and the pointer routing reaches them.

// A plain rectangle; its image takes the pointer, so nothing under it is reached.
GameObject box(World& world, GameObject parent, const char* name, Vec2 position, Vec2 size,
               Color colour);
// A one-style text label, vertically centred.
GameObject label(World& world, GameObject parent, const char* name, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color colour,
                 HAlign align = HAlign::Center);
void setText(GameObject g, const std::string& text);

}  // namespace engine::overlay
