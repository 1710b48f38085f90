/*
 * Runs a Box2D world behind handles that read as none once their body is destroyed. Each body
 * takes a slot, whose index is stored in the b2Body so that library callbacks can find the owner,
 * layer and family again. During a step the filter asks fixturesMeet which pairs may touch, and
 * the listener records begins and ends in tracker_; deliverEvents hands them to game code once the
 * step is over. Structural changes, such as adding or moving a body, are refused while the world
 * is locked. Angles are degrees at the interface and radians inside.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinBoxSide = 2 * b2_linearSlop;  // below this the library welds the corners
constexpr int kMaxDeliveryRounds = 16;

// A fixture's user data holds its collider id and, in the lowest bit, whether it is enabled.
uintptr_t fixtureData(uint32_t id, bool enabled) {
  // Collider 3 is stored as 7 when enabled and 6 when disabled. The id is widened before the
  // shift, so with 64-bit pointers its top bit is not lost.
  return static_cast<uintptr_t>(id) << 1 | (enabled ? 1u : 0u);
}
bool fixtureEnabled(const b2Fixture* f) {
  return const_cast<b2Fixture*>(f)->GetUserData().pointer & 1u;
}
// The index needs no generation beside it: a slot is reused only after its b2Body is destroyed, so
// a live body's index is current.
uint32_t bodyIndex(const b2Body* b) {
  return static_cast<uint32_t>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

// Refilter ends the contacts that may no longer be, but the library looks for new pairs at the
// start of a step only when something was moved or added since; a move onto the same place
// tells it to.
void lookForNewContacts(b2Body* body) { body->SetTransform(body->GetPosition(), body->GetAngle()); }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
float toRadians(float degrees) { return degrees / kDegreesPerRadian; }

b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  // Reached by a value outside the enum, for example one cast from an integer; it becomes dynamic.
  return b2_dynamicBody;
}

void refuse(const std::string& what) { log().error("physics: " + what); }

bool usableShape(const ColliderDef& d) {
  // One NaN or infinity could spread through the solver to the bodies this one touches, so the
  // numbers are tested before a fixture is made.
  if (!finite(d.offset) || !std::isfinite(d.angle) || !std::isfinite(d.density) ||
      !std::isfinite(d.friction) || !std::isfinite(d.restitution) || d.density < 0) {
    return false;
  }
  if (d.shape == ColliderShape::Box) {
    return finite(d.size) && d.size.x >= kMinBoxSide && d.size.y >= kMinBoxSide;
  }
  return std::isfinite(d.radius) && d.radius > 0;
}

}  // namespace

// Collects the library's fixture contacts into the tracker. It runs inside the step, so it only
// records; game code sees the events after the step.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* c) override { report(c, true); }
  void EndContact(b2Contact* c) override { report(c, false); }

 private:
  void report(b2Contact* c, bool begins) {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    // One sensor is enough: a solid box inside a trigger counts as a trigger contact.
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    const ContactTracker::Party a = world_.partyOf(fa);
    const ContactTracker::Party b = world_.partyOf(fb);
    if (begins) {
      world_.tracker_.begin(a, b, trigger);
    } else {
      world_.tracker_.end(a, b, trigger);
    }
  }
  PhysicsWorld& world_;
};

// The library's own filter has 16 category bits; layers need 32, so the layer matrix decides.
class PhysicsWorld::Filter : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.fixturesMeet(a, b); }

 private:
  const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(toB2(gravity))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
  // The library keeps plain pointers to both objects, so they must live as long as it can call
  // them.
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  // With sleeping off, changes that do not wake a body by themselves, such as a new gravity or
  // gravity scale, still act on a resting body at the next step.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The world's bodies go with it; no exit event is wanted from a world that is going away.
  world_->SetContactListener(nullptr);
}

// The library is locked while it steps, when its lists of bodies and contacts must not change
// under it. Callers that take a handle check that first, so a stale handle is ignored silently and
// a refused change to a live body is logged.
bool PhysicsWorld::unlocked(const char* change) const {
  if (!world_->IsLocked()) return true;
  refuse(std::string(change) + " refused while the world is stepping");
  return false;
}

// Finds the slot when the handle still names the body living in it. If a body of generation 4 is
// destroyed, its slot moves on to 5, and the old handle gives null even after the index is reused.
// Do not keep the pointer across createBody, which may grow slots_.
const PhysicsWorld::Slot* PhysicsWorld::slotOf(BodyHandle body) const {
  if (body.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[body.index];
  return slot.body && slot.generation == body.generation ? &slot : nullptr;
}

PhysicsWorld::Slot* PhysicsWorld::slotOf(BodyHandle body) {
  // as_const picks the const overload; without it this method would call itself for ever.
  return const_cast<Slot*>(std::as_const(*this).slotOf(body));
}

b2Body* PhysicsWorld::bodyOf(BodyHandle body) const {
  const Slot* slot = slotOf(body);
  return slot ? slot->body : nullptr;
}

bool PhysicsWorld::isValid(BodyHandle body) const { return slotOf(body) != nullptr; }

ContactTracker::Party PhysicsWorld::partyOf(const b2Fixture* fixture) const {
  const uint32_t index = bodyIndex(fixture->GetBody());
  return {handleOf(index), slots_[index].owner};
}

// Decides for the library whether two fixtures may touch. A disabled fixture meets nothing, and
// two bodies of the same family pass through each other even when their layers collide. Family 0
// means no family, so two bodies with 0 go on to the layer matrix.
bool PhysicsWorld::fixturesMeet(const b2Fixture* a, const b2Fixture* b) const {
  if (!fixtureEnabled(a) || !fixtureEnabled(b)) return false;
  const Slot& sa = slots_[bodyIndex(a->GetBody())];
  const Slot& sb = slots_[bodyIndex(b->GetBody())];
  if (sa.family != 0 && sa.family == sb.family) return false;
  return layers_.collides(slots_[bodyIndex(a->GetBody())].layer,
                          slots_[bodyIndex(b->GetBody())].layer);
}

BodyHandle PhysicsWorld::createBody(const BodyDef& def) {
  if (!unlocked("creating a body")) return {};
  if (!finite(def.position) || !std::isfinite(def.angle)) {
    refuse("body of owner " + std::to_string(def.owner) + " has a position that is not finite");
    return {};
  }
  if (!LayerMatrix::validLayer(def.layer)) {
    refuse("body of owner " + std::to_string(def.owner) + " asks for layer " +
           std::to_string(def.layer) + ", outside 0..31");
    return {};
  }
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  b2BodyDef bd;
  bd.type = toB2(def.type);
  bd.position = toB2(def.position);
  bd.angle = toRadians(def.angle);
  // Bad tuning values are replaced instead of refusing the body: a NaN gravity scale becomes 1,
  // and a damping of -0.5 becomes 0.
  bd.gravityScale = std::isfinite(def.gravityScale) ? def.gravityScale : 1.0f;
  bd.fixedRotation = def.fixedRotation;
  bd.linearDamping = std::isfinite(def.linearDamping) ? std::max(0.0f, def.linearDamping) : 0.0f;
  bd.angularDamping = std::isfinite(def.angularDamping) ? std::max(0.0f, def.angularDamping) : 0.0f;
  bd.bullet = def.bullet;
  bd.enabled = def.enabled;
  bd.userData.pointer = index;

  Slot& slot = slots_[index];
  slot.body = world_->CreateBody(&bd);
  slot.owner = def.owner;
  slot.layer = def.layer;
  slot.family = def.family;
  slot.massOverride = std::isfinite(def.mass) ? std::max(0.0f, def.mass) : 0.0f;
  // Collider ids start again at 1 for each body, so an id means something only together with its
  // body handle, whose generation tells former users of the slot apart.
  slot.nextColliderId = 1;
  slot.colliders.clear();
  ++liveBodies_;
  applyMass(slot);
  return handleOf(index);
}

void PhysicsWorld::destroyBody(BodyHandle body) {
  Slot* slot = slotOf(body);
  if (!slot || !unlocked("destroying a body")) return;
  // The library reports the end of every touching contact of the body here, while the slot
  // still names its owner.
  world_->DestroyBody(slot->body);
  tracker_.closeAll(body.index);
  slot->body = nullptr;
  slot->colliders.clear();
  ++slot->generation;  // handles to the destroyed body now read as none
  // The index is freed after its generation was raised, so createBody can hand it out at once
  // without reviving old handles.
  freeSlots_.push_back(body.index);
  --liveBodies_;
}

ColliderHandle PhysicsWorld::addCollider(BodyHandle body, const ColliderDef& def) {
  Slot* slot = slotOf(body);
  if (!slot) return {};
  if (!unlocked("adding a collider")) return {};
  if (!usableShape(def)) {
    refuse("collider of owner " + std::to_string(slot->owner) + " has an unusable shape");
    return {};
  }
  // CreateFixture copies the shape, so these locals may end with the call.
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fd;
  if (def.shape == ColliderShape::Box) {
    // SetAsBox takes half sides: a size of (2, 1) is passed as 1 and 0.5.
    box.SetAsBox(def.size.x / 2, def.size.y / 2, toB2(def.offset), toRadians(def.angle));
    fd.shape = &box;
  } else {
    circle.m_p = toB2(def.offset);
    circle.m_radius = def.radius;
    fd.shape = &circle;
  }
  fd.isSensor = def.trigger;
  fd.density = def.trigger ? 0.0f : def.density;  // a sensor with density would add mass
  fd.friction = def.friction;
  fd.restitution = def.restitution;
  const uint32_t id = slot->nextColliderId++;
  fd.userData.pointer = fixtureData(id, true);
  slot->colliders.push_back({id, slot->body->CreateFixture(&fd)});
  // The library recomputes the mass itself when a fixture with density is added, which drops an
  // override; applying it again after each collider change keeps it.
  applyMass(*slot);
  return {body, id};
}

void PhysicsWorld::removeCollider(ColliderHandle collider) {
  Slot* slot = slotOf(collider.body);
  if (!slot || !unlocked("removing a collider")) return;
  auto it = std::find_if(slot->colliders.begin(), slot->colliders.end(),
                         [&](const Collider& c) { return c.id == collider.id; });
  if (it == slot->colliders.end()) return;
  slot->body->DestroyFixture(it->fixture);  // reports the ends of its touching contacts
  slot->colliders.erase(it);
  applyMass(*slot);
}

void PhysicsWorld::setColliderEnabled(ColliderHandle collider, bool enabled) {
  Slot* slot = slotOf(collider.body);
  if (!slot || !unlocked("enabling or disabling a collider")) return;
  for (Collider& c : slot->colliders) {
    if (c.id != collider.id) continue;
    if (fixtureEnabled(c.fixture) == enabled) return;
    // The bit is written before contacts are refiltered, since ShouldCollide reads it when the
    // library goes over the flagged contacts in the next step. Begins and ends caused by the
    // switch therefore appear with that step.
    c.fixture->GetUserData().pointer = fixtureData(c.id, enabled);
    c.fixture->Refilter();
    lookForNewContacts(slot->body);
    return;
  }
}

bool PhysicsWorld::isValid(ColliderHandle collider) const {
  const Slot* slot = slotOf(collider.body);
  // The body handle is checked first, as a later body in the same slot may have a collider with
  // the same id.
  return slot && std::any_of(slot->colliders.begin(), slot->colliders.end(),
                             [&](const Collider& c) { return c.id == collider.id; });
}

void PhysicsWorld::applyMass(Slot& slot) {
  // Starts from the colliders' own mass, so the override scales the shapes the body has now.
  // Without an override, or on a body that is not dynamic, this result stands.
  slot.body->ResetMassData();
  if (slot.massOverride <= 0 || slot.body->GetType() != b2_dynamicBody) return;
  b2MassData data;
  slot.body->GetMassData(&data);
  if (data.mass > 0) {
    // Keeps the mass distribution: colliders of mass 2 and inertia 4 with an override of 6 give a
    // factor of 3 and an inertia of 12.
    data.I *= slot.massOverride / data.mass;
  } else {
    // Triggers only: spin it like a disc of half a unit across.
    data.center = {0, 0};
    // There is no mass to scale by here, and dividing by it would fail; an override of 3 gives an
    // inertia of 0.375.
    data.I = slot.massOverride * 0.125f;
  }
  data.mass = slot.massOverride;
  slot.body->SetMassData(&data);
}

void PhysicsWorld::refilter(Slot& slot) {
  for (Collider& c : slot.colliders) c.fixture->Refilter();
  lookForNewContacts(slot.body);
}

Vec2 PhysicsWorld::position(BodyHandle body) const {
  const b2Body* b = bodyOf(body);
  // A missing body reads as the origin, so callers that must tell the two apart ask isValid.
  return b ? fromB2(b->GetPosition()) : Vec2{};
}

float PhysicsWorld::angle(BodyHandle body) const {
  const b2Body* b = bodyOf(body);
  // Whole turns are kept: a body that has spun round twice reads 720, not 0.
  return b ? b->GetAngle() * kDegreesPerRadian : 0.0f;
}

void PhysicsWorld::setPosition(BodyHandle body, Vec2 position) {
  b2Body* b = bodyOf(body);
  if (!b || !unlocked("moving a body")) return;
  if (!finite(position)) {
    refuse("position of owner " + std::to_string(owner(body)) + " is not finite, not moved");
    return;
  }
  // A jump, not a motion: nothing between the two places is hit, and the velocity stays as it was.
  b->SetTransform(toB2(position), b->GetAngle());
}

void PhysicsWorld::setAngle(BodyHandle body, float degrees) {
  b2Body* b = bodyOf(body);
  if (!b || !std::isfinite(degrees) || !unlocked("turning a body")) return;
  b->SetTransform(b->GetPosition(), toRadians(degrees));
}

Vec2 PhysicsWorld::velocity(BodyHandle body) const {
  const b2Body* b = bodyOf(body);
  return b ? fromB2(b->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::setVelocity(BodyHandle body, Vec2 velocity) {
  b2Body* b = bodyOf(body);
  // There is no lock check here, as this changes numbers of the body and not the world's lists.
  // Static bodies ignore it.
  if (b && finite(velocity)) b->SetLinearVelocity(toB2(velocity));
}

void PhysicsWorld::addForce(BodyHandle body, Vec2 force) {
  b2Body* b = bodyOf(body);
  // Acts at the centre of mass, so it causes no spin.
  if (b && finite(force)) b->ApplyForceToCenter(toB2(force), true);
}

void PhysicsWorld::addImpulse(BodyHandle body, Vec2 impulse) {
  b2Body* b = bodyOf(body);
  // Changes the velocity at once: an impulse of 6 on a dynamic body of mass 3 adds 2.
  if (b && finite(impulse)) b->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

float PhysicsWorld::mass(BodyHandle body) const {
  const b2Body* b = bodyOf(body);
  return b ? b->GetMass() : 0.0f;
}

void PhysicsWorld::setMass(BodyHandle body, float mass) {
  Slot* slot = slotOf(body);
  if (!slot || !std::isfinite(mass) || !unlocked("changing a mass")) return;
  // Zero or a negative mass removes the override and returns the body to its colliders' mass.
  slot->massOverride = std::max(0.0f, mass);
  applyMass(*slot);
}

void PhysicsWorld::setGravityScale(BodyHandle body, float scale) {
  b2Body* b = bodyOf(body);
  if (b && std::isfinite(scale)) b->SetGravityScale(scale);
}

void PhysicsWorld::setLinearDamping(BodyHandle body, float damping) {
  b2Body* b = bodyOf(body);
  if (b && std::isfinite(damping)) b->SetLinearDamping(std::max(0.0f, damping));
}

BodyType PhysicsWorld::type(BodyHandle body) const {
  const b2Body* b = bodyOf(body);
  if (!b) return BodyType::Static;
  switch (b->GetType()) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    case b2_dynamicBody:
      return BodyType::Dynamic;
  }
  return BodyType::Static;
}

void PhysicsWorld::setEnabled(BodyHandle body, bool enabled) {
  b2Body* b = bodyOf(body);
  // Disabling a body drops its contacts right away, outside a step, so the ends reach the tracker
  // now and wait there for deliverEvents.
  if (b && unlocked("enabling or disabling a body")) b->SetEnabled(enabled);
}

bool PhysicsWorld::isEnabled(BodyHandle body) const {
  const b2Body* b = bodyOf(body);
  return b && b->IsEnabled();
}

int PhysicsWorld::layer(BodyHandle body) const {
  const Slot* slot = slotOf(body);
  return slot ? slot->layer : 0;
}

void PhysicsWorld::setLayer(BodyHandle body, int layer) {
  Slot* slot = slotOf(body);
  if (!slot || slot->layer == layer || !unlocked("changing a layer")) return;
  if (!LayerMatrix::validLayer(layer)) {
    refuse("layer " + std::to_string(layer) + " for owner " + std::to_string(slot->owner) +
           " is outside 0..31, kept " + std::to_string(slot->layer));
    return;
  }
  slot->layer = layer;
  // Contacts the new layer forbids must end and newly allowed ones must be looked for, even if the
  // body does not move.
  refilter(*slot);
}

uint64_t PhysicsWorld::owner(BodyHandle body) const {
  const Slot* slot = slotOf(body);
  return slot ? slot->owner : 0;
}

void PhysicsWorld::setOwner(BodyHandle body, uint64_t owner) {
  // partyOf reads the owner when a contact is reported, so later reports carry the new one.
  if (Slot* slot = slotOf(body)) slot->owner = owner;
}

void PhysicsWorld::setLayers(const LayerMatrix& layers) {
  // An equal matrix returns early, which spares refiltering the whole world.
  if (layers == layers_ || !unlocked("changing the layer matrix")) return;
  layers_ = layers;
  for (Slot& slot : slots_) {
    if (slot.body) refilter(slot);
  }
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  LayerMatrix changed = layers_;
  // The edit is made on a copy because setLayers compares with layers_; changed in place, the two
  // would be equal and no contact would be refiltered.
  changed.setCollides(a, b, collide);
  setLayers(changed);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 gravity) {
  if (finite(gravity)) world_->SetGravity(toB2(gravity));
}

void PhysicsWorld::step(float dt) {
  // A zero or negative time leaves the world and the tracker untouched.
  if (!std::isfinite(dt) || dt <= 0 || !unlocked("stepping")) return;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  tracker_.endStep();
}

void PhysicsWorld::deliverEvents(const ContactHandler& handler) {
  std::vector<ContactEvent> batch;
  // A handler that keeps causing events (destroying and creating bodies that meet at once) could
  // go on for ever; what is left after the last round waits for the next delivery.
  for (int round = 0; round < kMaxDeliveryRounds && !tracker_.events().empty(); ++round) {
    // Handlers may destroy or create bodies and so add events during the loop below. Taking the
    // list out first keeps the iteration valid, and the new events form the next round.
    batch.swap(tracker_.events());
    tracker_.events().clear();
    for (const ContactEvent& e : batch) {
      // With an empty handler the events are still used up, not kept for later.
      if (handler) handler(e);
    }
    batch.clear();
  }
}

// Runs the fixed steps owed for this frame and returns their number. Events go out after each
// step: with three steps owed, a handler can destroy a body after the first and the second no
// longer moves it. A frame with no step delivers nothing, so events caused between steps wait.
int PhysicsWorld::advance(float frameTime, const ContactHandler& handler) {
  const int steps = stepper_.accumulate(frameTime);
  for (int i = 0; i < steps; ++i) {
    step(stepper_.step());
    deliverEvents(handler);
  }
  return steps;
}

std::vector<BodyHandle> PhysicsWorld::bodiesAt(Vec2 point) const {
  struct Query : b2QueryCallback {
    b2Vec2 p;
    std::vector<uint32_t> found;
    bool ReportFixture(b2Fixture* f) override {
      // The query finds fixtures by their bounding boxes, and a circle's box has empty corners, so
      // TestPoint makes the exact test. Triggers are found as well.
      if (fixtureEnabled(f) && f->GetBody()->IsEnabled() && f->TestPoint(p)) {
        found.push_back(bodyIndex(f->GetBody()));
      }
      // True asks the library to go on; false would end the search at the first fixture.
      return true;
    }
  } query;
  if (!finite(point)) return {};
  query.p = toB2(point);
  b2AABB box;
  box.lowerBound = query.p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = query.p + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&query, box);
  // A body with two colliders under the point is found twice, and unique removes neighbours only,
  // so sorting comes first: 4, 1, 4 becomes 1, 4. The result is in slot order.
  std::sort(query.found.begin(), query.found.end());
  query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
  std::vector<BodyHandle> bodies;
  for (uint32_t index : query.found) bodies.push_back(handleOf(index));
  return bodies;
}

}  // namespace engine
