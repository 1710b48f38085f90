#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/body_handle.h"
#include "engine/physics/contact_event.h"

namespace engine {

class World;
class PhysicsWorld;
class Rigidbody2D;

// Keeps the bodies of the physics world in step with the objects that carry rigid bodies and
// colliders. Every object with an enabled collider or rigid body has one body:
//   - with a Rigidbody2D: that body's type and settings; the step moves the object;
//   - without one: a body that follows the transform (kinematic for solid colliders, a weightless
//     dynamic one for triggers, so that triggers meet every kind of body).
// In the frame's physics phase, moved transforms are written to their bodies, the fixed steps
// run, each step's contacts go to the behaviours of both objects (and of the nearest ancestor
// with a rigid body, for a child collider), and moved bodies are written back to transforms.
class PhysicsBridge {
 public:
  PhysicsBridge(World& world, PhysicsWorld& physics) : world_(world), physics_(physics) {}

  // Marks an object's body to be (re)built at the next sync.
  void invalidate(GameObject object);
  void remove(GameObject object);
  // The object's body, building it first when needed.
  BodyHandle bodyOf(GameObject object);

  void frame(float frameTime);
  // The objects whose colliders cover a world point, oldest body first. Bodies still waiting to
  // be built (a collider made this frame) are built first, so a new object can be tapped at once.
  std::vector<GameObject> objectsAt(Vec2 point);
  PhysicsWorld& physics() { return physics_; }

 private:
  struct Entry {
    GameObject object;
    BodyHandle body;
    Vec3 lastPosition;
    float lastRotation = 0;
    float gravityScale = 1;
    bool owned = false;  // has its own Rigidbody2D: the step moves the object
    bool dirty = true;
  };
  void build(Entry& e);
  void syncBeforeStep();
  void syncAfterStep();
  void deliver(const ContactEvent& e);
  GameObject objectOf(uint64_t owner) const;

  World& world_;
  PhysicsWorld& physics_;
  std::map<uint64_t, Entry> entries_;  // by the object's packed id
};

}  // namespace engine
