#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

// What a body starts with. Angles are in degrees, as transforms carry them.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position;
  float angle = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
  float linearDamping = 0;
  float angularDamping = 0;
  // Above 0 this mass replaces the one the solid colliders' densities give.
  float mass = 0;
  int layer = 0;       // 0..31, see LayerMatrix
  uint64_t owner = 0;  // whose body this is; contact events name bodies by it
  // Bodies of one nonzero family never meet each other: the colliders of one object tree
  // (a fighter and its hitbox) must not push or trigger on themselves.
  uint64_t family = 0;
  bool bullet = false;  // continuous collision against other moving bodies, for fast projectiles
  bool enabled = true;
};

enum class ColliderShape { Box, Circle };

// A collider in the body's own frame. A trigger only reports overlaps; it neither pushes nor adds
// mass.
struct ColliderDef {
  ColliderShape shape = ColliderShape::Box;
  Vec2 offset;
  Vec2 size{1, 1};      // full width and height of a box
  float radius = 0.5f;  // of a circle
  float angle = 0;      // of a box, degrees
  bool trigger = false;
  float density = 1;
  float friction = 0.4f;
  float restitution = 0;
};

}  // namespace engine
