#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace engine {

class World;
class Component;

// A weak handle to a scene object. Every operation is safe on a handle whose object is gone:
// it reads as none (false, empty name, zero vectors) and writes are ignored.
class GameObject {
 public:
  GameObject() = default;
  GameObject(World* world, ObjectId id) : world_(world), id_(id) {}

  bool valid() const;
  explicit operator bool() const { return valid(); }
  bool isNone() const { return !valid(); }
  // Two handles are equal when they name the same live object; every dead handle equals none.
  friend bool operator==(const GameObject& a, const GameObject& b);
  friend bool operator<(const GameObject& a, const GameObject& b) { return a.id_ < b.id_; }
  ObjectId id() const { return id_; }
  World* world() const { return world_; }

  const std::string& name() const;
  void setName(std::string_view name);
  const std::string& tag() const;
  void setTag(std::string_view tag);
  int layer() const;
  void setLayer(int layer);
  bool activeSelf() const;
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool isTemplate() const;
  // The path from the scene root: names joined by "/".
  std::string path() const;
  // The path as object lookups read it back: a name shared with earlier siblings carries its
  // 0-based place among them ("CharList/enemy1(Clone)[2]"), so every object has its own address.
  std::string addressPath() const;

  // Transform. Positions are in world units; UI objects use canvas pixels. Rotation is about z,
  // in degrees.
  Vec3 localPosition() const;
  void setLocalPosition(Vec3 p);
  Vec3 position() const;
  void setPosition(Vec3 p);
  float localRotation() const;
  void setLocalRotation(float degrees);
  float rotation() const;
  void setRotation(float degrees);
  Vec3 localScale() const;
  void setLocalScale(Vec3 s);
  Vec3 lossyScale() const;
  // Rectangle size of a UI object (zero for others unless set).
  Vec2 size() const;
  void setSize(Vec2 s);
  bool hasRect() const;
  // Where the position sits in the rectangle: (0.5, 0.5) the centre, (0, 0.5) the left edge, so
  // that a bar set to grow in width grows to the right.
  Vec2 pivot() const;
  void setPivot(Vec2 pivot);
  // World point of a local point, and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  GameObject parent() const;
  // Moves the object under `parent` (none: to the root of its scene). With worldPositionStays
  // the world position, rotation and scale are kept.
  void setParent(GameObject parent, bool worldPositionStays = true);
  int childCount() const;
  GameObject child(int index) const;
  std::vector<GameObject> children() const;
  // The direct child named `name`, active or not.
  GameObject findChild(std::string_view name) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // Components. The pointer is valid until the end of the frame; keep a Ref to hold it longer.
  template <class T>
  T* getComponent() const;
  template <class T>
  T* addComponent();
  Component* addComponent(std::unique_ptr<Component> component);
  Component* getComponentByType(std::string_view typeName) const;
  std::vector<Component*> components() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = true) const;

  void dontDestroyOnLoad();
  // Destroyed at the end of the frame, with its subtree.
  void destroy();

 private:
  World* world_ = nullptr;
  ObjectId id_;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T>
T* GameObject::getComponent() const {
  for (Component* c : components())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
T* GameObject::addComponent() {
  return static_cast<T*>(addComponent(std::make_unique<T>()));
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!valid() || (!includeInactive && !activeInHierarchy())) return out;
  if (auto* own = getComponent<T>()) out.push_back(own);
  for (const GameObject& c : children()) {
    auto more = c.getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace engine
