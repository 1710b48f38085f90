/*
 * Scales the turn by the frame time, so the speed does not depend on the frame rate.
 */
#include "game/framework/_Rotation.h"

void _Rotation::Update() {
  gameObject().setLocalRotation(gameObject().localRotation() + Rotate * deltaTime());
}
