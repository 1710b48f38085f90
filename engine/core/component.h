#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

// Names a component class once, inside its public section: ENGINE_TYPE(Image). The name is what
// scene files, the driver and the registry use; Registry::add<Image>() reads it from kTypeName.
// RegisteredType lets the registry check that a subclass named itself instead of inheriting its
// base's name. The deleted Bind hides a base's Bind, so that a class without a Bind of its own
// registers no copy of its base's fields (registry.h says how a class binds).
#define ENGINE_TYPE(Name)                                          \
  using RegisteredType = Name;                                     \
  static constexpr std::string_view kTypeName = #Name;             \
  std::string_view typeName() const override { return kTypeName; } \
  static void Bind(decltype(nullptr)) = delete;

namespace engine {

struct Context;
class World;
class Random;

struct PointerEvent {
  Vec2 screen;         // reference-screen pixels, y down
  Vec3 world;          // the point in world units under the main camera
  GameObject target;   // the object that received the event
  GameObject dragged;  // for drop: the object being dragged
  Vec2 delta;          // for drag: movement since the last drag event, screen pixels
};

// A part attached to one object. Components are owned by their object; hold them through Ref.
class Component {
 public:
  virtual ~Component() = default;
  // The registered type name (also used by scene files and the driver).
  virtual std::string_view typeName() const = 0;

  GameObject gameObject() const { return owner_; }
  uint64_t componentId() const { return componentId_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

 private:
  friend class World;
  GameObject owner_;
  uint64_t componentId_ = 0;
  bool enabled_ = true;
};

// A component with the engine's hooks. The frame calls them in the order written down in
// FrameLoop (frame_loop.h).
class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnTriggerEnter2D(GameObject) {}
  virtual void OnTriggerStay2D(GameObject) {}
  virtual void OnTriggerExit2D(GameObject) {}
  virtual void OnCollisionEnter2D(GameObject) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnDrop(const PointerEvent&) {}
  virtual void OnApplicationPause(bool) {}
  // True when this behaviour handles pointer events (so input routing considers it).
  virtual bool wantsPointer() const { return false; }

  // Delayed calls, counted in game time. They fire even while the object is inactive and are
  // dropped when it is destroyed.
  void invoke(std::string_view method, float delaySeconds);
  void invoke(std::function<void()> call, float delaySeconds, std::string_view label = "");
  void cancelInvoke(std::string_view method = "");
  bool isInvoking(std::string_view method) const;

  bool started() const { return started_; }

 protected:
  // The one way a behaviour reaches the engine it runs in. Hooks run only inside a running
  // engine, so services() always answers (it throws std::logic_error when called outside one);
  // a service that engine was built without (a test world with no audio, say) is null in it.
  // Static, so that a behaviour's static operations reach the engine the same way.
  static Context& services();
  static World& world();
  // Game time of this frame in seconds; 0 when the engine has no clock.
  static float deltaTime();
  // The engine's one random source (throws std::logic_error when the engine has none).
  static Random& random();

 private:
  friend class World;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
};

// A weak reference to a component: reads as null once the object or the component is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) {  // NOLINT: implicit on purpose, like a pointer
    if (component) {
      owner_ = component->gameObject();
      componentId_ = component->componentId();
    }
  }
  T* get() const {
    if (!owner_) return nullptr;
    for (Component* c : owner_.components())
      if (c->componentId() == componentId_) return dynamic_cast<T*>(c);
    return nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject gameObject() const { return owner_; }

 private:
  GameObject owner_;
  uint64_t componentId_ = 0;
};

}  // namespace engine
