#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tests/support/current_context.h"

namespace engine::testing {

// Writes a 16-bit mono PCM WAV of `frames` samples of a quiet tone.
void writeWav(const std::filesystem::path& file, std::int64_t frames, int rate = 22050);

// A context with a log, a game clock and resources rooted in a fresh folder that tests fill with
// clips under Audio/.
class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture();
  ~AudioFixture() override;

  std::filesystem::path root;
  Log log;
  GameTime time;
  Resources resources;
  test_support::CurrentContext context{log, time, resources};

  std::filesystem::path addWav(const std::string& relative, double seconds, int rate = 22050);
  int logCount(const std::string& text) const;
};

}  // namespace engine::testing
