#pragma once
#include "engine/core/value_codec.h"

// A value of any kind that a scene hands to a click relay or a drag handle: a pot index, a stage
// number written as text, a nut kind. It is kept as the JSON the scene file or the driver gave.
using AnyValue = engine::Json;
