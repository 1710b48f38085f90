#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

class InputSystem;
class PhysicsBridge;

// Which 2D collider a world point hits, when several lie under it: the one drawn on top. An
// object ranks by the sorting layer, then the order, of its own SpriteRenderer or its nearest
// ancestor's; one with none ranks below every sprite. Among equal ranks the later in drawing
// order wins (tree order, scene objects before those kept across loads), as the later sprite is
// painted over the earlier. A collider made this frame is found too: the bridge builds waiting
// bodies before it looks.
GameObject pickCollider(PhysicsBridge& bridge, Vec2 worldPoint);

// Makes pickCollider the input system's way to reach colliders.
void installColliderPicker(InputSystem& input, PhysicsBridge& bridge);

}  // namespace engine
