/*
 * Reads a variant as the kind the caller asks for, answering the fallback rather than converting
 * from another kind. The one widening is in toNumber, which also accepts whole numbers.
 */
#include "game/framework/AnyValue.h"

#include <limits>
#include <ostream>

AnyValue AnyValue::composite(std::string jsonText) {
  AnyValue v;
  v.value_ = Composite{std::move(jsonText)};
  return v;
}

bool AnyValue::toBool(bool fallback) const {
  const bool* b = std::get_if<bool>(&value_);
  return b ? *b : fallback;
}

int AnyValue::toInt(int fallback) const {
  const int64_t* i = std::get_if<int64_t>(&value_);
  // The range is tested before the cast: with a 32-bit int, 3000000000 gives the fallback instead
  // of a wrapped number.
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(*i);
}

int64_t AnyValue::toInt64(int64_t fallback) const {
  const int64_t* i = std::get_if<int64_t>(&value_);
  return i ? *i : fallback;
}

double AnyValue::toNumber(double fallback) const {
  if (const int64_t* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  if (const double* d = std::get_if<double>(&value_)) return *d;
  return fallback;
}

std::string AnyValue::toText(std::string fallback) const {
  const std::string* s = std::get_if<std::string>(&value_);
  return s ? *s : fallback;
}

const std::string& AnyValue::compositeText() const {
  // Static, so the returned reference stays valid when there is no composite.
  static const std::string kNone;
  const Composite* c = std::get_if<Composite>(&value_);
  return c ? c->json : kNone;
}

bool operator==(const AnyValue& a, const AnyValue& b) {
  if (a.isNumber() && b.isNumber()) {
    // Two whole numbers are compared as integers because double cannot tell 9007199254740993 from
    // 9007199254740992.
    if (a.isInt() && b.isInt()) return a.toInt64() == b.toInt64();
    return a.toNumber() == b.toNumber();
  }
  // Composites compare by their text, so "[1,2]" and "[1, 2]" differ.
  return a.value_ == b.value_;
}

std::ostream& operator<<(std::ostream& out, const AnyValue& v) {
  if (v.isNone()) return out << "null";
  if (v.isBool()) return out << (v.toBool() ? "true" : "false");
  if (v.isInt()) return out << v.toInt64();
  if (v.isNumber()) return out << v.toNumber();
  if (v.isText()) return out << '"' << v.toText() << '"';
  return out << v.compositeText();
}
