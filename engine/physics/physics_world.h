#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_def.h"
#include "engine/physics/body_handle.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/fixed_stepper.h"
#include "engine/physics/layer_matrix.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

// The 2D physics of a scene, stepped at a fixed 0.02 s. Bodies and colliders are reached through
// handles; a stale handle reads as none: reads answer zero values, changes do nothing.
//
// Contact events are collected while a step runs and handed out after it, so game code, and every
// change it makes to bodies, runs outside the library's step (inside it, creating or destroying a
// body aborts). A change that reaches the world while it steps anyway is refused and logged.
//
// Contacts need at least one dynamic body; kinematic and static bodies do not meet each other.
// Bodies never sleep: game code moves bodies by teleporting them, and a sleeping pair would stop
// reporting contacts.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 0.02f;

  explicit PhysicsWorld(Vec2 gravity = {0, 0});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A body, or none (logged) when the definition is not usable: a position or angle that is not
  // finite, a layer outside 0..31.
  BodyHandle createBody(const BodyDef& def);
  // Ends the body's meetings (their exit events follow) and frees its slot.
  void destroyBody(BodyHandle body);
  bool isValid(BodyHandle body) const;
  size_t bodyCount() const { return liveBodies_; }

  // A collider, or none (logged) for a dead body or an unusable shape (a box side below 0.01, a
  // radius not above 0, a negative density, values that are not finite).
  ColliderHandle addCollider(BodyHandle body, const ColliderDef& def);
  void removeCollider(ColliderHandle collider);
  // A disabled collider meets nothing; its meetings end at the next step.
  void setColliderEnabled(ColliderHandle collider, bool enabled);
  bool isValid(ColliderHandle collider) const;

  Vec2 position(BodyHandle body) const;
  float angle(BodyHandle body) const;  // degrees
  // Teleports the body; contacts follow at the next step.
  void setPosition(BodyHandle body, Vec2 position);
  void setAngle(BodyHandle body, float degrees);
  Vec2 velocity(BodyHandle body) const;
  void setVelocity(BodyHandle body, Vec2 velocity);
  // The force acts through the next step only: the library clears forces after every step.
  // force × step duration changes the momentum as much as the same impulse does.
  void addForce(BodyHandle body, Vec2 force);
  void addImpulse(BodyHandle body, Vec2 impulse);
  float mass(BodyHandle body) const;
  // Above 0 replaces the colliders' mass; 0 goes back to it.
  void setMass(BodyHandle body, float mass);
  void setGravityScale(BodyHandle body, float scale);
  void setLinearDamping(BodyHandle body, float damping);
  BodyType type(BodyHandle body) const;
  // A disabled body meets nothing and does not move; its meetings end at once.
  void setEnabled(BodyHandle body, bool enabled);
  bool isEnabled(BodyHandle body) const;

  int layer(BodyHandle body) const;
  void setLayer(BodyHandle body, int layer);
  uint64_t owner(BodyHandle body) const;
  void setOwner(BodyHandle body, uint64_t owner);

  const LayerMatrix& layers() const { return layers_; }
  void setLayers(const LayerMatrix& layers);
  void setLayersCollide(int a, int b, bool collide);

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // One step of dt seconds; its events wait in pendingEvents() for delivery.
  void step(float dt = kFixedStep);
  // Runs the fixed steps a frame of frameTime seconds owes, delivering each step's events to
  // handler before the next step runs. Answers the number of steps.
  int advance(float frameTime, const ContactHandler& handler);
  // Hands every pending event to handler in order, including the events that handler's own
  // changes cause (the exits of a body it destroys), then clears them.
  void deliverEvents(const ContactHandler& handler);
  const std::vector<ContactEvent>& pendingEvents() { return tracker_.events(); }
  FixedStepper& stepper() { return stepper_; }

  // Bodies with an enabled collider over the point, triggers included.
  std::vector<BodyHandle> bodiesAt(Vec2 point) const;

 private:
  struct Collider {
    uint32_t id = 0;
    b2Fixture* fixture = nullptr;
  };
  struct Slot {
    b2Body* body = nullptr;  // null while the slot is free
    uint32_t generation = 1;
    uint64_t owner = 0;
    uint64_t family = 0;
    int layer = 0;
    float massOverride = 0;
    uint32_t nextColliderId = 1;
    std::vector<Collider> colliders;
  };
  class Listener;
  class Filter;

  b2Body* bodyOf(BodyHandle body) const;
  Slot* slotOf(BodyHandle body);
  const Slot* slotOf(BodyHandle body) const;
  BodyHandle handleOf(uint32_t index) const { return {index, slots_[index].generation}; }
  ContactTracker::Party partyOf(const b2Fixture* fixture) const;
  bool fixturesMeet(const b2Fixture* a, const b2Fixture* b) const;
  void applyMass(Slot& slot);
  void refilter(Slot& slot);
  // False, with a logged reason, while the library is inside its step.
  bool unlocked(const char* change) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveBodies_ = 0;
  LayerMatrix layers_;
  ContactTracker tracker_;
  FixedStepper stepper_{kFixedStep};
};

}  // namespace engine
