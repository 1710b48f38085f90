/*
 * Tests the audio system in its silent mode, where sounds pass in game time and no device is
 * needed. The fixture's run steps the clock and the audio together, so a test can place a check
 * just before or just after a sound should end. The tests cover the record of plays, voice
 * lifetimes under pitch, loop and pause, reuse of voice slots, and clip lookup. The last one runs
 * without the fixture, to have a context that holds no resources.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/audio/audio_fixture.h"

namespace engine::testing {
namespace {

class SilentAudioTest : public AudioFixture {
 protected:
  AudioSystem audio{AudioSystem::Mode::Silent};

  // Runs frames of `dt` for `seconds` of game time, the way the frame loop does.
  void run(double seconds, double dt = GameTime::kHeadlessFrame) {
    // The small margin keeps rounding in the running sum from adding an extra frame at the end.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      // The clock must step first, because the audio advances by the delta of the frame just
      // begun.
      time.beginFrame(static_cast<float>(dt));
      audio.advance(time.deltaTime());
    }
  }
};

TEST_F(SilentAudioTest, RecordsEveryPlayWithItsSettingsAndReadsFromAnIndex) {
  addWav("Audio/coin.wav", 0.2);
  addWav("Audio/stage2bgm.wav", 1.0);
  ClipRef coin = audio.clip("Audio/coin");
  ClipRef music = audio.clip("Audio/stage2bgm");
  ASSERT_TRUE(coin && music);
  EXPECT_EQ(audio.backendName(), "silent");
  EXPECT_FALSE(audio.hasDevice());

  // Played before any frame has begun, so its record carries frame 0; the next one comes after
  // half a second of frames.
  audio.play(coin, 1, 1, false, "Canvas/Store");
  run(0.5);
  audio.play(music, 0.5f, 1.05f, true, "BGM");
  // Out-of-range settings are recorded as they were played: clamped.
  audio.play(coin, 3, 0, false, "Main");

  auto all = audio.playedSince(0);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].clip, "Audio/coin");
  EXPECT_EQ(all[0].source, "Canvas/Store");
  EXPECT_FALSE(all[0].loop);
  EXPECT_EQ(all[0].frame, 0);
  EXPECT_EQ(all[1].clip, "Audio/stage2bgm");
  EXPECT_EQ(all[1].source, "BGM");
  EXPECT_TRUE(all[1].loop);
  EXPECT_FLOAT_EQ(all[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(all[1].pitch, 1.05f);
  EXPECT_EQ(all[1].frame, time.frameCount());
  EXPECT_NEAR(all[1].time, 0.5, 1e-3);
  EXPECT_FLOAT_EQ(all[2].volume, 1);
  EXPECT_FLOAT_EQ(all[2].pitch, AudioSystem::kMinPitch);

  // The argument is an index into the record, so 1 leaves out the first play. An index at or past
  // the end gives an empty list.
  auto tail = audio.playedSince(1);
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[0].source, "BGM");
  EXPECT_TRUE(audio.playedSince(audio.playCount()).empty());
  EXPECT_TRUE(audio.playedSince(99).empty());
}

TEST_F(SilentAudioTest, VoiceLivesForItsClipLengthInGameTime) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    double before;  // still playing after this much game time
    double after;   // and no more after this much (0: never ends)
  };
  // A one-shot lasts its length divided by its pitch. The 0.5 s clip takes 0.25 s at pitch 2 and
  // about 0.455 s at pitch 1.1, and each before/after pair brackets that moment. Loops are checked
  // after 5 s, which is ten rounds at pitch 1 and five at pitch 0.5.
  const Case cases[] = {
      {"one-shot", 1.0f, false, 0.45, 0.55},
      {"one-shot twice as fast", 2.0f, false, 0.2, 0.3},
      {"one-shot 10% faster", 1.1f, false, 0.43, 0.48},
      {"loop", 1.0f, true, 5.0, 0},
      {"slow loop", 0.5f, true, 5.0, 0},
  };
  addWav("Audio/pon.wav", 0.5);
  ClipRef pon = audio.clip("Audio/pon");
  ASSERT_TRUE(pon);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Voice voice = audio.play(pon, 1, c.pitch, c.loop);
    ASSERT_TRUE(voice);
    EXPECT_TRUE(audio.isPlaying(voice));
    run(c.before, 0.01);
    EXPECT_TRUE(audio.isPlaying(voice));
    EXPECT_EQ(audio.clipOf(voice), pon);
    if (c.after > 0) {
      // The clock has already run for c.before, so only the difference is added.
      run(c.after - c.before, 0.01);
      EXPECT_FALSE(audio.isPlaying(voice));
      EXPECT_EQ(audio.clipOf(voice), nullptr);
    }
    // For a one-shot this stops a voice that has already ended, which must do no harm; for a loop
    // it is what ends the sound.
    audio.stop(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
  }
}

TEST_F(SilentAudioTest, PitchChangedWhilePlayingChangesTheRemainingTime) {
  addWav("Audio/keihou.wav", 1.0);
  Voice voice = audio.play(audio.clip("Audio/keihou"));
  run(0.5, 0.01);
  audio.setPitch(voice, 2);  // the other half of the clip now takes 0.25 s
  // 0.2 s falls short of the 0.25 s left, and the 0.1 s further on passes it.
  run(0.2, 0.01);
  EXPECT_TRUE(audio.isPlaying(voice));
  run(0.1, 0.01);
  EXPECT_FALSE(audio.isPlaying(voice));
}

TEST_F(SilentAudioTest, PausedSoundWaitsAndGoesOnWhereItStopped) {
  addWav("Audio/zasyu.wav", 0.3);
  Voice voice = audio.play(audio.clip("Audio/zasyu"));
  run(0.2, 0.01);
  audio.pauseAll();
  EXPECT_TRUE(audio.paused());
  // Only 0.1 s of the clip is left, so 2 s would end it many times over if the pause did not hold.
  run(2.0);
  EXPECT_TRUE(audio.isPlaying(voice));
  // A sound started during the pause waits too.
  Voice later = audio.play(audio.clip("Audio/zasyu"));
  run(1.0);
  EXPECT_TRUE(audio.isPlaying(later));
  audio.resumeAll();
  // 0.15 s is enough for the 0.1 s left of the first sound but not for the full 0.3 s of the one
  // started during the pause.
  run(0.15, 0.01);
  EXPECT_FALSE(audio.isPlaying(voice));
  EXPECT_TRUE(audio.isPlaying(later));
}

TEST_F(SilentAudioTest, StaleHandleDoesNotReachTheSoundThatReusedItsSlot) {
  addWav("Audio/bu.wav", 0.1);
  ClipRef bu = audio.clip("Audio/bu");
  Voice first = audio.play(bu);
  run(0.2);
  ASSERT_FALSE(audio.isPlaying(first));
  // Looped so that it cannot end by itself and hide what the old handle does.
  Voice second = audio.play(bu, 1, 1, true);
  // Without the shared slot the checks below would prove nothing, so the test stops here if the
  // index differs.
  ASSERT_EQ(second.index, first.index);  // the ended slot is reused...
  EXPECT_NE(second.generation, first.generation);
  audio.stop(first);  // ...so the old handle must not stop the new sound
  audio.setVolume(first, 0);
  EXPECT_FALSE(audio.isPlaying(first));
  EXPECT_TRUE(audio.isPlaying(second));
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(second));
  // A default handle refers to no sound and must answer false.
  EXPECT_FALSE(audio.isPlaying(Voice{}));
}

TEST_F(SilentAudioTest, ClipPathIgnoresLetterCaseAndPicksWavOrOgg) {
  addWav("Audio/monyu.wav", 0.25);
  ClipRef upper = audio.clip("Audio/monyu");
  ClipRef lower = audio.clip("audio/monyu");
  ClipRef shouting = audio.clip("AUDIO/MONYU");
  ASSERT_TRUE(upper);
  // Compares the references themselves, not the contents, so separately loaded copies would fail.
  EXPECT_EQ(upper, lower);  // one cached clip, not three
  EXPECT_EQ(upper, shouting);
  EXPECT_EQ(upper->path, "Audio/monyu");
  EXPECT_EQ(upper->sampleRate, 22050);
  EXPECT_NEAR(upper->duration(), 0.25, 1e-4);
}

TEST_F(SilentAudioTest, MissingClipAnswersNoneAndIsLoggedOnce) {
  ClipRef missing = audio.clip("Audio/nothing");
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(audio.clip("audio/Nothing"), nullptr);
  EXPECT_EQ(logCount("Audio/nothing"), 1);
  EXPECT_TRUE(resources.missing().count("Audio/nothing"));

  // Playing an absent clip is allowed and gives an empty voice, so callers need not test the clip
  // first.
  Voice voice = audio.play(missing, 1, 1, false, "Main");
  EXPECT_FALSE(voice);
  EXPECT_FALSE(audio.isPlaying(voice));
  EXPECT_EQ(audio.playCount(), 0u);  // nothing sounded, nothing recorded
}

TEST_F(SilentAudioTest, UnreadableClipAnswersNoneWithItsPath) {
  // addWav is not used here, so the test makes the folder and rescans by itself.
  std::filesystem::create_directories(root / "Audio");
  std::ofstream(root / "Audio/broken.wav") << "RIFF but not really a wave file";
  std::ofstream(root / "Audio/text.ogg") << "plain text";
  resources.rescan();
  EXPECT_EQ(audio.clip("Audio/broken"), nullptr);
  EXPECT_EQ(audio.clip("Audio/text"), nullptr);
  // Each file exists but cannot be read as sound, which is logged differently from a path that is
  // not found.
  EXPECT_EQ(logCount("unreadable sound Audio/broken"), 1);
  EXPECT_EQ(logCount("unreadable sound Audio/text"), 1);
}

TEST(AudioSystemWithoutResources, ClipAnswersNone) {
  Context context;
  Context::makeCurrent(&context);
  AudioSystem audio(AudioSystem::Mode::Silent);
  EXPECT_EQ(audio.clip("Audio/coin"), nullptr);
  // The current context is a local of this test, so it is cleared before that object is destroyed.
  Context::makeCurrent(nullptr);
}

}  // namespace
}  // namespace engine::testing
