/*
 * Plays clips through SDL_mixer, with mixer channel numbers as voices. A clip is decoded once to
 * the device format; starting it at a pitch other than 1 uses a resampled copy from a small cache,
 * and changing the pitch of a running voice gives that voice a copy of its own, cut at the current
 * position. The caches are keyed by the clip's address, so a clip object must stay in place while
 * the backend uses it. Chunks must outlive their playback, which is why channels are halted before
 * samples are freed.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/resample.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
constexpr size_t kPitchCacheSize = 16;

// Pitches closer than a thousandth share one resampled copy.
int pitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 1000.0f)); }

// Full volume gives 128 and 0.5 gives 64.
int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

std::span<const std::int16_t> samplesOf(const Mix_Chunk* chunk) {
  return {reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / sizeof(std::int16_t)};
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::string* why) {
  // No driver is forced here: SDL_AUDIODRIVER, when the player sets it, chooses the driver.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    if (why) *why = std::string("no audio driver: ") + SDL_GetError();
    return nullptr;
  }
  // With no driver set and no device, this fails rather than falling back to a dummy driver.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
    if (why) *why = std::string("no sound device: ") + Mix_GetError();
    // Undoes the subsystem start above, so that a failed open leaves nothing running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may have opened at another rate or channel count than asked for; resampling and
  // position counting use these actual values.
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
    // Mix_OpenAudio lets the rate and channel count change but keeps the sample format; anything
    // else would break the resampler, so treat it as no device.
    if (why) *why = "the sound device opened with an unexpected format";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // a missing decoder only fails the clips that need it
  Mix_AllocateChannels(kFirstChannels);
  return std::unique_ptr<MixerBackend>(new MixerBackend(rate, channels));
}

MixerBackend::Pitched::~Pitched() {
  // The mixer does not own samples wrapped by Mix_QuickLoad_RAW, so this frees only the chunk and
  // the vector frees the samples afterwards.
  if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerBackend::Pitched> MixerBackend::makePitched(
    std::vector<std::int16_t> samples) {
  auto entry = std::make_unique<Pitched>();
  entry->samples = std::move(samples);
  // The chunk points into the vector without copying, so the samples must not be resized while it
  // exists.
  entry->chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry->samples.data()),
                        static_cast<Uint32>(entry->samples.size() * sizeof(std::int16_t)));
  if (!entry->chunk) return nullptr;
  return entry;
}

MixerBackend::MixerBackend(int rate, int channels) : rate_(rate), channels_(channels) {
  // One entry for each channel that open allocated. start grows both together, so a channel number
  // is also an index here.
  voices_.resize(kFirstChannels);
}

MixerBackend::~MixerBackend() {
  Mix_HaltChannel(-1);
  voices_.clear();
  pitched_.clear();
  for (auto& [clip, chunk] : base_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerBackend::Pitched* MixerBackend::pitched(const AudioClip& clip, float pitch) {
  // Pitches 1.2341 and 1.2344 both give key 1234, and the copy made first serves both.
  auto key = std::make_pair(&clip, pitchKey(pitch));
  auto it = pitched_.find(key);
  if (it != pitched_.end()) return it->second.get();
  auto found = base_.find(&clip);
  Mix_Chunk* base = found != base_.end() ? found->second : nullptr;
  if (!base) return nullptr;
  // Trimmed before the new copy goes in: no channel plays that copy yet, so a later trim would
  // drop it at once.
  trimPitchCache();
  auto entry = makePitched(resampleForPitch(samplesOf(base), channels_, pitch, true));
  if (!entry) return nullptr;
  return pitched_.emplace(key, std::move(entry)).first->second.get();
}

Mix_Chunk* MixerBackend::chunkFor(const AudioClip& clip, float pitch) {
  auto found = base_.find(&clip);
  if (found == base_.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!chunk) {
      log().error("cannot decode sound " + clip.path + " (" + clip.file.string() +
                  "): " + Mix_GetError());
    }
    // A failed decode is stored as null, so it is tried and logged once per clip.
    found = base_.emplace(&clip, chunk).first;
  }
  if (!found->second || pitchKey(pitch) == 1000) return found->second;
  const Pitched* entry = pitched(clip, pitch);
  return entry ? entry->chunk : nullptr;
}

std::int64_t MixerBackend::chunkFrames(const AudioClip& clip, float pitch) {
  Mix_Chunk* chunk = chunkFor(clip, pitch);
  return chunk ? chunk->alen / (sizeof(std::int16_t) * channels_) : 0;
}

void MixerBackend::trimPitchCache() {
  // Once 16 copies are held, those that no channel plays are dropped. Copies in use stay, since
  // freeing one would halt its channel, so the cache can grow past 16.
  if (pitched_.size() < kPitchCacheSize) return;
  std::vector<Mix_Chunk*> inUse;
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    if (Mix_Playing(i)) inUse.push_back(Mix_GetChunk(i));
  }
  std::erase_if(pitched_, [&](const auto& entry) {
    return std::find(inUse.begin(), inUse.end(), entry.second->chunk) == inUse.end();
  });
}

int MixerBackend::playOn(int channel, Mix_Chunk* chunk, bool loop) {
  int played = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  // A sound started during a pause is held at its beginning until resumeAll.
  if (played >= 0 && paused_) Mix_Pause(played);
  return played;
}

void MixerBackend::freeOwned(int channel) { voices_[channel].own.reset(); }

int MixerBackend::start(const AudioClip& clip, float volume, float pitch, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip, pitch);
  if (!chunk) return -1;
  int channel = -1;
  for (int i = 0; i < static_cast<int>(voices_.size()) && channel < 0; ++i) {
    if (!Mix_Playing(i)) channel = i;
  }
  if (channel < 0) {
    int count = static_cast<int>(voices_.size());
    if (count >= kMostChannels) {
      log().warning("every sound channel is busy; not playing " + clip.path);
      return -1;
    }
    // Doubles from 16 up to 256; the first new channel is the old count, so growing from 16 to 32
    // gives channel 16.
    count = Mix_AllocateChannels(std::min(count * 2, kMostChannels));
    channel = static_cast<int>(voices_.size());
    voices_.resize(count);
  }
  freeOwned(channel);  // its previous voice has ended
  // Set before playing, so the sound does not begin at the volume of the channel's previous one.
  Mix_Volume(channel, mixVolume(volume));
  if (playOn(channel, chunk, loop) < 0) {
    log().warning("cannot play " + clip.path + ": " + Mix_GetError());
    return -1;
  }
  Channel& voice = voices_[channel];
  voice.clip = &clip;
  voice.pitch = pitch;
  voice.loop = loop;
  voice.played = 0;
  voice.resumed = Clock::now();
  voice.running = !paused_;
  voice.start = 0;
  return channel;
}

void MixerBackend::stop(int voice) {
  if (!playing(voice)) return;
  Mix_HaltChannel(voice);
  freeOwned(voice);
}

bool MixerBackend::playing(int voice) const {
  // The range check comes first because SDL_mixer takes -1 to mean all channels.
  return voice >= 0 && voice < static_cast<int>(voices_.size()) && Mix_Playing(voice);
}

void MixerBackend::setVolume(int voice, float volume) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size())) Mix_Volume(voice, mixVolume(volume));
}

double MixerBackend::playedSeconds(const Channel& channel) const {
  // Time banked at the last pause plus time since: 2 s banked and 0.5 s running give 2.5 s.
  double seconds = channel.played;
  if (channel.running) {
    seconds += std::chrono::duration<double>(Clock::now() - channel.resumed).count();
  }
  return seconds;
}

void MixerBackend::setPitch(int voice, float pitch) {
  if (!playing(voice)) return;
  Channel& channel = voices_[voice];
  if (pitchKey(pitch) == pitchKey(channel.pitch)) return;
  // Where the clip is now: the mixer does not say, so count the device time since the chunk began.
  double oldFrames = static_cast<double>(chunkFrames(*channel.clip, channel.pitch));
  std::span<const std::int16_t> samples;
  if (pitchKey(pitch) == 1000) {
    samples = samplesOf(base_.at(channel.clip));  // decoded, since the voice plays
  } else if (const Pitched* next = pitched(*channel.clip, pitch)) {
    samples = next->samples;
  }
  if (oldFrames <= 0 || samples.empty()) return;
  // The position is a fraction of the whole clip: a start of 0.25 plus 1 s at 44100 Hz in 88200
  // frames gives 0.75. A loop drops whole rounds, so 2.75 also becomes 0.75.
  double at = channel.start + playedSeconds(channel) * rate_ / oldFrames;
  if (channel.loop) at -= std::floor(at);
  if (at >= 1) return;  // a one-shot that is just ending
  size_t frames = samples.size() / channels_;
  // Rounded down to a whole frame before multiplying by the channels, so left and right do not
  // swap: 0.75 of 1000 stereo frames is sample 1500.
  auto from = static_cast<size_t>(at * static_cast<double>(frames)) * channels_;

  std::vector<std::int16_t> rest(samples.begin() + from, samples.end());
  // A loop is rotated rather than cut: ABCD entered at C becomes CDAB, which repeats without a gap
  // and keeps its full length.
  if (channel.loop) rest.insert(rest.end(), samples.begin(), samples.begin() + from);
  auto own = makePitched(std::move(rest));
  // Checked before the halt, so if no copy can be made the voice plays on at its old pitch.
  if (!own) return;
  Mix_HaltChannel(voice);
  freeOwned(voice);
  if (playOn(voice, own->chunk, channel.loop) < 0) return;
  channel.own = std::move(own);
  channel.pitch = pitch;
  channel.start = at;
  channel.played = 0;
  channel.resumed = Clock::now();
  channel.running = !paused_;
}

void MixerBackend::pauseAll() {
  if (paused_) return;
  paused_ = true;
  Mix_Pause(-1);
  for (Channel& channel : voices_) {
    // The running time is banked before the flag is cleared, because playedSeconds counts the
    // clock only while it is set.
    if (channel.running) channel.played = playedSeconds(channel);
    channel.running = false;
  }
}

void MixerBackend::resumeAll() {
  if (!paused_) return;
  paused_ = false;
  Mix_Resume(-1);
  for (Channel& channel : voices_) {
    // Idle channels are marked too; start sets these fields again before a new voice relies on
    // them.
    channel.running = true;
    channel.resumed = Clock::now();
  }
}

void MixerBackend::advance(double) {
  // The mixer keeps its own time; here only the chunks of voices that ended are let go.
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    // Only private copies are freed here; shared ones stay cached until trimPitchCache drops them.
    if (voices_[i].own && !Mix_Playing(i)) freeOwned(i);
  }
}

}  // namespace engine
