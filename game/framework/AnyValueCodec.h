#pragma once
#include "engine/core/value_codec.h"
#include "game/framework/AnyValue.h"

// How an AnyValue reads from scene files and the driver: any JSON value; it writes back as the
// same JSON. For registration files only, like the engine's codec headers.
template <>
struct engine::Codec<AnyValue> {
  static Json encode(const AnyValue& v);
  static bool decode(const Json& j, AnyValue& out, std::string& error);
};
