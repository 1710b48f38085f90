#include "engine/physics/physics_bridge.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
bool hasEnabledCollider(const GameObject& g) {
  for (Component* c : g.components())
    if (auto* col = dynamic_cast<Collider2D*>(c); col && col->enabled()) return true;
  return false;
}

Rigidbody2D* ownBody(const GameObject& g) {
  auto* rb = g.getComponent<Rigidbody2D>();
  return (rb && rb->enabled()) ? rb : nullptr;
}

// The object whose rigid body a collider belongs to: its own, else its nearest ancestor's.
GameObject bodyHolder(const GameObject& g) {
  for (GameObject p = g; p; p = p.parent())
    if (ownBody(p)) return p;
  return {};
}
}  // namespace

void PhysicsBridge::invalidate(GameObject object) {
  auto& e = entries_[object.id().packed()];
  e.object = object;
  e.dirty = true;
}

void PhysicsBridge::remove(GameObject object) {
  auto it = entries_.find(object.id().packed());
  if (it == entries_.end()) return;
  physics_.destroyBody(it->second.body);
  entries_.erase(it);
}

BodyHandle PhysicsBridge::bodyOf(GameObject object) {
  auto it = entries_.find(object.id().packed());
  if (it == entries_.end()) {
    if (!object || !(ownBody(object) || hasEnabledCollider(object))) return {};
    invalidate(object);
    it = entries_.find(object.id().packed());
  }
  if (it->second.dirty) build(it->second);
  return it->second.body;
}

void PhysicsBridge::build(Entry& e) {
  e.dirty = false;
  // A rebuilt body (a collider was added or enabled) keeps moving as it did; a rigid body
  // that loses its body (its object went inactive) keeps the velocity for the next one.
  Vec2 velocity = physics_.velocity(e.body);
  bool hadOwnBody = e.owned && physics_.isValid(e.body);
  if (e.body) physics_.destroyBody(e.body);
  e.body = {};
  const GameObject& g = e.object;
  Rigidbody2D* rb = g ? ownBody(g) : nullptr;
  bool collider = g && hasEnabledCollider(g);
  if (!g || !g.activeInHierarchy() || (!rb && !collider)) {
    if (auto* kept = g ? g.getComponent<Rigidbody2D>() : nullptr; kept && hadOwnBody)
      kept->pendingVelocity = velocity;
    return;
  }
  if (rb && rb->pendingVelocity) {
    velocity = *rb->pendingVelocity;
    rb->pendingVelocity.reset();
  }

  BodyDef def;
  Vec3 p = g.position();
  def.position = {p.x, p.y};
  def.angle = g.rotation();
  def.layer = g.layer();
  def.owner = g.id().packed();
  // The colliders of one rigid body's tree never meet each other.
  if (GameObject holder = bodyHolder(g)) def.family = holder.id().packed() + 1;  // 0 is no family
  e.owned = rb != nullptr;
  if (rb) {
    def.type = rb->bodyType;
    def.gravityScale = rb->gravityScale;
    e.gravityScale = rb->gravityScale;
    def.mass = rb->mass;
    // A body with no solid collider has no mass of its own and would ignore every force and
    // its gravity: it weighs 1 unless told otherwise.
    if (def.mass <= 0) {
      bool solid = false;
      for (Component* c : g.components())
        if (auto* col = dynamic_cast<Collider2D*>(c); col && col->enabled() && !col->isTrigger)
          solid = true;
      if (!solid) def.mass = 1;
    }
    def.linearDamping = rb->linearDrag;
    def.fixedRotation = rb->fixedRotation;
    def.bullet = rb->isBullet;
  } else {
    // A follower: it goes where the transform goes. Triggers need a dynamic body to meet
    // kinematic and static ones; with no gravity and only sensors it is never pushed.
    bool anyTrigger = false;
    for (Component* c : g.components())
      if (auto* col = dynamic_cast<Collider2D*>(c); col && col->enabled() && col->isTrigger)
        anyTrigger = true;
    def.type = anyTrigger ? BodyType::Dynamic : BodyType::Kinematic;
    def.gravityScale = 0;
    def.fixedRotation = true;
  }
  e.body = physics_.createBody(def);
  for (Component* c : g.components())
    if (auto* col = dynamic_cast<Collider2D*>(c); col && col->enabled())
      physics_.addCollider(e.body, col->def());
  if (def.type != BodyType::Static) physics_.setVelocity(e.body, velocity);
  e.lastPosition = p;
  e.lastRotation = def.angle;
}

