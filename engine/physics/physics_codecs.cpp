/*
 * Turns a BodyType into its word and back; decoding accepts the exact lowercase words, and
 * anything else, a non-string included, fills `error` and leaves `out` as it was.
 */
#include "engine/physics/physics_codecs.h"

namespace engine {

Json Codec<BodyType>::encode(BodyType t) {
  return t == BodyType::Dynamic ? "dynamic" : t == BodyType::Kinematic ? "kinematic" : "static";
}

bool Codec<BodyType>::decode(const Json& j, BodyType& out, std::string& error) {
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "dynamic")
    out = BodyType::Dynamic;
  else if (s == "kinematic")
    out = BodyType::Kinematic;
  else if (s == "static")
    out = BodyType::Static;
  else
    return error = "expected dynamic, kinematic or static", false;
  return true;
}

}  // namespace engine
