/*
 * Adds the rigidbody and the two collider component types to the registry the caller passes.
 */
#include "engine/physics/register_physics.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_codecs.h"
#include "engine/physics/physics_components.h"

namespace engine {

void registerPhysicsTypes(Registry& r) {
  r.add<Rigidbody2D>();
  r.add<BoxCollider2D>();
  r.add<CircleCollider2D>();
}

}  // namespace engine
