#pragma once
#include "engine/core/game_object.h"

class Base;

// Small shared pieces of the UI behaviours and effects.

// The game time of the current frame, for behaviours that are not a Base (0 without a clock).
float FrameTime();
// A whole number from `low` up to but not including `high`, from the engine's random source.
int RandomBelow(int low, int high);
// A decimal number from `low` to `high`, both included.
float RandomDecimal(float low, float high);
// Whether the object of `b` is inside the view. A world object must lie inside the main camera's
// view (Base::ifCameraIn); a UI object is measured in canvas pixels, so its centre must lie on
// the reference screen instead.
bool InView(Base& b);
