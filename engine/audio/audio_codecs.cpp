/*
 * Writes a clip as its resource path and reads it back through the current context's audio system;
 * an unknown clip or an absent audio system reads as null, without an error.
 */
#include "engine/audio/audio_codecs.h"

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"

namespace engine {

Json Codec<ClipRef>::encode(const ClipRef& clip) {
  if (!clip) return nullptr;
  return clip->path;
}

bool Codec<ClipRef>::decode(const Json& j, ClipRef& out, std::string& error) {
  if (j.is_null()) return out = nullptr, true;
  if (!j.is_string()) return error = "expected a clip path", false;
  Context* c = Context::current();
  AudioSystem* audio = c ? c->audio : nullptr;
  out = audio ? audio->clip(j.get<std::string>()) : nullptr;
  return true;
}

}  // namespace engine
