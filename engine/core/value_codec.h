#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::json;

// How a field or argument type reads from and writes to the JSON of scene files and the driver.
// Other modules add specialisations for their resource types (sprites, sound clips).
template <class T, class Enable = void>
struct Codec;

namespace codec_detail {
bool decodeNumber(const Json& j, double& out, std::string& error);
}

template <>
struct Codec<bool> {
  static Json encode(bool v) { return v; }
  static bool decode(const Json& j, bool& out, std::string& error) {
    if (j.is_boolean()) return out = j.get<bool>(), true;
    if (j.is_number_integer()) return out = j.get<int64_t>() != 0, true;
    error = "expected true or false";
    return false;
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static Json encode(T v) { return v; }
  static bool decode(const Json& j, T& out, std::string& error) {
    double d;
    if (!codec_detail::decodeNumber(j, d, error)) return false;
    // Converting a value the type cannot hold is undefined; refuse it instead.
    // The bounds are powers of two, exact in a double; the conversion truncates toward zero.
    if constexpr (std::is_integral_v<T>) {
      const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
      const double lower = std::is_signed_v<T> ? -upper : 0.0;
      if (!(d > lower - 1 && d < upper)) {
        error = "out of range";
        return false;
      }
    }
    out = static_cast<T>(d);
    return true;
  }
};

// Enumerations have no generic codec: each one a field uses gets its own, by name, in a codec
// header of its folder. A registration that forgets to include that header then fails to
// compile instead of reading and writing the enumeration as a number.

template <>
struct Codec<std::string> {
  static Json encode(const std::string& v) { return v; }
  static bool decode(const Json& j, std::string& out, std::string& error);
};

template <>
struct Codec<Vec2> {
  static Json encode(Vec2 v) { return Json::array({v.x, v.y}); }
  static bool decode(const Json& j, Vec2& out, std::string& error);
};

template <>
struct Codec<Vec3> {
  static Json encode(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static bool decode(const Json& j, Vec3& out, std::string& error);
};

// A colour reads as [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA"; it writes as [r, g, b, a].
template <>
struct Codec<Color> {
  static Json encode(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool decode(const Json& j, Color& out, std::string& error);
};

// An object reads as {"path": P} (or a bare path text) and writes as {"path": P}, or null.
template <>
struct Codec<GameObject> {
  static Json encode(const GameObject& g);
  static bool decode(const Json& j, GameObject& out, std::string& error);
};

template <class T>
struct Codec<std::vector<T>> {
  static Json encode(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(Codec<T>::encode(item));
    return out;
  }
  static bool decode(const Json& j, std::vector<T>& out, std::string& error) {
    if (!j.is_array()) {
      error = "expected a list";
      return false;
    }
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!Codec<T>::decode(j[i], items[i], error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
    out = std::move(items);
    return true;
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static Json encode(const std::map<std::string, T>& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m) out[k] = Codec<T>::encode(v);
    return out;
  }
  static bool decode(const Json& j, std::map<std::string, T>& out, std::string& error) {
    if (!j.is_object()) {
      error = "expected an object";
      return false;
    }
    std::map<std::string, T> items;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!Codec<T>::decode(it.value(), items[it.key()], error)) {
        error = it.key() + ": " + error;
        return false;
      }
    out = std::move(items);
    return true;
  }
};

// A value of any kind, kept as the JSON it came as.
template <>
struct Codec<Json> {
  static Json encode(const Json& v) { return v; }
  static bool decode(const Json& j, Json& out, std::string&) {
    out = j;
    return true;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static Json encode(const std::optional<T>& v) { return v ? Codec<T>::encode(*v) : Json(); }
  static bool decode(const Json& j, std::optional<T>& out, std::string& error) {
    if (j.is_null()) return out.reset(), true;
    T value{};
    if (!Codec<T>::decode(j, value, error)) return false;
    out = std::move(value);
    return true;
  }
};

// Object resolution used by Codec<GameObject>. Scene loading installs a resolver that looks in
// the file being loaded first.
using ObjectResolver = std::function<GameObject(std::string_view path)>;
void setObjectResolver(ObjectResolver resolver);
GameObject resolveObjectPath(std::string_view path);

}  // namespace engine
