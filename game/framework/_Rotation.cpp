#include "game/framework/_Rotation.h"

#include "game/framework/UiSupport.h"

void _Rotation::Update() {
  gameObject().setLocalRotation(gameObject().localRotation() + Rotate * FrameTime());
}
