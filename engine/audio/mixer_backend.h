#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one mixer channel per voice. The mixer has no pitch control, so a
// pitched voice plays a copy of the clip resampled for that pitch; copies are cached by
// (clip, pitch) because the game replays the same few pitches.
class MixerBackend final : public AudioBackend {
 public:
  // Opens the sound device (honouring the player's SDL_AUDIODRIVER); none when it does not open,
  // with the reason in `why`.
  static std::unique_ptr<MixerBackend> open(std::string* why);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  std::string_view name() const override { return "mixer"; }
  int start(const AudioClip& clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  bool playing(int voice) const override;
  void setVolume(int voice, float volume) override;
  void setPitch(int voice, float pitch) override;
  void pauseAll() override;
  void resumeAll() override;
  void advance(double dt) override;

  // Device format, and the length in device frames of `clip` played at `pitch` (0 when it cannot
  // be decoded): what the mixer really plays.
  int deviceRate() const { return rate_; }
  int deviceChannels() const { return channels_; }
  std::int64_t chunkFrames(const AudioClip& clip, float pitch);

 private:
  using Clock = std::chrono::steady_clock;
  // Samples in the device format and the chunk that plays them (the chunk does not own them).
  struct Pitched {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    ~Pitched();
  };
  static std::unique_ptr<Pitched> makePitched(std::vector<std::int16_t> samples);
  // A voice whose pitch changed while it played goes on from the same place in a chunk of its
  // own (the rest of the clip, or the whole loop turned to start there), freed when it ends.
  struct Channel {
    const AudioClip* clip = nullptr;
    float pitch = 1;
    bool loop = false;
    double played = 0;  // seconds of device time before `resumed`
    Clock::time_point resumed;
    bool running = false;  // not paused
    double start = 0;      // where in the clip (0 to 1) the current chunk begins
    std::unique_ptr<Pitched> own;
  };

  MixerBackend(int rate, int channels);
  Mix_Chunk* chunkFor(const AudioClip& clip, float pitch);
  const Pitched* pitched(const AudioClip& clip, float pitch);
  double playedSeconds(const Channel& channel) const;
  int playOn(int channel, Mix_Chunk* chunk, bool loop);
  void trimPitchCache();
  void freeOwned(int channel);

  int rate_;
  int channels_;
  bool paused_ = false;
  std::map<const AudioClip*, Mix_Chunk*> base_;  // null when the file would not decode
  std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Pitched>> pitched_;
  std::vector<Channel> voices_;
};

}  // namespace engine
