/*
 * Maps each JSON kind to an AnyValue kind and back; lists and objects cross as text through dump
 * and parse.
 */
#include "game/framework/AnyValueCodec.h"

#include <limits>

engine::Json engine::Codec<AnyValue>::encode(const AnyValue& v) {
  if (v.isBool()) return v.toBool();
  if (v.isInt()) return v.toInt64();
  if (v.isNumber()) return v.toNumber();
  if (v.isText()) return v.toText();
  // With exceptions off, malformed text yields a discarded value instead of a throw.
  if (v.isComposite()) return Json::parse(v.compositeText(), nullptr, false);
  return nullptr;
}

bool engine::Codec<AnyValue>::decode(const Json& j, AnyValue& out, std::string& error) {
  // The unsigned check must precede the whole-number case, whose test also accepts unsigned values
  // and would convert one beyond int64_t. On that failure `out` is left unchanged.
  if (j.is_null())
    out = AnyValue();
  else if (j.is_boolean())
    out = AnyValue(j.get<bool>());
  else if (j.is_number_unsigned() &&
           j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    return error = "too large a whole number", false;
  else if (j.is_number_integer())
    out = AnyValue(j.get<int64_t>());
  else if (j.is_number())
    out = AnyValue(j.get<double>());
  else if (j.is_string())
    out = AnyValue(j.get<std::string>());
  else
    out = AnyValue::composite(j.dump());
  return true;
}
