#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend;

// A playing (or played) sound. The generation changes every time its slot starts another sound,
// so a handle kept after its sound ended reads as not playing and stopping it touches nothing.
struct Voice {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: none
  explicit operator bool() const { return generation != 0; }
  bool operator==(const Voice&) const = default;
};

// One play, as the driver and the tests read it back.
struct PlayRecord {
  std::string clip;    // resource path of the clip
  std::string source;  // who played it (an object path, say)
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  long frame = 0;
  double time = 0;
};

// The sound service: clips by resource path, and voices that play them once or looping with a
// volume and a pitch. Plays through SDL_mixer when a sound device opens, else through a silent
// backend that keeps voices alive for their clip's length in game time. Either way every play is
// recorded.
class AudioSystem {
 public:
  enum class Mode {
    Auto,    // the sound device when one opens, else silent
    Silent,  // never open a device (tests, headless runs)
  };
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;

  explicit AudioSystem(Mode mode = Mode::Auto);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  std::string_view backendName() const;
  bool hasDevice() const { return hasDevice_; }
  AudioBackend& backend() { return *backend_; }

  // The clip at resource path `path` (no extension; .wav or .ogg; any letter case), loaded once
  // and cached. None when no such resource exists (the miss is logged once) or it is unreadable.
  ClipRef clip(std::string_view path);

  // Starts `clip`; none when the clip is none or no voice is free. Volume is clamped to 0..1,
  // pitch (1 = as recorded, 2 = an octave up and twice as fast) to kMinPitch..kMaxPitch.
  Voice play(const ClipRef& clip, float volume = 1, float pitch = 1, bool loop = false,
             std::string_view source = {});
  void stop(Voice voice);
  void stopAll();
  bool isPlaying(Voice voice) const;
  void setVolume(Voice voice, float volume);
  void setPitch(Voice voice, float pitch);
  // The clip a live voice plays; none once it ended.
  ClipRef clipOf(Voice voice) const;

  // Everything stops where it is (the window lost focus) and goes on from there.
  void pauseAll();
  void resumeAll();
  bool paused() const { return paused_; }

  // Once a frame with the frame's game time.
  void advance(double dt);

  // Plays from index `first` on (an index below what is kept starts at the oldest kept), and the
  // index the next play will get.
  std::vector<PlayRecord> playedSince(size_t first) const;
  size_t playCount() const { return firstRecord_ + records_.size(); }

 private:
  struct Slot {
    std::uint32_t generation = 0;
    ClipRef clip;  // keeps a playing clip alive
  };
  const Slot* live(Voice voice) const;
  void record(const AudioClip& clip, std::string_view source, bool loop, float volume, float pitch);

  std::unique_ptr<AudioBackend> backend_;
  bool hasDevice_ = false;
  bool paused_ = false;
  std::map<std::string, ClipRef> clips_;  // by lower-case path; null for a miss
  std::vector<Slot> slots_;               // by backend voice
  std::deque<PlayRecord> records_;
  size_t firstRecord_ = 0;  // index of records_.front()
  long frames_ = 0;         // advance calls, for records when no game clock is present
  double time_ = 0;
};

}  // namespace engine
