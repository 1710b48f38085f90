/*
 * Makes AudioSource known to whichever registry the caller passes in.
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_codecs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine {

void registerAudioTypes(Registry& r) { r.add<AudioSource>(); }

}  // namespace engine
