#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// What the audio system asks of a way to make sound. A backend voice is a small number that the
// backend reuses only once the voice on it has ended or been stopped; the audio system puts a
// generation on top so that a stale handle is told apart.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // Starts `clip`; answers the voice, or -1 when it cannot play. Volume and pitch are in range.
  virtual int start(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool playing(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void setPitch(int voice, float pitch) = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  // Game time went on by `dt` seconds (not counted while paused).
  virtual void advance(double dt) = 0;
};

}  // namespace engine
