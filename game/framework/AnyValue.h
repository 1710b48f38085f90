#pragma once
#include "engine/core/value_codec.h"

// A value of any kind that a scene hands to a click relay or a drag handle: a pot index, a stage
// number written as text, a nut kind. It is kept as the JSON the scene file or the driver gave.
using AnyValue = engine::Json;

template <>
struct engine::Codec<engine::Json> {
  static Json encode(const Json& v) { return v; }
  static bool decode(const Json& j, Json& out, std::string&) {
    out = j;
    return true;
  }
};
