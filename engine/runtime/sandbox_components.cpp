/*
 * Turns frame updates, trigger contacts and pointer events into movement of the component's own
 * object or into counters and label text. The walker plans a route in Start, spends a distance
 * budget along it in Update and plans the opposite leg on arrival. The drag code relies on Start
 * having recorded the home position before a drag ends.
 */
#include "engine/runtime/sandbox_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/nav/navigation_system.h"
#include "engine/visual/scene_drawer.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {
void setLabel(GameObject label, const std::string& text) {
  if (auto* t = label.getComponent<Text>()) t->text = text;
}
}  // namespace

void NavWalker::Start() {
  Vec3 p = gameObject().position();
  home_ = {p.x, p.y};
  plan(home_, target);
}

// Leaves the path empty when there is no navigation or no route, which Update takes as standing
// still; `partial` then keeps its last value.
void NavWalker::plan(Vec2 from, Vec2 to) {
  path.clear();
  corner = 0;
  NavigationSystem* navigation = services().navigation;
  if (!navigation) return;
  if (auto answer = navigation->findPath(from, to)) {
    path = answer->corners;
    partial = answer->partial;
  }
}

void NavWalker::Update() {
  if (path.empty()) return;
  float step = speed * deltaTime();
  Vec3 p = gameObject().position();
  Vec2 at{p.x, p.y};
  // One frame can pass several corners: with 0.5 to spend and stretches of 0.2 and 1.0, the walker
  // reaches the first corner, keeps 0.3 and covers 30% of the next. A corner at distance 0 is
  // consumed too, so the division below never meets a zero length.
  while (step > 0 && corner < static_cast<int>(path.size())) {
    Vec2 to = path[corner];
    Vec2 d = to - at;
    float len = d.length();
    if (len <= step) {
      at = to;
      step -= len;
      ++corner;
    } else {
      at = at + d * (step / len);
      step = 0;
    }
  }
  gameObject().setPosition({at.x, at.y, p.z});
  if (auto* sr = gameObject().getComponent<SpriteRenderer>())
    sr->flipX = corner < static_cast<int>(path.size()) && path[corner].x < at.x;
  if (corner >= static_cast<int>(path.size())) {
    outbound_ = !outbound_;
    plan(at, outbound_ ? target : home_);
  }
}

void TriggerLabel::OnTriggerEnter2D(GameObject other) {
  ++meetings;
  lastOther = other.name();
  setLabel(label, "Met " + lastOther + " x" + std::to_string(meetings) + " / 出会い");
}

void TriggerLabel::OnTriggerExit2D(GameObject) { ++partings; }

void ClickCounter::OnPointerClick(const PointerEvent&) {
  ++clicks;
  setLabel(label, format + std::to_string(clicks));
  if (auto* player = gameObject().getComponent<AudioSource>(); player && clip)
    player->playOneShot(clip);
}

// Kept in local coordinates, so the card returns to its place under the parent even if the parent
// has moved.
void DragCard::Start() { home_ = gameObject().localPosition(); }

void DragCard::OnBeginDrag(const PointerEvent&) { ++drags; }

void DragCard::OnDrag(const PointerEvent& e) {
  Vec3 p = gameObject().localPosition();
  gameObject().setLocalPosition({p.x + e.delta.x, p.y - e.delta.y, p.z});  // screen y is down
}

void DragCard::OnEndDrag(const PointerEvent&) { gameObject().setLocalPosition(home_); }

void DropTarget::OnDrop(const PointerEvent& e) {
  ++drops;
  lastDropped = e.dragged.name();
  setLabel(label, "Dropped: " + lastDropped);
}

}  // namespace engine
