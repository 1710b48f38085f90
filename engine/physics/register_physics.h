#pragma once

namespace engine {

class Registry;

// Rigidbody2D, BoxCollider2D, CircleCollider2D.
void registerPhysicsTypes(Registry& registry);

}  // namespace engine
