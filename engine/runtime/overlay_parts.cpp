/*
 * Makes the two kinds of object the overlays consist of, rectangles and text labels, and changes a
 * label's text afterwards. Positions are local to the parent, so a part moves along with the
 * object it hangs on.
 */
#include "engine/runtime/overlay_parts.h"

namespace engine::overlay {

GameObject box(World& world, GameObject parent, const char* name, Vec2 position, Vec2 size,
               Color colour) {
  GameObject g = world.create(name, parent);
  g.setLocalPosition({position.x, position.y, 0});
  g.setSize(size);
  g.addComponent<Image>()->color = colour;
  return g;
}

GameObject label(World& world, GameObject parent, const char* name, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color colour, HAlign align) {
  GameObject g = world.create(name, parent);
  g.setLocalPosition({position.x, position.y, 0});
  g.setSize(size);
  Text* t = g.addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = align;
  t->verticalAlignment = VAlign::Middle;
  return g;
}

void setText(GameObject g, const std::string& text) {
  // An object without a Text is left as it is.
  if (auto* t = g.getComponent<Text>()) t->text = text;
}

}  // namespace engine::overlay
