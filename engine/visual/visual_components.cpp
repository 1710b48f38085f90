/*
 * Converts points between viewport, reference-screen pixels and world, and holds the component
 * logic behind camera lookup, sprite bounds, canvas size, font names and button clicks. Each point
 * conversion builds a fresh CameraView from the camera's current position and size, so no cached
 * view can go stale. A click runs the code listeners first, then the bindings, whose methods are
 * looked up by name in the current context's registry.
 */
#include "engine/visual/visual_components.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera_view.h"
#include "engine/render/letterbox.h"

namespace engine {

namespace {
CameraView viewOf(const Camera& camera) {
  CameraView v;
  Vec3 p = camera.gameObject().position();
  v.x = p.x;
  v.y = p.y;
  v.size = camera.orthographicSize;
  v.background = camera.backgroundColor;
  return v;
}
}  // namespace

int Camera::pixelWidth() { return kReferenceWidth; }
int Camera::pixelHeight() { return kReferenceHeight; }

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  Vec2 w = viewOf(*this).viewportToWorld({viewport.x, viewport.y});
  return {w.x, w.y, viewport.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec2 v = viewOf(*this).worldToViewport({world.x, world.y});
  return {v.x, v.y, world.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec2 v = viewOf(*this).worldToViewport({world.x, world.y});
  // On the 720 x 1280 reference screen, viewport (0.5, 0.25) gives pixel (360, 320).
  return {v.x * kReferenceWidth, v.y * kReferenceHeight, world.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Vec2 w = viewOf(*this).viewportToWorld({screen.x / kReferenceWidth, screen.y / kReferenceHeight});
  return {w.x, w.y, screen.z};
}

Camera* Camera::main() {
  Context* c = Context::current();
  if (!c || !c->world) return nullptr;
  // A tagged object without a Camera is passed over, so the search can still fall back to the
  // name.
  for (const GameObject& g : c->world->findAllWithTag("MainCamera"))
    if (auto* cam = g.getComponent<Camera>()) return cam;
  GameObject g = c->world->find("Main Camera");
  return g.getComponent<Camera>();
}

Vec2 SpriteRenderer::boundsSize() const {
  if (!sprite) return {};
  Vec2 s = sprite.worldSize();
  Vec3 scale = gameObject().lossyScale();
  // A negative scale mirrors the sprite; the absolute values keep its size positive.
  return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

void Canvas::Awake() {
  if (!gameObject().hasRect()) gameObject().setSize({kReferenceWidth, kReferenceHeight});
}

std::string Text::fontName() const {
  size_t slash = font.rfind('/');
  return slash == std::string::npos ? font : font.substr(slash + 1);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable) return;
  ++clickCount;
  // Looping over a copy lets a listener call addListener without invalidating the loop; the added
  // one first runs on the next click.
  for (auto& fn : std::vector<std::function<void()>>(listeners)) fn();
  Context* c = Context::current();
  if (!c || !c->registry) return;
  for (const Binding& b : std::vector<Binding>(onClick)) {
    Component* target = b.target.getComponentByType(b.component);
    const MethodInfo* m = c->registry->method(b.component, b.method);
    if (!target || !m) {
      log().warning("button " + gameObject().path() + ": no method " + b.component + "." +
                    b.method + " on " + (b.target ? b.target.path() : std::string("none")));
      continue;
    }
    try {
      // Empty text is not valid JSON and would throw, so it is read as an empty argument list.
      m->call(*target, Json::parse(b.argsJson.empty() ? "[]" : b.argsJson));
    } catch (const std::exception& e) {
      log().error("button " + gameObject().path() + ": " + b.method + " failed: " + e.what());
    }
  }
}

}  // namespace engine
