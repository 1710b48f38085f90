#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/physics/body_def.h"
#include "engine/physics/body_handle.h"

namespace engine {

class PhysicsBridge;

// A rigid body on an object. The body is made when the object wakes and follows its transform
// both ways: moving the object moves the body, and the physics step moves the object.
class Rigidbody2D : public Behaviour {
 public:
  ENGINE_TYPE(Rigidbody2D)
  void OnEnable() override;
  void OnDisable() override;

  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1;
  float mass = 0;  // 0: from the colliders' densities
  float linearDrag = 0;
  bool fixedRotation = false;
  bool isBullet = false;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // A force applied over the next fixed step (forces are cleared after every step).
  void addForce(Vec2 force);
  void addImpulse(Vec2 impulse);
  float bodyMass() const;
  // The body, made now if the object has not had a physics step since it woke.
  BodyHandle body() const;

  // A velocity given while the object has no body (it is inactive, or a template): the next
  // body made for it starts with it.
  std::optional<Vec2> pendingVelocity;

  template <class B>
  static void Bind(B& b) {
    b.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("fixedRotation", &Rigidbody2D::fixedRotation)
        .field("isBullet", &Rigidbody2D::isBullet)
        .property(
            "velocity", [](const Rigidbody2D& self) { return self.velocity(); },
            [](Rigidbody2D& self, const Vec2& v) { self.setVelocity(v); })
        .method("AddForce", &Rigidbody2D::addForce)
        .method("AddImpulse", &Rigidbody2D::addImpulse)
        .method("bodyMass", &Rigidbody2D::bodyMass);
  }
};

class Collider2D : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  bool isTrigger = false;
  Vec2 offset;
  float density = 1;
  virtual ColliderDef def() const = 0;

  // The fields every collider has. Each collider's Bind starts with them: scene files name the
  // concrete colliders only, so Collider2D is not a registered type of its own.
  template <class B>
  static void Bind(B& b) {
    b.field("isTrigger", &Collider2D::isTrigger)
        .field("offset", &Collider2D::offset)
        .field("density", &Collider2D::density);
  }
};

class BoxCollider2D : public Collider2D {
 public:
  ENGINE_TYPE(BoxCollider2D)
  Vec2 size{1, 1};
  ColliderDef def() const override;

  template <class B>
  static void Bind(B& b) {
    Collider2D::Bind(b);
    b.field("size", &BoxCollider2D::size);
  }
};

class CircleCollider2D : public Collider2D {
 public:
  ENGINE_TYPE(CircleCollider2D)
  float radius = 0.5f;
  ColliderDef def() const override;

  template <class B>
  static void Bind(B& b) {
    Collider2D::Bind(b);
    b.field("radius", &CircleCollider2D::radius);
  }
};

}  // namespace engine
