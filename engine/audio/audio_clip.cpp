/*
 * Finds a sound file's sample rate, channel count and length without keeping its samples. The
 * first four bytes choose the reader, whatever the file's extension says: RIFF goes to SDL's WAV
 * loader, OggS to a page walk done here. Failures pass through one helper that fills in the
 * optional reason and answers none.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

std::optional<AudioClip> fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

// Little-endian, so it starts from the last byte: 80 BB 00 00 (hex) becomes 0xBB80 = 48000.
std::uint64_t readLE(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<AudioClip> probeWav(const std::filesystem::path& file, std::string* why) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
    return fail(why, std::string("not a readable WAV file: ") + SDL_GetError());
  }
  // Only the format and the byte length are used, so the samples go back before the early return
  // below.
  SDL_FreeWAV(buffer);
  int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes <= 0 || spec.freq <= 0) return fail(why, "WAV file with an empty format");
  AudioClip clip;
  clip.file = file;
  clip.sampleRate = spec.freq;
  clip.channels = spec.channels;
  // 16-bit stereo has 4 bytes per frame, so 176400 bytes make 44100 frames.
  clip.frames = length / frameBytes;
  return clip;
}

// An Ogg stream is a run of pages; the identification header of the first packet gives the rate
// and the granule position of the stream's last page gives the length in samples.
std::optional<AudioClip> probeOgg(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  AudioClip clip;
  clip.file = file;
  std::int64_t granuleOffset = 0;
  std::int64_t lastGranule = -1;
  std::uint64_t serial = 0;
  bool first = true;
  size_t pos = 0;
  // 27 bytes is the fixed part of a page header. A page cut off by the end of the file ends the
  // walk and keeps what was read so far, while a wrong marker fails the file.
  while (pos + 27 <= data.size()) {
    const unsigned char* page = data.data() + pos;
    if (std::string_view(reinterpret_cast<const char*>(page), 4) != "OggS") {
      return fail(why, "broken Ogg page at byte " + std::to_string(pos));
    }
    int segments = page[26];
    if (pos + 27 + segments > data.size()) break;
    size_t body = 0;
    // The body length is the sum of the segment table: entries 255 and 45 mean 300 bytes.
    for (int i = 0; i < segments; ++i) body += page[27 + i];
    const unsigned char* packet = page + 27 + segments;
    if (pos + 27 + segments + body > data.size()) break;
    std::uint64_t pageSerial = readLE(page + 14, 4);
    if (first) {
      first = false;
      serial = pageSerial;
      std::string_view head(reinterpret_cast<const char*>(packet), body);
      // The size checks cover the fixed offsets read below, which for Vorbis reach byte 15.
      if (head.size() >= 16 && head.substr(0, 7) == "\x01vorbis") {
        clip.channels = packet[11];
        clip.sampleRate = static_cast<int>(readLE(packet + 12, 4));
      } else if (head.size() >= 19 && head.substr(0, 8) == "OpusHead") {
        clip.channels = packet[9];
        clip.sampleRate = 48000;  // Opus granules always count 48 kHz samples
        granuleOffset = static_cast<std::int64_t>(readLE(packet + 10, 2));  // pre-skip
      } else {
        return fail(why, "Ogg stream that is neither Vorbis nor Opus");
      }
    } else if (pageSerial == serial) {
      auto granule = static_cast<std::int64_t>(readLE(page + 6, 8));
      // A granule of -1 marks a page on which no packet ends, so the last real position is kept.
      if (granule >= 0) lastGranule = granule;
    }
    pos += 27 + segments + body;
  }
  if (first) return fail(why, "empty Ogg file");
  if (clip.sampleRate <= 0 || clip.channels <= 0) return fail(why, "Ogg header without a format");
  // With a pre-skip of 312, a last granule of 48312 gives 48000 frames, one second of Opus.
  clip.frames = lastGranule > granuleOffset ? lastGranule - granuleOffset : 0;
  return clip;
}

}  // namespace

std::optional<AudioClip> AudioClip::probe(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, 4)) return fail(why, "unreadable or too short");
  std::string_view head(magic, 4);
  if (head == "RIFF") return probeWav(file, why);
  if (head == "OggS") return probeOgg(file, why);
  return fail(why, "neither a WAV nor an Ogg file");
}

}  // namespace engine
