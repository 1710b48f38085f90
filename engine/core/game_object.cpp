/*
 * Turns a handle, a world pointer plus an id, into reads and writes on the node that World stores.
 * Accessors look the node up anew on each call, so a handle outliving its object falls back to a
 * default instead of touching freed data. World-space values are not cached: they are worked out
 * by walking up through parent() and combining local transforms. Changes to activity, hierarchy,
 * components and lifetime are passed on to World.
 */
#include "engine/core/game_object.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

namespace {
// name() and tag() return references, so a dead handle needs a string that outlives the call.
const std::string kEmpty;

// Turns x and y counterclockwise (y up) and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees / kDegreesPerRadian;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

bool GameObject::valid() const { return world_ && world_->node(id_) != nullptr; }

bool operator==(const GameObject& a, const GameObject& b) {
  bool av = a.valid(), bv = b.valid();
  if (!av || !bv) return av == bv;
  return a.world_ == b.world_ && a.id_ == b.id_;
}

// Declares `n` in the calling function and returns from that function when the object is gone;
// void setters pass an empty fallback. It expands to several statements, so it cannot be the body
// of an unbraced if.
#define NODE_OR(fallback)                          \
  auto* n = valid() ? world_->node(id_) : nullptr; \
  if (!n) return fallback

const std::string& GameObject::name() const {
  NODE_OR(kEmpty);
  return n->name;
}
void GameObject::setName(std::string_view name) {
  NODE_OR();
  n->name = name;
}
const std::string& GameObject::tag() const {
  NODE_OR(kEmpty);
  return n->tag;
}
void GameObject::setTag(std::string_view tag) {
  NODE_OR();
  n->tag = tag;
}
int GameObject::layer() const {
  NODE_OR(0);
  return n->layer;
}
void GameObject::setLayer(int layer) {
  NODE_OR();
  // A layer outside 0 to 31 is ignored and the old one stays.
  if (layer < 0 || layer > 31) return;
  n->layer = layer;
}
bool GameObject::activeSelf() const {
  NODE_OR(false);
  return n->active;
}
bool GameObject::activeInHierarchy() const { return valid() && world_->activeInHierarchy(id_); }
void GameObject::setActive(bool active) {
  if (valid()) world_->setActive(id_, active);
}
bool GameObject::isTemplate() const { return valid() && world_->realmOf(id_) == Realm::Template; }

std::string GameObject::path() const {
  if (!valid()) return "";
  std::string p = name();
  for (GameObject g = parent(); g; g = g.parent()) p = g.name() + "/" + p;
  return p;
}

std::string GameObject::addressPath() const {
  if (!valid()) return "";
  std::string p;
  // Builds the path from the object up to its root, putting each part in front. The count stops at
  // the object itself, so only earlier namesakes matter: a third "enemy" under "List" gets
  // "List/enemy[2]", while the first stays "List/enemy".
  for (GameObject g = *this; g; g = g.parent()) {
    std::string part = g.name();
    if (GameObject up = g.parent()) {
      int earlier = 0;
      for (const GameObject& sibling : up.children()) {
        if (sibling == g) break;
        if (sibling.name() == part) ++earlier;
      }
      if (earlier > 0) part += "[" + std::to_string(earlier) + "]";
    }
    p = p.empty() ? part : part + "/" + p;
  }
  return p;
}

Vec3 GameObject::localPosition() const {
  NODE_OR({});
  return n->transform.localPosition;
}
void GameObject::setLocalPosition(Vec3 p) {
  NODE_OR();
  n->transform.localPosition = p;
}
// Applies scale, then rotation, then translation at each level, from this object outwards. With
// scale 2, rotation 90 and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0)
// and finally (5, 2, 0). A dead handle returns the point unchanged.
Vec3 GameObject::transformPoint(Vec3 local) const {
  Vec3 p = local;
  for (GameObject g = *this; g; g = g.parent()) {
    const Transform& t = world_->node(g.id_)->transform;
    p = rotateZ({p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z},
                t.localRotation) +
        t.localPosition;
  }
  return p;
}
// Undoes transformPoint in the opposite order: the recursion handles the outermost ancestor first,
// then each level subtracts position, rotates back and divides by scale. In the same example (5,
// 2, 0) becomes (0, 2, 0), (2, 0, 0) and (1, 0, 0).
Vec3 GameObject::inverseTransformPoint(Vec3 worldPoint) const {
  if (!valid()) return worldPoint;
  Vec3 p = parent() ? parent().inverseTransformPoint(worldPoint) : worldPoint;
  const Transform& t = world_->node(id_)->transform;
  p = rotateZ(p - t.localPosition, -t.localRotation);
  // An axis scaled to zero cannot be inverted, so it gives 0 rather than infinity or NaN.
  auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(p.x, t.localScale.x), divide(p.y, t.localScale.y), divide(p.z, t.localScale.z)};
}
Vec3 GameObject::position() const {
  NODE_OR({});
  GameObject p = parent();
  // The local position is a point in the parent's space, so the object's own scale and rotation
  // play no part.
  return p ? p.transformPoint(n->transform.localPosition) : n->transform.localPosition;
}
void GameObject::setPosition(Vec3 world) {
  NODE_OR();
  GameObject p = parent();
  n->transform.localPosition = p ? p.inverseTransformPoint(world) : world;
}
float GameObject::localRotation() const {
  NODE_OR(0);
  return n->transform.localRotation;
}
void GameObject::setLocalRotation(float degrees) {
  NODE_OR();
  n->transform.localRotation = degrees;
}
float GameObject::rotation() const {
  NODE_OR(0);
  GameObject p = parent();
  // Angles add up along the parents and are not wrapped: 350 under a parent at 20 reads 370.
  return n->transform.localRotation + (p ? p.rotation() : 0);
}
void GameObject::setRotation(float degrees) {
  NODE_OR();
  GameObject p = parent();
  // Stores what is left after the parent's share: asking for 90 under a parent at 30 stores 60.
  n->transform.localRotation = degrees - (p ? p.rotation() : 0);
}
Vec3 GameObject::localScale() const {
  NODE_OR({});
  return n->transform.localScale;
}
void GameObject::setLocalScale(Vec3 s) {
  NODE_OR();
  n->transform.localScale = s;
}
// Multiplies scales axis by axis up the tree and ignores rotation, so it is only an approximation
// when a rotated child sits under an unevenly scaled parent.
Vec3 GameObject::lossyScale() const {
  NODE_OR({});
  Vec3 s = n->transform.localScale;
  for (GameObject g = parent(); g; g = g.parent()) {
    Vec3 ps = g.localScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}
Vec2 GameObject::size() const {
  NODE_OR({});
  return n->transform.size;
}
void GameObject::setSize(Vec2 s) {
  NODE_OR();
  n->transform.size = s;
  // Giving a size is also what marks the object as having a rectangle, even when the size is zero.
  n->transform.hasRect = true;
}
Vec2 GameObject::pivot() const {
  NODE_OR(Vec2{});
  return n->transform.pivot;
}
void GameObject::setPivot(Vec2 pivot) {
  NODE_OR();
  n->transform.pivot = pivot;
}
bool GameObject::hasRect() const {
  NODE_OR(false);
  return n->transform.hasRect;
}

GameObject GameObject::parent() const {
  NODE_OR({});
  // A root yields an empty handle here, which is what ends the loops that climb through parent().
  return world_->node(n->parent) ? GameObject(world_, n->parent) : GameObject{};
}
void GameObject::setParent(GameObject parent, bool worldPositionStays) {
  if (!valid()) return;
  // An empty handle or one from another world is turned into a null id, because ids mean something
  // only within their own world.
  world_->setParent(id_, parent.world() == world_ ? parent.id() : ObjectId{}, worldPositionStays);
}
int GameObject::childCount() const {
  NODE_OR(0);
  return static_cast<int>(n->children.size());
}
GameObject GameObject::child(int index) const {
  NODE_OR({});
  if (index < 0 || index >= static_cast<int>(n->children.size())) return {};
  return GameObject(world_, n->children[index]);
}
// Returns a copy of the list, so a caller may reparent or destroy children while looping over it.
std::vector<GameObject> GameObject::children() const {
  std::vector<GameObject> out;
  NODE_OR(out);
  out.reserve(n->children.size());
  for (ObjectId c : n->children) out.emplace_back(world_, c);
  return out;
}
GameObject GameObject::findChild(std::string_view name) const {
  NODE_OR({});
  // With several children of that name, the first in sibling order wins.
  for (ObjectId c : n->children)
    if (world_->node(c)->name == name) return GameObject(world_, c);
  return {};
}
int GameObject::siblingIndex() const {
  if (!valid()) return 0;
  auto& list = world_->siblingsOf(id_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == id_) return static_cast<int>(i);
  // 0 is also the answer for a dead handle, so check valid() where the difference matters.
  return 0;
}
void GameObject::setSiblingIndex(int index) {
  if (valid()) world_->setSiblingIndex(id_, index);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
  // The component was passed by value, so on a dead handle it is destroyed here and the caller
  // gets null.
  if (!valid()) return nullptr;
  return world_->addComponent(id_, std::move(component));
}
Component* GameObject::getComponentByType(std::string_view typeName) const {
  NODE_OR(nullptr);
  for (const auto& c : n->components)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}
std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  NODE_OR(out);
  out.reserve(n->components.size());
  for (const auto& c : n->components) out.push_back(c.get());
  return out;
}

void GameObject::dontDestroyOnLoad() {
  if (valid()) world_->markPersistent(id_);
}
void GameObject::destroy() {
  if (valid()) world_->destroy(*this);
}

#undef NODE_OR

}  // namespace engine
