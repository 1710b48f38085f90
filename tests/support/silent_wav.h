#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/wav_writer.h"

namespace test_support {

// A 16-bit mono PCM WAV of `frames` silent samples, for tests that need a clip to exist.
inline void writeSilentWav(const std::filesystem::path& file, uint32_t frames = 2205,
                           uint32_t rate = 22050) {
  std::filesystem::create_directories(file.parent_path());
  engine::writeWav(file, std::vector<std::int16_t>(frames, 0), rate);
}

}  // namespace test_support