void PhysicsBridge::syncBeforeStep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (!e.object) {
      physics_.destroyBody(e.body);
      it = entries_.erase(it);
      continue;
    }
    bool shouldHaveBody =
        e.object.activeInHierarchy() && (ownBody(e.object) || hasEnabledCollider(e.object));
    if (e.dirty || (shouldHaveBody != static_cast<bool>(physics_.isValid(e.body)))) build(e);
    if (physics_.isValid(e.body)) {
      Vec3 p = e.object.position();
      if (p.x != e.lastPosition.x || p.y != e.lastPosition.y) {
        physics_.setPosition(e.body, {p.x, p.y});
        e.lastPosition = p;
      }
      float r = e.object.rotation();
      if (r != e.lastRotation) {
        physics_.setAngle(e.body, r);
        e.lastRotation = r;
      }
      if (physics_.layer(e.body) != e.object.layer()) physics_.setLayer(e.body, e.object.layer());
      // Effects change a body's gravity while it flies (a bounce that comes to rest).
      if (auto* rb = ownBody(e.object); rb && rb->gravityScale != e.gravityScale) {
        physics_.setGravityScale(e.body, rb->gravityScale);
        e.gravityScale = rb->gravityScale;
      }
    }
    ++it;
  }
}

void PhysicsBridge::syncAfterStep() {
  for (auto& [key, e] : entries_) {
    if (!e.owned || !e.object || !physics_.isValid(e.body)) continue;
    if (physics_.type(e.body) == BodyType::Static) continue;
    Vec2 p = physics_.position(e.body);
    Vec3 old = e.object.position();
    e.object.setPosition({p.x, p.y, old.z});
    e.lastPosition = e.object.position();
    auto* rb = ownBody(e.object);
    if (rb && !rb->fixedRotation) {
      e.object.setRotation(physics_.angle(e.body));
      e.lastRotation = e.object.rotation();
    }
  }
}

GameObject PhysicsBridge::objectOf(uint64_t owner) const {
  auto it = entries_.find(owner);
  return it == entries_.end() ? GameObject{} : it->second.object;
}

void PhysicsBridge::deliver(const ContactEvent& e) {
  GameObject a = objectOf(e.ownerA), b = objectOf(e.ownerB);
  // The colliders of one rigid body, its own and its children's, never meet one another.
  if (GameObject holder = a && b ? bodyHolder(a) : GameObject{}; holder && holder == bodyHolder(b))
    return;
  auto notify = [&](GameObject self, GameObject other) {
    if (!self) return;
    std::vector<GameObject> receivers{self};
    // A child collider's meeting also reaches the body it belongs to.
    if (GameObject holder = bodyHolder(self); holder && holder != self) receivers.push_back(holder);
    for (const GameObject& r : receivers)
      for (Component* c : r.components()) {
        // A behaviour may destroy the object at once, freeing the components still on the list.
        if (!r) break;
        auto* beh = dynamic_cast<Behaviour*>(c);
        if (!beh || !beh->enabled() || !r.activeInHierarchy()) continue;
        try {
          switch (e.kind) {
            case ContactKind::TriggerEnter:
              beh->OnTriggerEnter2D(other);
              break;
            case ContactKind::TriggerStay:
              beh->OnTriggerStay2D(other);
              break;
            case ContactKind::TriggerExit:
              beh->OnTriggerExit2D(other);
              break;
            case ContactKind::CollisionEnter:
              beh->OnCollisionEnter2D(other);
              break;
            case ContactKind::CollisionExit:
              break;
          }
        } catch (const std::exception& ex) {
          log().error("contact on " + r.path() + " failed: " + ex.what());
        }
      }
  };
  notify(a, b);
  notify(b, a);
}

void PhysicsBridge::frame(float frameTime) {
  syncBeforeStep();
  physics_.advance(frameTime, [this](const ContactEvent& e) {
    syncAfterStep();
    deliver(e);
  });
  syncAfterStep();
}

std::vector<GameObject> PhysicsBridge::objectsAt(Vec2 point) {
  for (auto& [key, e] : entries_)
    if (e.dirty && e.object) build(e);
  std::vector<GameObject> out;
  for (BodyHandle h : physics_.bodiesAt(point)) {
    GameObject g = objectOf(physics_.owner(h));
    if (g && g.activeInHierarchy()) out.push_back(g);
  }
  return out;
}

}  // namespace engine
