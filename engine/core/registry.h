#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value_codec.h"

namespace engine {

using Remap = std::function<GameObject(GameObject)>;

struct FieldInfo {
  std::string name;
  std::function<Json(const Component&)> get;
  // Answers an empty text on success, else why the value was refused (the field is unchanged).
  std::function<std::string(Component&, const Json&)> set;
  std::function<void(Component&, const Component&)> copy;
  std::function<void(Component&, const Remap&)> remap;  // only for object-valued fields
};

struct MethodInfo {
  std::string name;
  size_t arity = 0;
  // Throws std::invalid_argument with a reason when the arguments do not fit.
  std::function<Json(Component&, const Json& args)> call;
};

struct StaticFieldInfo {
  std::string name;
  std::function<Json()> get;
  std::function<std::string(const Json&)> set;
};

struct StaticMethodInfo {
  std::string name;
  size_t arity = 0;
  std::function<Json(const Json& args)> call;
};

struct TypeInfo {
  std::string name;
  std::string baseName;  // a registered base whose fields and methods this type also has
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StaticFieldInfo> staticFields;
  std::vector<StaticMethodInfo> staticMethods;
};

namespace registry_detail {
// Returns by value: a parameter taken by const reference binds to the caller's temporary.
template <class T>
std::decay_t<T> decodeArg(const Json& args, size_t index) {
  std::decay_t<T> value{};
  std::string error;
  if (index >= args.size())
    throw std::invalid_argument("missing argument " + std::to_string(index + 1));
  if (!Codec<std::decay_t<T>>::decode(args[index], value, error))
    throw std::invalid_argument("argument " + std::to_string(index + 1) + ": " + error);
  return value;
}

// Checked before any argument is decoded: the decoding order of a call's arguments is unspecified.
inline void checkArguments(const Json& args, size_t arity) {
  if (!args.is_null() && !args.is_array())
    throw std::invalid_argument("arguments must be a list, not " + std::string(args.type_name()));
  if (args.size() < arity)
    throw std::invalid_argument("expected " + std::to_string(arity) + " arguments, got " +
                                std::to_string(args.size()));
}

template <class R, class F, class... A, size_t... I>
Json invoke(F& f, const Json& args, std::index_sequence<I...>) {
  checkArguments(args, sizeof...(A));
  if constexpr (std::is_void_v<R>) {
    f(decodeArg<A>(args, I)...);
    return nullptr;
  } else {
    return Codec<std::decay_t<R>>::encode(f(decodeArg<A>(args, I)...));
  }
}

// Values that refer to objects, which a copy of a tree points at its own objects: an object, a
// value that says how to remap the objects it holds (remapObjects, as a button's bindings do), or
// a list of either.
template <class F>
constexpr bool kRefersToObjects = std::is_same_v<F, GameObject> || requires(F& v, const Remap& r) {
  v.remapObjects(r);
};
template <class F>
constexpr bool kRefersToObjects<std::vector<F>> = kRefersToObjects<F>;

template <class F>
void remapValue(F& value, const Remap& remap) {
  if constexpr (std::is_same_v<F, GameObject>) {
    value = remap(value);
  } else if constexpr (requires { value.remapObjects(remap); }) {
    value.remapObjects(remap);
  } else if constexpr (kRefersToObjects<F>) {
    for (auto& item : value) remapValue(item, remap);
  }
}
}  // namespace registry_detail

// Fills one TypeInfo with member pointers of T.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Names a registered base (its kTypeName) whose fields and methods T also has.
  TypeBuilder& inherits(std::string_view baseName) {
    info_.baseName = baseName;
    return *this;
  }

