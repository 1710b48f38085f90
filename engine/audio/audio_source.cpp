/*
 * Plays an object's sounds through the current context's audio system and does nothing when there
 * is none. It keeps only voice handles, so a sound that ended is noticed by asking the system.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/context.h"

namespace engine {

namespace {
AudioSystem* audio() {
  Context* c = Context::current();
  return c ? c->audio : nullptr;
}
}  // namespace

void AudioSource::Start() {
  if (playOnAwake) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::OnDestroy() { stop(); }

void AudioSource::play() {
  AudioSystem* a = audio();
  if (!a || !clip) return;
  // The old voice is stopped before its handle is overwritten; a looping one would otherwise play
  // on with nothing left to stop it.
  if (voice_) a->stop(voice_);
  voice_ = a->play(clip, mute ? 0 : volume, pitch, loop, gameObject().path());
}

void AudioSource::playOneShot(const ClipRef& shot, float volumeScale) {
  AudioSystem* a = audio();
  if (!a || !shot) return;
  // Ended one-shots are dropped here, so the list does not grow with each shot.
  std::erase_if(oneShots_, [a](Voice v) { return !a->isPlaying(v); });
  oneShots_.push_back(
      a->play(shot, mute ? 0 : volume * volumeScale, pitch, false, gameObject().path()));
}

void AudioSource::stop() {
  AudioSystem* a = audio();
  if (!a) return;
  if (voice_) a->stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  AudioSystem* a = audio();
  return a && voice_ && a->isPlaying(voice_);
}

void AudioSource::refresh() {
  AudioSystem* a = audio();
  if (!a) return;
  float v = mute ? 0 : volume;
  if (voice_) {
    a->setVolume(voice_, v);
    a->setPitch(voice_, pitch);
  }
  for (Voice s : oneShots_) a->setVolume(s, v);
}

}  // namespace engine
