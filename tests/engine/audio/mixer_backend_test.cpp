#include "engine/audio/mixer_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/engine/audio/audio_fixture.h"

namespace engine::testing {
namespace {

// The real mixer on SDL's dummy driver, which mixes in real time without a sound card.
class MixerAudioTest : public AudioFixture {
 protected:
  MixerAudioTest() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver = driver;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio.emplace(AudioSystem::Mode::Auto);
  }
  ~MixerAudioTest() override {
    audio.reset();
    if (savedDriver) {
      setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  MixerBackend& mixer() { return static_cast<MixerBackend&>(audio->backend()); }

  // Waits (in real time, as the mixer plays) until `voice` ends; false if it is still playing
  // after `limit` seconds.
  bool waitForEnd(Voice voice, double limit) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (audio->isPlaying(voice)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      audio->advance(0.01);
    }
    return true;
  }

  std::optional<std::string> savedDriver;
  std::optional<AudioSystem> audio;
};

TEST_F(MixerAudioTest, OpensTheDummyDeviceAndPlaysToTheEnd) {
  ASSERT_EQ(audio->backendName(), "mixer");
  EXPECT_TRUE(audio->hasDevice());
  addWav("Audio/pichu.wav", 0.15);
  ClipRef pichu = audio->clip("audio/PICHU");
  ASSERT_TRUE(pichu);

  Voice voice = audio->play(pichu, 0.5f, 1, false, "Main");
  ASSERT_TRUE(voice);
  EXPECT_TRUE(audio->isPlaying(voice));
  EXPECT_TRUE(waitForEnd(voice, 5.0));
  ASSERT_EQ(audio->playCount(), 1u);
  EXPECT_EQ(audio->playedSince(0)[0].source, "Main");

  // More voices at once than the mixer starts with channels for.
  std::vector<Voice> many;
  for (int i = 0; i < 40; ++i) many.push_back(audio->play(pichu, 0.1f, 1, true));
  for (Voice v : many) ASSERT_TRUE(audio->isPlaying(v));
  audio->stop(many[3]);
  EXPECT_FALSE(audio->isPlaying(many[3]));
  EXPECT_TRUE(audio->isPlaying(many[4]));
  audio->stopAll();
  for (Voice v : many) EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(MixerAudioTest, PitchPlaysAResampledCopyOfTheClip) {
  ASSERT_EQ(audio->backendName(), "mixer");
  addWav("Audio/stage3bgm.wav", 1.0);
  ClipRef music = audio->clip("Audio/stage3bgm");
  ASSERT_TRUE(music);
  auto plain = static_cast<double>(mixer().chunkFrames(*music, 1));
  // The clip is converted to the device rate first.
  EXPECT_NEAR(plain, mixer().deviceRate(), mixer().deviceRate() * 0.01);
  for (float pitch : {1.1f, 1.05f, 0.5f, 2.0f}) {
    SCOPED_TRACE(pitch);
    EXPECT_NEAR(mixer().chunkFrames(*music, pitch), plain / pitch, 2);
  }

  // A looping voice whose pitch changes goes on playing; a stopped pause keeps it alive.
  Voice voice = audio->play(music, 1, 1.05f, true, "BGM");
  ASSERT_TRUE(audio->isPlaying(voice));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  audio->setPitch(voice, 1.1f);
  EXPECT_TRUE(audio->isPlaying(voice));
  audio->pauseAll();
  audio->advance(0.1);
  EXPECT_TRUE(audio->isPlaying(voice));
  audio->resumeAll();
  audio->stop(voice);
  EXPECT_FALSE(audio->isPlaying(voice));

  // A one-shot at twice the speed ends in about half its length.
  addWav("Audio/zusya.wav", 0.4);
  Voice fast = audio->play(audio->clip("Audio/zusya"), 1, 2.0f);
  ASSERT_TRUE(audio->isPlaying(fast));
  EXPECT_TRUE(waitForEnd(fast, 5.0));
}

TEST_F(MixerAudioTest, UndecodableClipDoesNotPlay) {
  ASSERT_EQ(audio->backendName(), "mixer");
  // Probing reads only the Ogg headers, so this passes as a clip; the mixer then cannot decode it.
  std::filesystem::create_directories(root / "Audio");
  std::string head = std::string("OggS\0\0", 6) + std::string(20, '\0') + "\x01\x1e" +
                     std::string("\x01vorbis", 7) + std::string(23, '\x01');
  std::ofstream(root / "Audio/fake.ogg", std::ios::binary) << head;
  resources.rescan();
  ClipRef fake = audio->clip("Audio/fake");
  ASSERT_TRUE(fake);
  EXPECT_FALSE(audio->play(fake));
  EXPECT_EQ(logCount("cannot decode sound Audio/fake"), 1);
}

}  // namespace
}  // namespace engine::testing
