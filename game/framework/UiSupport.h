#pragma once
#include "engine/core/game_object.h"

class Base;

// Small shared pieces of the UI behaviours and effects.

// Whether the object of `b` is inside the view. A world object must lie inside the main camera's
// view (Base::ifCameraIn); a UI object is measured in canvas pixels, so its centre must lie on
// the reference screen instead.
bool InView(Base& b);
