#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

// The 2D rigid body of an object ("Rigidbody2D"), reached through its registered members
// "velocity", "gravityScale" and "AddForce", so that game code needs no physics header. Every
// operation is safe on a missing body or on a body type without that member: reads answer the
// body defaults (no velocity, gravity scale 1) and writes are skipped.
class Body2D {
 public:
  static engine::Component* Of(engine::GameObject g);
  static engine::Vec2 Velocity(engine::Component* body);
  static void SetVelocity(engine::Component* body, engine::Vec2 v);
  static float GravityScale(engine::Component* body);
  static void SetGravityScale(engine::Component* body, float scale);
  // A force applied over one physics step.
  static void AddForce(engine::Component* body, engine::Vec2 force);
};
