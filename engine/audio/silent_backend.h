#pragma once
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing, but keeps each voice alive for as long as its clip would sound in game time
// (duration / pitch, for ever when looping), so that "is it still playing" means what it would
// with a sound device. Used when no device opens and in tests.
class SilentBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  int start(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  bool playing(int voice) const override;
  void setVolume(int, float) override {}
  void setPitch(int voice, float pitch) override;
  void pauseAll() override { paused_ = true; }
  void resumeAll() override { paused_ = false; }
  void advance(double dt) override;

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    float pitch = 1;
    double duration = 0;  // of the clip, in clip seconds
    double position = 0;  // in clip seconds
  };
  Voice* find(int voice);

  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace engine
