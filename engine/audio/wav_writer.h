#pragma once
// The one writer of WAV files: the sound generator writes the game's clips with it and tests
// write their small clips with it. Header-only and standard library only, so the build-time
// generator uses it without linking the engine.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

// Writes 16-bit PCM mono samples at `rate` frames a second as a WAV file (little-endian, as the
// format says, whatever the machine). False when the file could not be written.
inline bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
                     std::uint32_t rate) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put(36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);        // format chunk size
  put(1, 2);         // PCM
  put(1, 2);         // mono
  put(rate, 4);      // frames a second
  put(rate * 2, 4);  // bytes a second
  put(2, 2);         // bytes a frame
  put(16, 2);        // bits a sample
  out.write("data", 4);
  put(bytes, 4);
  for (std::int16_t s : samples) put(static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace engine
