#include "tests/engine/audio/audio_fixture.h"

#include <cmath>
#include <fstream>

namespace engine::testing {

namespace {
void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

void writeWav(const std::filesystem::path& file, std::int64_t frames, int rate) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto bytes = static_cast<std::uint32_t>(frames * 2);
  out.write("RIFF", 4);
  put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 1, 2);  // mono
  put(out, rate, 4);
  put(out, rate * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, bytes, 4);
  for (std::int64_t i = 0; i < frames; ++i) {
    auto sample = static_cast<std::int16_t>(2000 * std::sin(i * 0.05));
    put(out, static_cast<std::uint16_t>(sample), 2);
  }
}

AudioFixture::AudioFixture() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root = std::filesystem::temp_directory_path() /
         ("marrowfen_audio_" + std::string(info->test_suite_name()) + "_" + info->name());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  log.setEcho(false);
  resources.addRoot(root);
  context.log = &log;
  context.time = &time;
  context.resources = &resources;
  Context::makeCurrent(&context);
}

AudioFixture::~AudioFixture() {
  Context::makeCurrent(nullptr);
  std::filesystem::remove_all(root);
}

std::filesystem::path AudioFixture::addWav(const std::string& relative, double seconds, int rate) {
  auto file = root / relative;
  writeWav(file, std::llround(seconds * rate), rate);
  resources.rescan();
  return file;
}

int AudioFixture::logCount(const std::string& text) const {
  int count = 0;
  for (const auto& line : log.lines()) count += line.find(text) != std::string::npos;
  return count;
}

}  // namespace engine::testing
