/*
 * Converts JSON to and from numbers, texts, vectors, colours and object references. A decoder that
 * meets the wrong kind of value returns false with a message in error. Object references are
 * stored as paths and looked up through the resolver in g_resolver first, then in the current
 * context's world.
 */
#include "engine/core/value_codec.h"

#include "engine/core/color_text.h"
#include "engine/core/context.h"
#include "engine/core/world.h"

namespace engine {

namespace {
ObjectResolver g_resolver;

// out needs room for maxCount floats. Places beyond the end of the list keep what the caller put
// there, which is how defaults work: [1, 2] read as a Vec3 leaves z at 0.
bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& error) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    error = "expected a list of " + std::to_string(minCount) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    double d;
    if (!codec_detail::decodeNumber(j[i], d, error)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

}  // namespace

bool codec_detail::decodeNumber(const Json& j, double& out, std::string& error) {
  if (j.is_number()) return out = j.get<double>(), true;
  if (j.is_boolean()) return out = j.get<bool>() ? 1 : 0, true;
  error = "expected a number";
  return false;
}

bool Codec<std::string>::decode(const Json& j, std::string& out, std::string& error) {
  if (j.is_string()) return out = j.get<std::string>(), true;
  if (j.is_null()) return out.clear(), true;
  // A number is kept as its JSON text, so 12 becomes "12".
  if (j.is_number()) return out = j.dump(), true;
  error = "expected a text";
  return false;
}

bool Codec<Vec2>::decode(const Json& j, Vec2& out, std::string& error) {
  float f[3] = {0, 0, 0};  // a third number (a z) is read and dropped
  if (!readFloats(j, f, 2, 3, error)) return false;
  out = {f[0], f[1]};
  return true;
}

bool Codec<Vec3>::decode(const Json& j, Vec3& out, std::string& error) {
  float f[3] = {0, 0, 0};
  if (!readFloats(j, f, 2, 3, error)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool Codec<Color>::decode(const Json& j, Color& out, std::string& error) {
  if (j.is_string()) {
    if (auto c = parseColorCode(j.get<std::string>(), Alpha::Allowed)) {
      out = *c;
      return true;
    }
    error = "expected a colour code #RRGGBB";
    return false;
  }
  // Alpha starts at 1, so [1, 0, 0] is an opaque red.
  float f[4] = {1, 1, 1, 1};
  if (!readFloats(j, f, 3, 4, error)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

Json Codec<GameObject>::encode(const GameObject& g) {
  if (!g) return nullptr;
  return Json{{"path", g.addressPath()}};
}

bool Codec<GameObject>::decode(const Json& j, GameObject& out, std::string& error) {
  if (j.is_null()) return out = {}, true;
  std::string path;
  if (j.is_string())
    path = j.get<std::string>();
  else if (j.is_object() && j.contains("path") && j["path"].is_string())
    path = j["path"].get<std::string>();
  else {
    error = "expected {\"path\": ...}";
    return false;
  }
  // Null above means "no object" and succeeds; a path that leads nowhere is an error, and out is
  // then empty.
  out = resolveObjectPath(path);
  if (!out) {
    error = "no object at " + path;
    return false;
  }
  return true;
}

void setObjectResolver(ObjectResolver resolver) { g_resolver = std::move(resolver); }

GameObject resolveObjectPath(std::string_view path) {
  // An empty answer from the resolver falls through to the world, so it need only know its own
  // objects. With no current world the result is none.
  if (g_resolver)
    if (GameObject g = g_resolver(path)) return g;
  Context* c = Context::current();
  return (c && c->world) ? c->world->findPath(path) : GameObject{};
}

}  // namespace engine
