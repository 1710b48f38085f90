#pragma once
// How advertisement handles read and write in scene files and the driver; included by
// registration files only (it brings in the JSON library).
#include "engine/core/value_codec.h"
#include "engine/platform/ad_service.h"

namespace engine {

// A handle writes as its id, or null for none; it reads back the same way.
template <>
struct Codec<AdHandle> {
  static Json encode(AdHandle ad) { return ad ? Json(ad.id) : Json(); }
  static bool decode(const Json& j, AdHandle& out, std::string& error) {
    if (j.is_null()) return out = {}, true;
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0))
      return out = AdHandle{j.get<uint64_t>()}, true;
    error = "expected an advertisement id or null";
    return false;
  }
};

}  // namespace engine
