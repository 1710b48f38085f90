#pragma once
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <variant>

// A value of any kind that a scene hands to a click relay or a drag handle: a pot index, a stage
// number written as text, a nut kind. Scene files and the driver give it as any JSON value; a
// list or an object is kept as its JSON text. It holds no JSON document itself, so that the
// behaviours that wire buttons compile without the JSON library (its codec, AnyValueCodec.h, is
// for registration files).
class AnyValue {
 public:
  AnyValue() = default;
  template <std::same_as<bool> B>  // only a real bool: a pointer or a number must not become one
  AnyValue(B v) : value_(v) {}
  AnyValue(int v) : value_(int64_t{v}) {}
  AnyValue(int64_t v) : value_(v) {}
  AnyValue(double v) : value_(v) {}
  AnyValue(const char* v) : value_(std::string(v)) {}
  AnyValue(std::string v) : value_(std::move(v)) {}
  // A list or an object, as JSON text ("[1,2]", "{\"kind\":2}").
  static AnyValue composite(std::string jsonText);

  bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
  bool isBool() const { return std::holds_alternative<bool>(value_); }
  bool isInt() const { return std::holds_alternative<int64_t>(value_); }
  bool isNumber() const { return isInt() || std::holds_alternative<double>(value_); }
  bool isText() const { return std::holds_alternative<std::string>(value_); }
  bool isComposite() const { return std::holds_alternative<Composite>(value_); }

  // The value as that kind, or `fallback` when it is of another kind (a decimal number is not a
  // whole one).
  bool toBool(bool fallback = false) const;
  int toInt(int fallback = 0) const;  // also the fallback outside the range of int
  int64_t toInt64(int64_t fallback = 0) const;
  double toNumber(double fallback = 0) const;
  std::string toText(std::string fallback = "") const;
  // The JSON text of a list or an object; empty for other kinds.
  const std::string& compositeText() const;

  // Numbers compare by value (3 equals 3.0); other kinds equal only their own kind.
  friend bool operator==(const AnyValue& a, const AnyValue& b);
  // As JSON (for test messages and logs).
  friend std::ostream& operator<<(std::ostream& out, const AnyValue& v);

 private:
  struct Composite {
    std::string json;
    bool operator==(const Composite&) const = default;
  };
  std::variant<std::monostate, bool, int64_t, double, std::string, Composite> value_;
};
