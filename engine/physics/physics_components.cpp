/*
 * Connects the physics components to the bridge and physics world of the current Context. Enabling
 * or disabling one marks its object's body for rebuilding, and rigid body calls get their handle
 * from the bridge before they reach the world. Without those services they fall back to stored or
 * zero values.
 */
#include "engine/physics/physics_components.h"

#include "engine/core/context.h"
#include "engine/physics/physics_bridge.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
PhysicsBridge* bridge() {
  Context* c = Context::current();
  return c ? c->physicsBridge : nullptr;
}
PhysicsWorld* physicsWorld() {
  Context* c = Context::current();
  return c ? c->physics : nullptr;
}
}  // namespace

void Rigidbody2D::OnEnable() {
  if (auto* b = bridge()) b->invalidate(gameObject());
}
void Rigidbody2D::OnDisable() {
  if (auto* b = bridge()) b->invalidate(gameObject());
}
void Collider2D::OnEnable() {
  if (auto* b = bridge()) b->invalidate(gameObject());
}
void Collider2D::OnDisable() {
  if (auto* b = bridge()) b->invalidate(gameObject());
}

BodyHandle Rigidbody2D::body() const {
  auto* b = bridge();
  return b ? b->bodyOf(gameObject()) : BodyHandle{};
}

Vec2 Rigidbody2D::velocity() const {
  auto* w = physicsWorld();
  BodyHandle h = body();
  if (w && w->isValid(h)) return w->velocity(h);
  return pendingVelocity.value_or(Vec2{});
}
void Rigidbody2D::setVelocity(Vec2 v) {
  auto* w = physicsWorld();
  // Asking for the handle can build a waiting body, so it comes before the choice to store the
  // velocity.
  BodyHandle h = body();
  if (w && w->isValid(h)) {
    w->setVelocity(h, v);
  } else {
    pendingVelocity = v;
  }
}
void Rigidbody2D::addForce(Vec2 force) {
  if (auto* w = physicsWorld()) w->addForce(body(), force);
}
void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (auto* w = physicsWorld()) w->addImpulse(body(), impulse);
}
float Rigidbody2D::bodyMass() const {
  auto* w = physicsWorld();
  return w ? w->mass(body()) : 0;
}

ColliderDef BoxCollider2D::def() const {
  Vec3 s = gameObject().lossyScale();
  ColliderDef d;
  d.shape = ColliderShape::Box;
  d.offset = {offset.x * s.x, offset.y * s.y};
  // A mirrored object has a negative scale: size 2 at scale -3 gives side 6, while the offset
  // keeps its sign and flips.
  d.size = {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
  d.trigger = isTrigger;
  d.density = isTrigger ? 0 : density;
  return d;
}

ColliderDef CircleCollider2D::def() const {
  Vec3 s = gameObject().lossyScale();
  ColliderDef d;
  d.shape = ColliderShape::Circle;
  d.offset = {offset.x * s.x, offset.y * s.y};
  // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3) gives
  // 1.5.
  d.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  d.trigger = isTrigger;
  d.density = isTrigger ? 0 : density;  // a sensor must not add mass
  return d;
}

}  // namespace engine
