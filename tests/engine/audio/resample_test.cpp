#include "engine/audio/resample.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(ResampleForPitch, LengthIsFramesOverPitch) {
  struct Case {
    double pitch;
    int channels;
    size_t frames;
    size_t expected;
  };
  const Case cases[] = {
      {1.0, 1, 22050, 22050}, {1.1, 1, 22050, 20045}, {1.05, 2, 44100, 42000}, {2.0, 2, 1000, 500},
      {0.5, 1, 1000, 2000},   {1.1, 1, 1, 1},         {4.0, 1, 2, 1},          {1.3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << ", " << c.frames << " frames");
    std::vector<std::int16_t> in(c.frames * c.channels, 100);
    auto out = resampleForPitch(in, c.channels, c.pitch, false);
    EXPECT_EQ(out.size(), c.expected * c.channels);
  }
}

TEST(ResampleForPitch, KeepsChannelsApartAndInterpolates) {
  // Left rises 0, 100, 200...; right stays at -500.
  std::vector<std::int16_t> in;
  for (int i = 0; i < 100; ++i) {
    in.push_back(static_cast<std::int16_t>(i * 100));
    in.push_back(-500);
  }
  auto out = resampleForPitch(in, 2, 0.5, false);  // an octave down: twice as many frames
  ASSERT_EQ(out.size(), 400u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 50);  // half-way between frames 0 and 1
  EXPECT_EQ(out[4], 100);
  for (size_t i = 1; i < out.size(); i += 2) ASSERT_EQ(out[i], -500) << "frame " << i / 2;
  // Without wrapping the end holds the last frame; with it, a loop glides back to its start.
  EXPECT_EQ(out[398], 9900);
  EXPECT_EQ(resampleForPitch(in, 2, 0.5, true)[398], 4950);
}

TEST(ResampleForPitch, RaisedToneHasItsFrequencyRaised) {
  // 100 cycles of a sine; at pitch 1.25 they fit in 1/1.25 of the frames.
  const int frames = 8000;
  std::vector<std::int16_t> in(frames);
  for (int i = 0; i < frames; ++i)
    in[i] = static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * 100 * i / frames));
  auto out = resampleForPitch(in, 1, 1.25, false);
  int crossings = 0;
  for (size_t i = 1; i < out.size(); ++i) crossings += (out[i - 1] < 0) != (out[i] < 0);
  EXPECT_NEAR(crossings, 200, 2);
  EXPECT_EQ(out.size(), 6400u);
}

}  // namespace
}  // namespace engine
