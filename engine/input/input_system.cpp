#include "engine/input/input_system.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/visual/scene_drawer.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {
bool takesPointer(const GameObject& g) {
  if (auto* img = g.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* raw = g.getComponent<RawImage>(); raw && raw->enabled() && raw->raycastTarget)
    return true;
  if (auto* t = g.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

bool inSubtree(GameObject g, const GameObject& root) {
  for (; g; g = g.parent())
    if (g == root) return true;
  return false;
}

// UI elements in drawing order: the last one found under the point is the topmost.
void collectUi(const GameObject& g, bool inCanvas, std::vector<GameObject>& out) {
  if (!g.activeSelf()) return;
  bool canvas = inCanvas || g.getComponent<Canvas>() != nullptr;
  if (canvas && takesPointer(g)) out.push_back(g);
  for (const GameObject& c : g.children()) collectUi(c, canvas, out);
}
}  // namespace

GameObject pointerHandlerOf(GameObject hit) {
  for (GameObject g = hit; g; g = g.parent())
    for (Component* c : g.components())
      if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled() && b->wantsPointer()) return g;
  return {};
}

void InputSystem::pointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
void InputSystem::pointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
void InputSystem::pointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }

void InputSystem::handleEvent(const SDL_Event& event) {
  auto toScreen = [this](int x, int y) -> std::optional<Vec2> {
    Vec2 window{static_cast<float>(x), static_cast<float>(y)};
    return renderer_ ? renderer_->windowToScreen(window) : std::optional<Vec2>(window);
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      if (auto p = toScreen(event.button.x, event.button.y)) pointerDown(*p);
      break;
    case SDL_MOUSEMOTION:
      if (auto p = toScreen(event.motion.x, event.motion.y)) pointerMove(*p);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // A release over a bar still ends the gesture, at the last point inside the picture:
      // the last one queued, since a press may still wait in the queue.
      pointerUp(toScreen(event.button.x, event.button.y)
                    .value_or(queue_.empty() ? position_ : queue_.back().screen));
      break;
    default:
      break;
  }
}

void InputSystem::process() {
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) route(e);
}

GameObject InputSystem::hitUi(Vec2 screen, GameObject exclude) const {
  std::vector<GameObject> elements;
  for (const GameObject& root : SceneDrawer::rootsInDrawingOrder(world_))
    collectUi(root, false, elements);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (exclude && inSubtree(*it, exclude)) continue;
    if (SceneDrawer::screenRect(*it).contains(screen)) return *it;
  }
  return {};
}

GameObject InputSystem::hit(Vec2 screen, GameObject exclude) const {
  if (GameObject ui = hitUi(screen, exclude)) return ui;
  if (!colliderPicker) return {};
  Camera* cam = Camera::main();
  CameraView view = SceneDrawer::cameraView(cam);
  Vec2 w = view.screenToWorld(screen);
  GameObject g = colliderPicker({w.x, w.y, 0});
  return (exclude && inSubtree(g, exclude)) ? GameObject{} : g;
}

Vec2 InputSystem::screenPointOf(GameObject object) const {
  if (SceneDrawer::underCanvas(object)) {
    Rect r = SceneDrawer::screenRect(object);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  CameraView view = SceneDrawer::cameraView(Camera::main());
  Vec3 p = object.position();
  return view.worldToScreen({p.x, p.y});
}

PointerEvent InputSystem::makeEvent(Vec2 screen, GameObject target) const {
  PointerEvent e;
  e.screen = screen;
  Vec2 w = SceneDrawer::cameraView(Camera::main()).screenToWorld(screen);
  e.world = {w.x, w.y, 0};
  e.target = target;
  e.delta = screen - lastPoint_;
  return e;
}

template <class Fn>
void InputSystem::send(GameObject target, Fn&& fn) {
  if (!target) return;
  for (Component* c : target.components()) {
    // A handler may destroy its object at once, freeing the components still on the list.
    if (!target) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !b->enabled() || !b->wantsPointer() || !target.activeInHierarchy()) continue;
    try {
      fn(*b);
    } catch (const std::exception& ex) {
      log().error("pointer event on " + target.path() + " failed: " + ex.what());
    }
  }
}

void InputSystem::route(const Event& e) {
  position_ = e.screen;
  switch (e.kind) {
    case Kind::Down: {
      pressed_ = true;
      dragging_ = false;
      lastClick_ = {};
      lastDrop_ = {};
      pressPoint_ = lastPoint_ = e.screen;
      pressHit_ = hit(e.screen);
      pressTarget_ = pointerHandlerOf(pressHit_);
      lastPress_ = pressTarget_ ? pressTarget_ : pressHit_;
      PointerEvent pe = makeEvent(e.screen, pressTarget_);
      send(pressTarget_, [&](Behaviour& b) { b.OnPointerDown(pe); });
      break;
    }
    case Kind::Move: {
      if (!pressed_) break;
      if (!dragging_ && (e.screen - pressPoint_).length() >= kDragThreshold) {
        dragging_ = true;
        PointerEvent pe = makeEvent(e.screen, pressTarget_);
        send(pressTarget_, [&](Behaviour& b) { b.OnBeginDrag(pe); });
      }
      // Until the drag begins the last point stays the press point, so the first drag delta
      // covers the movement below the threshold and the deltas add up to the whole way.
      if (dragging_) {
        PointerEvent pe = makeEvent(e.screen, pressTarget_);
        send(pressTarget_, [&](Behaviour& b) { b.OnDrag(pe); });
        lastPoint_ = e.screen;
      }
      break;
    }
    case Kind::Up: {
      if (!pressed_) break;
      pressed_ = false;
      PointerEvent up = makeEvent(e.screen, pressTarget_);
      send(pressTarget_, [&](Behaviour& b) { b.OnPointerUp(up); });
      if (dragging_) {
        // The drop comes before the drag ends, so the target sees the dragged object where it
        // was let go (a dragged object may snap home when its drag ends). Only something that
        // was dragged can be dropped.
        GameObject dropTarget =
            pressTarget_ ? pointerHandlerOf(hitUi(e.screen, pressTarget_)) : GameObject{};
        lastDrop_ = dropTarget;
        PointerEvent drop = makeEvent(e.screen, dropTarget);
        drop.dragged = pressTarget_;
        send(dropTarget, [&](Behaviour& b) { b.OnDrop(drop); });
        send(pressTarget_, [&](Behaviour& b) { b.OnEndDrag(up); });
      } else {
        GameObject releaseTarget = pointerHandlerOf(hit(e.screen));
        if (releaseTarget && releaseTarget == pressTarget_) {
          lastClick_ = releaseTarget;
          PointerEvent click = makeEvent(e.screen, releaseTarget);
          send(releaseTarget, [&](Behaviour& b) { b.OnPointerClick(click); });
        } else {
          lastClick_ = {};
        }
      }
      dragging_ = false;
      lastPoint_ = e.screen;
      break;
    }
  }
}

}  // namespace engine
