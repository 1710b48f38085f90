#pragma once
// How the shared banner list reads and writes for the driver: a list of entries, each an object
// of texts. Only registration files include this (it brings in the JSON library).
#include "engine/core/value_codec.h"
#include "game/services/VorlBannerList.h"

namespace engine {

template <>
struct Codec<VorlBannerList> {
  using Entries = std::vector<VorlBannerList::Entry>;
  static Json encode(const VorlBannerList& list) { return Codec<Entries>::encode(list.entries()); }
  static bool decode(const Json& j, VorlBannerList& out, std::string& error) {
    Entries entries;
    if (!Codec<Entries>::decode(j, entries, error)) return false;
    out = VorlBannerList(std::move(entries));
    return true;
  }
};

}  // namespace engine
