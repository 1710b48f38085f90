#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/value_codec.h"

namespace engine {

class Registry;

// The component of type `type` on `object`: the first whose registered type is `type` or has
// `type` among its registered bases. `registry` may be null (the current context's is used; with
// none, only exact type names match).
Component* findComponent(const GameObject& object, std::string_view type,
                         const Registry* registry = nullptr);

// A component reads as {"path": P, "component": C} (C may be left out: the first component of the
// wanted C++ type on P) and writes the same way, or null.
namespace component_codec_detail {
Json encode(const Component* component);
bool decode(const Json& j, const std::function<bool(const Component*)>& fits, Component*& out,
            std::string& error);
}  // namespace component_codec_detail

// A registered method of a component bound from a scene file or the driver as
// {"path": P, "component": C, "method": M} (C may be left out: the first component on P), for
// callback fields. `call` runs the method; `binding` is the JSON it writes back as.
struct BoundMethod {
  Ref<Component> target;
  std::function<Json(Component&, const Json& args)> call;
  std::string binding;
};
// Refuses anything but that form, a missing component or method, and a method that does not take
// exactly `arity` arguments.
bool decodeBoundMethod(const Json& j, size_t arity, BoundMethod& out, std::string& error);

template <class T>
struct Codec<Ref<T>> {
  static Json encode(const Ref<T>& ref) { return component_codec_detail::encode(ref.get()); }
  static bool decode(const Json& j, Ref<T>& out, std::string& error) {
    Component* found = nullptr;
    auto fits = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if (!component_codec_detail::decode(j, fits, found, error)) return false;
    out = Ref<T>(found ? dynamic_cast<T*>(found) : nullptr);
    return true;
  }
};

// Plain pointers are for method arguments only: a pointer must not be kept past the frame.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static Json encode(const T* component) { return component_codec_detail::encode(component); }
  static bool decode(const Json& j, T*& out, std::string& error) {
    Component* found = nullptr;
    auto fits = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if (!component_codec_detail::decode(j, fits, found, error)) return false;
    out = found ? dynamic_cast<T*>(found) : nullptr;
    return true;
  }
};

}  // namespace engine
