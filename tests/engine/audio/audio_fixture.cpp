/*
 * Gives audio tests a folder of their own, with generated WAV files and a way to count log lines.
 * The constructor creates the folder and registers it as a resource root, and the destructor
 * deletes it.
 */
#include "tests/engine/audio/audio_fixture.h"

#include <cmath>
#include <vector>

#include "engine/audio/wav_writer.h"

namespace engine::testing {

void writeWav(const std::filesystem::path& file, std::int64_t frames, int rate) {
  std::filesystem::create_directories(file.parent_path());
  std::vector<std::int16_t> samples(static_cast<size_t>(frames));
  for (std::int64_t i = 0; i < frames; ++i)
    samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(2000 * std::sin(i * 0.05));
  engine::writeWav(file, samples, static_cast<std::uint32_t>(rate));
}

AudioFixture::AudioFixture() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test name together keep the folders of different tests apart.
  root = std::filesystem::temp_directory_path() /
         ("marrowfen_audio_" + std::string(info->test_suite_name()) + "_" + info->name());
  // Clears whatever an interrupted earlier run left behind.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  resources.addRoot(root);
}

AudioFixture::~AudioFixture() { std::filesystem::remove_all(root); }

std::filesystem::path AudioFixture::addWav(const std::string& relative, double seconds, int rate) {
  auto file = root / relative;
  // Rounds because the product of two doubles can land just below the whole frame count.
  writeWav(file, std::llround(seconds * rate), rate);
  // The root was registered while still empty, so the new file has to be picked up before a test
  // asks for it.
  resources.rescan();
  return file;
}

int AudioFixture::logCount(const std::string& text) const {
  int count = 0;
  for (const auto& line : log.lines()) count += line.find(text) != std::string::npos;
  return count;
}

}  // namespace engine::testing
