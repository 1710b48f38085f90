#pragma once
#include <tuple>
#include <type_traits>

#include "engine/core/value_codec.h"

// Every stored record (a type with a RECORD_FIELDS list) reads and writes as a JSON object of its
// fields, for the driver and for scene files: the same field list as the XML form, so the two
// never disagree. A field missing from the JSON keeps its start value.
template <class T, class = void>
struct HasRecordFields : std::false_type {};
template <class T>
struct HasRecordFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

template <class T>
struct engine::Codec<T, std::enable_if_t<HasRecordFields<T>::value>> {
  static Json encode(const T& record) {
    Json out = Json::object();
    std::apply(
        [&](const auto&... field) {
          ((out[field.name] = Codec<std::decay_t<decltype(record.*(field.member))>>::encode(
                record.*(field.member))),
           ...);
        },
        T::Fields());
    return out;
  }
  static bool decode(const Json& j, T& out, std::string& error) {
    if (!j.is_object()) {
      error = std::string("expected a ") + T::kTypeName + " object";
      return false;
    }
    T record{};
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
          auto one = [&](const auto& f) {
            if (!ok || !j.contains(f.name)) return;
            using Field = std::decay_t<decltype(record.*(f.member))>;
            if (!Codec<Field>::decode(j[f.name], record.*(f.member), error)) {
              error = std::string(f.name) + ": " + error;
              ok = false;
            }
          };
          (one(field), ...);
        },
        T::Fields());
    if (ok) out = std::move(record);
    return ok;
  }
};