  // C is T or one of its bases (a field declared in a base class).
  template <class F, class C>
  TypeBuilder& field(std::string_view name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.get = [member](const Component& c) {
      return Codec<F>::encode(static_cast<const T&>(c).*member);
    };
    f.set = [member](Component& c, const Json& j) -> std::string {
      F value{};
      std::string error;
      if (!Codec<F>::decode(j, value, error)) return error;
      static_cast<T&>(c).*member = std::move(value);
      return "";
    };
    f.copy = [member](Component& dst, const Component& src) {
      static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
    };
    if constexpr (registry_detail::kRefersToObjects<F>)
      f.remap = [member](Component& c, const Remap& r) {
        registry_detail::remapValue(static_cast<T&>(c).*member, r);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through accessors (for values kept elsewhere than a member, or a
  // write with a side effect): getter(const T&) -> F and setter(T&, const F&), or nullptr for a
  // read-only field. F comes from the getter, so that Bind templates need no explicit arguments.
  template <class Get, class Set>
  TypeBuilder& property(std::string_view name, Get get, Set set) {
    using F = std::decay_t<std::invoke_result_t<Get&, const T&>>;
    std::function<F(const T&)> getter = std::move(get);
    std::function<void(T&, const F&)> setter = std::move(set);
    FieldInfo f;
    f.name = name;
    f.get = [getter](const Component& c) {
      return Codec<F>::encode(getter(static_cast<const T&>(c)));
    };
    f.set = [setter](Component& c, const Json& j) -> std::string {
      F value{};
      std::string error;
      if (!Codec<F>::decode(j, value, error)) return error;
      if (!setter) return "read-only";
      setter(static_cast<T&>(c), value);
      return "";
    };
    f.copy = [getter, setter](Component& dst, const Component& src) {
      if (setter) setter(static_cast<T&>(dst), getter(static_cast<const T&>(src)));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A property whose value lives outside the component (the preferences, say): read and written
  // through the accessors like any property, but never copied when the component is cloned. The
  // copy reads the same place already, and writing it again on every clone would cost a store
  // write per object made from a template.
  template <class Get, class Set>
  TypeBuilder& externalProperty(std::string_view name, Get get, Set set) {
    property(name, std::move(get), std::move(set));
    info_.fields.back().copy = nullptr;
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& method(std::string_view name, R (C::*fn)(A...)) {
    return addMethod<R, A...>(name, [fn](Component& c, A... a) -> R {
      return (static_cast<T&>(c).*fn)(std::forward<A>(a)...);
    });
  }
  template <class R, class C, class... A>
  TypeBuilder& method(std::string_view name, R (C::*fn)(A...) const) {
    return addMethod<R, A...>(name, [fn](Component& c, A... a) -> R {
      return (static_cast<const T&>(c).*fn)(std::forward<A>(a)...);
    });
  }

  template <class F>
  TypeBuilder& staticField(std::string_view name, F* variable) {
    StaticFieldInfo f;
    f.name = name;
    f.get = [variable] { return Codec<F>::encode(*variable); };
    f.set = [variable](const Json& j) -> std::string {
      F value{};
      std::string error;
      if (!Codec<F>::decode(j, value, error)) return error;
      *variable = std::move(value);
      return "";
    };
    info_.staticFields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& staticMethod(std::string_view name, R (*fn)(A...)) {
    StaticMethodInfo m;
    m.name = name;
    m.arity = sizeof...(A);
    m.call = [fn](const Json& args) {
      auto target = fn;
      return registry_detail::invoke<R, decltype(target), A...>(target, args,
                                                                std::index_sequence_for<A...>{});
    };
    info_.staticMethods.push_back(std::move(m));
    return *this;
  }
  TypeBuilder& staticMethod(std::string_view name, size_t arity,
                            std::function<Json(const Json&)> fn) {
    info_.staticMethods.push_back({std::string(name), arity, std::move(fn)});
    return *this;
  }

 private:
  template <class R, class... A, class F>
  TypeBuilder& addMethod(std::string_view name, F f) {
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(A);
    m.call = [f](Component& c, const Json& args) {
      auto bound = [&](A... a) -> R { return f(c, std::forward<A>(a)...); };
      return registry_detail::invoke<R, decltype(bound), A...>(bound, args,
                                                               std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

// Every component and behaviour type by name, with its public fields and bindable methods.
// Each folder fills it in one explicit registration function (static initialisers can vanish
// when static libraries link).
class Registry {
 public:
  // Registers T under the name ENGINE_TYPE gave it, with what T binds beside its definition:
  //   template <class B>
  //   static void Bind(B& b) {
  //     b.inherits(Base::kTypeName).field("tObject", &_Button::tObject).method(...);
  //   }
  // Bind is a template so that its body compiles only here, in the registration files: the
  // class header needs neither this header nor the JSON library. A type without fields or a
  // base needs no Bind. The builder is handed back for callers that bind more.
  template <class T>
  TypeBuilder<T> add() {
    static_assert(std::is_same_v<typename T::RegisteredType, T>,
                  "a registered class names itself with ENGINE_TYPE(ClassName)");
    TypeInfo& info = types_[std::string(T::kTypeName)];
    info = TypeInfo{};
    info.name = T::kTypeName;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(info);
    if constexpr (requires(TypeBuilder<T> & b) { T::Bind(b); }) T::Bind(builder);
    return builder;
  }
  // A type that lives outside the scene: static fields and methods only.
  TypeBuilder<Component> addStatic(std::string_view name) {
    TypeInfo& info = types_[std::string(name)];
    info.name = name;
    return TypeBuilder<Component>(info);
  }

  const TypeInfo* type(std::string_view name) const;
  std::unique_ptr<Component> create(std::string_view name) const;
  // Searches the type, then its bases.
  const FieldInfo* field(std::string_view type, std::string_view name) const;
  const MethodInfo* method(std::string_view type, std::string_view name) const;
  const StaticFieldInfo* staticField(std::string_view type, std::string_view name) const;
  const StaticMethodInfo* staticMethod(std::string_view type, std::string_view name) const;
  std::vector<const FieldInfo*> allFields(std::string_view type) const;

  // Copies a component through its registered fields (templates and instantiate).
  std::unique_ptr<Component> clone(const Component& source) const;
  void remapReferences(Component& component, const Remap& remap) const;
  // Installs clone, remap and named-method resolution on a world.
  void attach(World& world) const;

  std::vector<std::string> typeNames() const;

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

// The engine's own component types (camera, visuals, audio source, bodies...) are registered
// by each engine folder; core registers none.
}  // namespace engine
