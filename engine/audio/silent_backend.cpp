/*
 * Tracks voices by arithmetic alone: advance moves the position of each active voice by dt times
 * its pitch, and playing reads the flag that start sets and that stop or the end of a one-shot
 * clears. A voice number is an index into voices_, which never shrinks; start reuses inactive
 * slots, so an old number can come to mean a newer voice.
 */
#include "engine/audio/silent_backend.h"

#include <cmath>

namespace engine {

int SilentBackend::start(const AudioClip& clip, float, float pitch, bool loop) {
  Voice voice{true, loop, pitch, clip.duration(), 0};
  // An empty one-shot is over as soon as it starts; an empty loop has nothing to repeat.
  if (voice.duration <= 0) voice.active = false;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].active) {
      voices_[i] = voice;
      return static_cast<int>(i);
    }
  }
  voices_.push_back(voice);
  return static_cast<int>(voices_.size() - 1);
}

SilentBackend::Voice* SilentBackend::find(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
  return &voices_[voice];
}

void SilentBackend::stop(int voice) {
  if (Voice* v = find(voice)) v->active = false;
}

bool SilentBackend::playing(int voice) const {
  return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].active;
}

void SilentBackend::setPitch(int voice, float pitch) {
  if (Voice* v = find(voice)) v->pitch = pitch;
}

void SilentBackend::advance(double dt) {
  if (paused_ || dt <= 0) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    v.position += dt * v.pitch;
    if (v.position < v.duration) continue;
    if (v.loop) {
      // Keeps the overshoot: a 2-second loop that reaches 2.5 goes on from 0.5. The duration is
      // above zero here, since start leaves empty clips inactive.
      v.position = std::fmod(v.position, v.duration);
    } else {
      v.active = false;
    }
  }
}

}  // namespace engine
