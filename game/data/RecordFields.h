#pragma once
#include <string_view>
#include <tuple>

// One field of a stored record: its element name and where it lives. A record lists its fields
// once, in declaration order, with RECORD_FIELDS; that list drives both the XML writer and the
// reader, so the two can never disagree about names or order.
template <class Owner, class T>
struct RecordField {
  const char* name;
  T Owner::*member;
};

// RECORD_FIELDS(Type, a, b, c) inside `struct Type` declares
//   static constexpr const char* kTypeName = "Type";
//   static constexpr auto Fields();   // tuple of RecordField, in the order given
#define RECORD_FIELDS(Type, ...)                  \
  static constexpr const char* kTypeName = #Type; \
  static constexpr auto Fields() { return std::tuple{RECORD_FIELDS_EACH_(Type, __VA_ARGS__)}; }

#define RECORD_FIELD_(Type, name) RecordField<Type, decltype(Type::name)>{#name, &Type::name},

// A preprocessor loop over the field names (enough rescans for about sixty of them).
#define RECORD_FIELDS_PARENS_ ()
#define RECORD_FIELDS_EXPAND_(...) \
  RECORD_FIELDS_EXPAND3_(          \
      RECORD_FIELDS_EXPAND3_(RECORD_FIELDS_EXPAND3_(RECORD_FIELDS_EXPAND3_(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND3_(...) \
  RECORD_FIELDS_EXPAND2_(           \
      RECORD_FIELDS_EXPAND2_(RECORD_FIELDS_EXPAND2_(RECORD_FIELDS_EXPAND2_(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND2_(...) \
  RECORD_FIELDS_EXPAND1_(           \
      RECORD_FIELDS_EXPAND1_(RECORD_FIELDS_EXPAND1_(RECORD_FIELDS_EXPAND1_(__VA_ARGS__))))
#define RECORD_FIELDS_EXPAND1_(...) __VA_ARGS__
#define RECORD_FIELDS_EACH_(Type, ...) \
  __VA_OPT__(RECORD_FIELDS_EXPAND_(RECORD_FIELDS_HELPER_(Type, __VA_ARGS__)))
#define RECORD_FIELDS_HELPER_(Type, first, ...) \
  RECORD_FIELD_(Type, first)                    \
  __VA_OPT__(RECORD_FIELDS_AGAIN_ RECORD_FIELDS_PARENS_(Type, __VA_ARGS__))
#define RECORD_FIELDS_AGAIN_() RECORD_FIELDS_HELPER_
