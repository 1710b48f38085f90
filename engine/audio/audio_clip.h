#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// A sound clip resource: where it came from and how long it plays. The samples themselves are
// decoded by the backend that plays the clip (the mixer converts them to the device format); the
// silent backend needs only the length.
struct AudioClip {
  std::string path;            // resource path as first asked for ("Audio/monyu")
  std::filesystem::path file;  // the file it resolved to
  int sampleRate = 0;
  int channels = 0;
  std::int64_t frames = 0;  // samples per channel

  double duration() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }

  // Reads the format and length of a WAV or Ogg (Vorbis or Opus) file. On failure answers none
  // and, when `why` is given, says what was wrong.
  static std::optional<AudioClip> probe(const std::filesystem::path& file,
                                        std::string* why = nullptr);
};

// Clips are shared: the audio system caches one per resource path and a playing voice keeps its
// clip alive. Null means "no clip".
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
