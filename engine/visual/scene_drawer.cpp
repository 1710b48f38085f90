#include "engine/visual/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/letterbox.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {
GameObject outermostCanvas(const GameObject& g) {
  GameObject canvas;
  for (GameObject a = g; a; a = a.parent())
    if (a.getComponent<Canvas>()) canvas = a;
  return canvas;
}

// The camera through which a canvas given one is seen in the world; none for a canvas laid over
// the screen.
const Camera* worldCameraOf(const GameObject& canvas) {
  const Canvas* c = canvas ? canvas.getComponent<Canvas>() : nullptr;
  if (!c || !c->worldCamera) return nullptr;
  const Camera* own = c->worldCamera.getComponent<Camera>();
  return own ? own : Camera::main();
}

// How many screen pixels one unit of the object's own rectangle covers, across and down. A
// screen canvas counts in its own pixels however it is placed or scaled in the world; a world
// canvas counts in world units, as its camera sees them.
Vec3 pixelScale(const GameObject& g) {
  Vec3 s = g.lossyScale();
  GameObject canvas = outermostCanvas(g);
  if (const Camera* camera = worldCameraOf(canvas)) {
    float k = SceneDrawer::cameraView(camera).pixelsPerUnit();
    return {s.x * k, s.y * k, s.z};
  }
  if (canvas) {
    Vec3 cs = canvas.lossyScale();
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    s = {divide(s.x, cs.x), divide(s.y, cs.y), s.z};
  }
  return s;
}

Color dimmed(Color c) { return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f}; }

void walk(const GameObject& g, bool inCanvas, DrawList& list) {
  if (!g.activeSelf()) return;
  bool canvasHere = inCanvas || g.getComponent<Canvas>() != nullptr;
  if (canvasHere) {
    Rect r = SceneDrawer::screenRect(g);
    float rot = g.rotation();
    const Button* button = g.getComponent<Button>();
    bool dim = button && !button->interactable;
    if (auto* img = g.getComponent<Image>(); img && img->enabled()) {
      ImageDraw d{r, img->sprite, dim ? dimmed(img->color) : img->color, rot, {0.5f, 0.5f}};
      list.add(d);
    }
    if (auto* raw = g.getComponent<RawImage>(); raw && raw->enabled())
      list.add(ImageDraw{r, raw->texture, raw->color, rot, {0.5f, 0.5f}});
    if (auto* t = g.getComponent<Text>(); t && t->enabled() && !t->text.empty()) {
      TextDraw d;
      d.rect = r;
      d.text = t->text;
      d.font = t->font;
      // Letters grow with the scale inside the canvas, as the rectangle does: a canvas scaled
      // into the world still counts in its own pixels.
      Vec3 s = pixelScale(g);
      d.size = t->fontSize * std::fabs(s.y == 0 ? 1 : s.y);
      d.color = t->color;
      d.hAlign = t->alignment;
      d.vAlign = t->verticalAlignment;
      d.wrap = t->wrap;
      d.lineSpacing = t->lineSpacing;
      d.rotation = rot;
      list.add(d);
    }
  } else if (auto* sr = g.getComponent<SpriteRenderer>(); sr && sr->enabled() && sr->sprite) {
    SpriteDraw d;
    d.sprite = sr->sprite;
    Vec3 p = g.position();
    Vec3 s = g.lossyScale();
    d.position = {p.x, p.y};
    d.rotation = g.rotation();
    d.scale = {s.x, s.y};
    d.color = sr->color;
    d.flipX = sr->flipX;
    d.flipY = sr->flipY;
    d.sortingLayer = sr->sortingLayer;
    d.order = sr->sortingOrder;
    list.add(d);
  }
  for (const GameObject& c : g.children()) walk(c, canvasHere, list);
}
}  // namespace

CameraView SceneDrawer::cameraView(const Camera* camera) {
  CameraView v;
  if (!camera) return v;
  Vec3 p = camera->gameObject().position();
  v.x = p.x;
  v.y = p.y;
  v.size = camera->orthographicSize;
  v.background = camera->backgroundColor;
  return v;
}

bool SceneDrawer::underCanvas(const GameObject& object) {
  for (GameObject g = object; g; g = g.parent())
    if (g.getComponent<Canvas>()) return true;
  return false;
}

Rect SceneDrawer::screenRect(const GameObject& g) {
  // Canvas space: reference pixels, origin at the screen centre, y up.
  Vec3 p = g.position();
  GameObject canvas = outermostCanvas(g);
  Vec3 s = pixelScale(g);
  Vec2 size = g.size();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  float cx, cy;
  if (const Camera* camera = worldCameraOf(canvas)) {
    // A world canvas (name labels over fighters): its objects stand at their world points.
    Vec2 at = cameraView(camera).worldToScreen({p.x, p.y});
    cx = at.x;
    cy = at.y;
  } else {
    // Canvas units: a canvas placed or scaled in the world still lays out in its own pixels, as
    // its sizes do.
    if (canvas) p = canvas.inverseTransformPoint(p);
    cx = kReferenceWidth / 2.0f + p.x;
    cy = kReferenceHeight / 2.0f - p.y;
  }
  Vec2 pivot = g.pivot();
  return {cx - w * pivot.x, cy - h * (1 - pivot.y), w, h};
}

std::vector<GameObject> SceneDrawer::rootsInDrawingOrder(const World& world) {
  std::vector<GameObject> roots = world.roots(Realm::Scene);
  for (const GameObject& g : world.roots(Realm::Persistent)) roots.push_back(g);
  auto order = [](const GameObject& g) {
    const Canvas* canvas = g.getComponent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
  };
  std::stable_sort(roots.begin(), roots.end(),
                   [&](const GameObject& a, const GameObject& b) { return order(a) < order(b); });
  return roots;
}

DrawList SceneDrawer::build(const World& world) {
  DrawList list;
  for (const GameObject& root : rootsInDrawingOrder(world)) walk(root, false, list);
  return list;
}

}  // namespace engine
