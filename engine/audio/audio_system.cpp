/*
 * Turns requests to play clips into backend voices and gives out handles that can outlast their
 * sound. A play has its settings clamped, is recorded and then started; the backend's voice number
 * picks a slot, and the slot's generation goes into the handle. Later calls with a handle check it
 * against the slot and the backend first, so a stale one has no effect. The frame loop must call
 * advance, which moves the backend's time on and releases the clips of ended voices.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr size_t kKeptRecords = 4096;
constexpr std::array<std::string_view, 2> kClipExtensions = {".wav", ".ogg"};

float clampVolume(float volume) {
  // Clamping would let a NaN through, since its comparisons are all false.
  if (!std::isfinite(volume)) return 1;
  return std::clamp(volume, 0.0f, 1.0f);
}

float clampPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    log().warning("sound pitch is not a number; playing at 1");
    return 1;
  }
  return std::clamp(pitch, AudioSystem::kMinPitch, AudioSystem::kMaxPitch);
}

}  // namespace

AudioSystem::AudioSystem(Mode mode) {
  if (mode == Mode::Auto) {
    std::string why;
    backend_ = MixerBackend::open(&why);
    if (backend_) {
      auto& mixer = static_cast<MixerBackend&>(*backend_);
      log().info("sound: mixer at " + std::to_string(mixer.deviceRate()) + " Hz, " +
                 std::to_string(mixer.deviceChannels()) + " channels");
      hasDevice_ = true;
    } else {
      log().info("sound: silent (" + why + ")");
    }
  }
  // Reached in silent mode and after a failed open alike, so the other methods can use backend_
  // without a null check.
  if (!backend_) backend_ = std::make_unique<SilentBackend>();
}

// Defined here because the header only forward-declares AudioBackend, and deleting it needs the
// full type.
AudioSystem::~AudioSystem() = default;

std::string_view AudioSystem::backendName() const { return backend_->name(); }

ClipRef AudioSystem::clip(std::string_view path) {
  std::string key = toLower(path);
  auto cached = clips_.find(key);
  if (cached != clips_.end()) return cached->second;
  Context* context = Context::current();
  if (!context || !context->resources) {
    // This miss is not cached, so a later call can still load the clip once resources exist.
    log().error("no resources to load sound " + std::string(path) + " from");
    return nullptr;
  }
  ClipRef loaded;
  if (auto file = context->resources->findOrLog(path, kClipExtensions)) {
    std::string why;
    if (auto probed = AudioClip::probe(*file, &why)) {
      probed->path = std::string(path);
      loaded = std::make_shared<const AudioClip>(std::move(*probed));
    } else {
      log().error("unreadable sound " + std::string(path) + " (" + file->string() + "): " + why);
    }
  }
  // Failures are cached as null too, so a missing or unreadable file is not probed again by this
  // system.
  clips_.emplace(std::move(key), loaded);
  return loaded;
}

Voice AudioSystem::play(const ClipRef& clip, float volume, float pitch, bool loop,
                        std::string_view source) {
  if (!clip) return {};
  volume = clampVolume(volume);
  pitch = clampPitch(pitch);
  // Recorded before the start, so a play that finds no free voice is in the records as well, with
  // its clamped values.
  record(*clip, source, loop, volume, pitch);
  int index = backend_->start(*clip, volume, pitch, loop);
  if (index < 0) return {};
  // Voice 5 with three slots grows the list to six; the new slots have generation 0, which no
  // valid handle carries.
  if (static_cast<size_t>(index) >= slots_.size()) slots_.resize(index + 1);
  Slot& slot = slots_[index];
  if (++slot.generation == 0) slot.generation = 1;  // 0 stays "none" after a wrap
  slot.clip = clip;
  return {static_cast<std::uint32_t>(index), slot.generation};
}

const AudioSystem::Slot* AudioSystem::live(Voice voice) const {
  if (!voice || voice.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[voice.index];
  if (slot.generation != voice.generation) return nullptr;
  // The generation changes only when the slot is reused, so the handle of a sound that just ended
  // still matches and the backend has to be asked.
  if (!backend_->playing(static_cast<int>(voice.index))) return nullptr;
  return &slot;
}

void AudioSystem::stop(Voice voice) {
  if (live(voice)) backend_->stop(static_cast<int>(voice.index));
}

void AudioSystem::stopAll() {
  for (size_t i = 0; i < slots_.size(); ++i) backend_->stop(static_cast<int>(i));
}

bool AudioSystem::isPlaying(Voice voice) const { return live(voice) != nullptr; }

void AudioSystem::setVolume(Voice voice, float volume) {
  if (live(voice)) backend_->setVolume(static_cast<int>(voice.index), clampVolume(volume));
}

void AudioSystem::setPitch(Voice voice, float pitch) {
  if (live(voice)) backend_->setPitch(static_cast<int>(voice.index), clampPitch(pitch));
}

ClipRef AudioSystem::clipOf(Voice voice) const {
  const Slot* slot = live(voice);
  return slot ? slot->clip : nullptr;
}

void AudioSystem::pauseAll() {
  paused_ = true;
  backend_->pauseAll();
}

void AudioSystem::resumeAll() {
  paused_ = false;
  backend_->resumeAll();
}

void AudioSystem::advance(double dt) {
  ++frames_;
  time_ += dt;
  backend_->advance(dt);
  // Let go of the clips of voices that ended, so that they are not kept alive by an idle slot.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].clip && !backend_->playing(static_cast<int>(i))) slots_[i].clip.reset();
  }
}

void AudioSystem::record(const AudioClip& clip, std::string_view source, bool loop, float volume,
                         float pitch) {
  PlayRecord entry{clip.path, std::string(source), loop, volume, pitch, frames_, time_};
  Context* context = Context::current();
  if (context && context->time) {
    entry.frame = context->time->frameCount();
    // The game clock, when present, replaces the system's own frame and time counts.
    entry.time = context->time->time();
  }
  records_.push_back(std::move(entry));
  if (records_.size() > kKeptRecords) {
    records_.pop_front();
    // Keeps play indices stable while old records drop out: after 4100 plays the deque holds 4 to
    // 4099 and this is 4.
    ++firstRecord_;
  }
}

std::vector<PlayRecord> AudioSystem::playedSince(size_t first) const {
  // With the oldest kept play at 4, asking from 10 skips 6 records and asking from 2 skips none.
  size_t from = first > firstRecord_ ? first - firstRecord_ : 0;
  if (from >= records_.size()) return {};
  return {records_.begin() + static_cast<std::ptrdiff_t>(from), records_.end()};
}

}  // namespace engine
