#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace test_support {

// A 16-bit mono PCM WAV of `frames` silent samples, for tests that need a clip to exist.
inline void writeSilentWav(const std::filesystem::path& file, uint32_t frames = 2205,
                           uint32_t rate = 22050) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::vector<char> silence(bytes, 0);
  out.write(silence.data(), bytes);
}

}  // namespace test_support
