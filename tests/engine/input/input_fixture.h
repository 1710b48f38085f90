#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/collider_picker.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_bridge.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/visual/register_visual.h"
#include "engine/visual/visual_components.h"
#include "tests/support/current_context.h"

namespace engine::testing {

// Writes every pointer event its object receives into a shared journal as "<object> <event>",
// so a failure shows the whole gesture. A follower also moves with the drag (canvas units are
// reference pixels, y up) and goes home when the drag ends, like a card that snaps back.
class PointerProbe : public Behaviour {
 public:
  std::string_view typeName() const override { return "PointerProbe"; }
  bool wantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { note("down"); }
  void OnPointerUp(const PointerEvent&) override { note("up"); }
  void OnPointerClick(const PointerEvent&) override { note("click"); }
  void OnBeginDrag(const PointerEvent&) override {
    home = gameObject().localPosition();
    note("begin drag");
  }
  void OnDrag(const PointerEvent& e) override {
    dragDelta = dragDelta + e.delta;
    if (follow) {
      Vec3 p = gameObject().localPosition();
      gameObject().setLocalPosition({p.x + e.delta.x, p.y - e.delta.y, p.z});
    }
    note("drag");
  }
  void OnEndDrag(const PointerEvent&) override {
    if (follow) gameObject().setLocalPosition(home);
    note("end drag");
  }
  void OnDrop(const PointerEvent& e) override {
    dropped = e.dragged;
    droppedAt = e.dragged.localPosition();
    note("drop " + (e.dragged ? e.dragged.name() : std::string("none")));
  }

  std::vector<std::string>* journal = nullptr;
  bool follow = false;
  Vec3 home;
  Vec2 dragDelta;
  GameObject dropped;
  Vec3 droppedAt;  // the dragged object's place when the drop arrived
  std::function<void(const std::string& event)> then;  // runs after each event is noted

 private:
  void note(const std::string& what) {
    if (journal) journal->push_back(gameObject().name() + " " + what);
    if (then) then(what);
  }
};

// A method for button bindings.
class Counter : public Behaviour {
 public:
  ENGINE_TYPE(Counter)
  int total = 0;
  void Add(int n) { total += n; }
};

// A world with a canvas, a main camera (6.4 high, at the origin: 100 reference pixels a world
// unit, the screen centre (360, 640) on world (0, 0)), 2D physics and the input system, with the
// collider picker the engine host installs. Current for its life; one per case of a table.
class InputScene {
 public:
  InputScene() {
    registerVisualTypes(registry_);
    registerPhysicsTypes(registry_);
    registry_.add<Counter>().method("Add", &Counter::Add);
    registry_.attach(world_);
    installColliderPicker(input_, bridge_);
    GameObject cam = world_.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>()->orthographicSize = 6.4f;
    canvas_ = world_.create("Canvas");
    canvas_.addComponent<Canvas>();
  }
  InputScene(const InputScene&) = delete;
  InputScene& operator=(const InputScene&) = delete;
  ~InputScene() { world_.unloadSceneObjects(); }

  // A UI element centred on a screen point (reference pixels, y down), under the canvas.
  GameObject ui(const char* name, Vec2 centre, Vec2 size, bool image = true) {
    return uiIn(name, canvas_, {centre.x - 360, 640 - centre.y, 0}, size, image);
  }
  GameObject uiIn(const char* name, GameObject parent, Vec3 local, Vec2 size, bool image = true) {
    GameObject g = world_.create(name, parent);
    g.setLocalPosition(local);
    g.setSize(size);
    if (image) g.addComponent<Image>();
    return g;
  }
  // A world object with a solid box collider.
  GameObject collider(const char* name, Vec2 at, Vec2 size) {
    GameObject g = world_.create(name);
    g.setLocalPosition({at.x, at.y, 0});
    g.addComponent<BoxCollider2D>()->size = size;
    return g;
  }
  PointerProbe* probe(GameObject g, bool follow = false) {
    auto* p = g.addComponent<PointerProbe>();
    p->journal = &journal_;
    p->follow = follow;
    return p;
  }

  // Builds the bodies of new colliders, as the frame's physics phase does.
  void syncBodies() { bridge_.frame(0); }
  void tap(Vec2 at) {
    input_.pointerDown(at);
    input_.pointerUp(at);
    input_.process();
  }
  std::string journal() const {
    std::string out;
    for (const std::string& line : journal_) out += (out.empty() ? "" : ", ") + line;
    return out;
  }

  Log log_;
  World world_;
  Registry registry_;
  PhysicsWorld physics_;
  PhysicsBridge bridge_{world_, physics_};
  InputSystem input_{world_, nullptr};
  test_support::CurrentContext ctx_{log_, world_, registry_, physics_, bridge_, input_};
  GameObject canvas_;
  std::vector<std::string> journal_;
};

}  // namespace engine::testing
