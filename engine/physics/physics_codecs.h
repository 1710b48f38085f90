#pragma once
#include "engine/core/value_codec.h"
#include "engine/physics/body_def.h"

// How physics values read from scene files and the driver. Kept apart from physics_components.h
// so that code using bodies does not compile the JSON library; only registration files and the
// driver include this.

namespace engine {

// "dynamic", "kinematic" or "static".
template <>
struct Codec<BodyType> {
  static Json encode(BodyType t);
  static bool decode(const Json& j, BodyType& out, std::string& error);
};

}  // namespace engine
