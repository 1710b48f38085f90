#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/value_codec.h"

// How audio values read from scene files and the driver. Kept apart from audio_source.h so that
// code playing sounds does not compile the JSON library; only registration files and the driver
// include this.

namespace engine {

// A clip reads and writes as its resource path ("Audio/monyu"); a missing clip reads as none.
template <>
struct Codec<ClipRef> {
  static Json encode(const ClipRef& clip);
  static bool decode(const Json& j, ClipRef& out, std::string& error);
};

}  // namespace engine
