/*
 * Moves an object with the pointer and puts it back afterwards. OnBeginDrag stores the depth, grip
 * offset, parent and position; OnDrag adds the offset to the converted pointer point; OnEndDrag
 * returns the object from the stored values. The later two rely on OnBeginDrag having run.
 */
#include "game/framework/_DDDrag.h"

#include "engine/visual/scene_drawer.h"
#include "engine/visual/visual_components.h"

namespace {
// The outermost canvas above `g` (UI positions are measured from it), or none.
engine::GameObject canvasOf(engine::GameObject g) {
  engine::GameObject canvas;
  // The walk goes on to the root, so with nested canvases the last one found wins.
  for (; g; g = g.parent())
    if (g.getComponent<engine::Canvas>()) canvas = g;
  return canvas;
}

float height() { return static_cast<float>(engine::Camera::pixelHeight()); }
float width() { return static_cast<float>(engine::Camera::pixelWidth()); }
}  // namespace

engine::Vec3 _DDDrag::pointerPoint(const engine::PointerEvent& e, float z) const {
  // Pointer events come in reference pixels with y down; screen points are y up.
  if (engine::GameObject canvas = canvasOf(gameObject())) {
    engine::Vec3 origin = canvas.position();
    engine::Vec3 cs = canvas.lossyScale();
    // The canvas position stands for the screen centre: at width 800 and scale 1, a pointer at x
    // 500 lies 100 right of the origin.
    return {origin.x + (e.screen.x - width() / 2) * cs.x,
            origin.y + (height() / 2 - e.screen.y) * cs.y, z};
  }
  if (engine::Camera* cam = engine::Camera::main())
    return cam->screenToWorldPoint({e.screen.x, height() - e.screen.y, z});
  return {e.world.x, e.world.y, z};
}

void _DDDrag::OnBeginDrag(const engine::PointerEvent& e) {
  engine::GameObject g = gameObject();
  engine::Vec3 p = g.position();
  engine::Camera* cam = engine::Camera::main();
  if (engine::SceneDrawer::underCanvas(g) || !cam) {
    engine::Rect r = engine::SceneDrawer::screenRect(g);
    screenPoint = {r.x + r.w / 2, height() - (r.y + r.h / 2), p.z};
  } else {
    screenPoint = cam->worldToScreenPoint(p);
  }
  // Keeps the object from jumping to the pointer: gripped 10 left of its position, it stays 10
  // right of the pointer.
  offset = p - pointerPoint(e, screenPoint.z);
  parentTransform = g.parent();
  prevPos = {p.x, p.y};
}

void _DDDrag::OnDrag(const engine::PointerEvent& e) {
  gameObject().setPosition(pointerPoint(e, screenPoint.z) + offset);
}

void _DDDrag::OnEndDrag(const engine::PointerEvent&) {
  engine::GameObject g = gameObject();
  g.setParent(parentTransform, true);
  g.setPosition({prevPos.x, prevPos.y, 0});
  engine::Vec3 local = g.localPosition();
  g.setLocalPosition({local.x, local.y, 0});
}
