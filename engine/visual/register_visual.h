#pragma once

namespace engine {

class Registry;

// Camera, SpriteRenderer, Canvas, Image, RawImage, Text, Button.
void registerVisualTypes(Registry& registry);

}  // namespace engine
