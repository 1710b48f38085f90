/*
 * Tests how a clip's rate, channels and length are probed from file bytes, without any recorded
 * audio. Small helpers assemble Ogg pages and little-endian numbers by hand, and the fixture
 * writes them into its temporary folder. One table covers streams that must be accepted and
 * another covers files that must be refused with a telling reason.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/audio/audio_fixture.h"

namespace engine::testing {
namespace {

// An Ogg page holding one packet; the checksum is not read when probing.
std::string oggPage(std::uint32_t serial, std::int64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page += '\0';
  page += '\0';
  // The granule position and then the serial go in lowest byte first, as Ogg stores them.
  for (int i = 0; i < 8; ++i) page += static_cast<char>((granule >> (8 * i)) & 0xff);
  for (int i = 0; i < 4; ++i) page += static_cast<char>((serial >> (8 * i)) & 0xff);
  page.append(8, '\0');  // page number and checksum
  // One segment whose length fits in a single byte, so a packet here must stay shorter than 255
  // bytes.
  page += static_cast<char>(1);
  page += static_cast<char>(packet.size());
  return page + packet;
}

// Gives the lowest bytes first: le(312, 2) is 0x38 0x01.
std::string le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
  return out;
}

class AudioClipProbeTest : public AudioFixture {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    auto file = root / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

TEST_F(AudioClipProbeTest, OggLengthComesFromTheLastPageOfTheFirstStream) {
  std::string vorbisHead =
      std::string("\x01vorbis", 7) + le(0, 4) + le(2, 1) + le(44100, 4) + std::string(14, '\0');
  std::string opusHead =
      "OpusHead" + le(1, 1) + le(1, 1) + le(312, 2) + le(48000, 4) + std::string(3, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    int rate;
    int channels;
    double seconds;
  };
  // Length is the last granule of the first stream over its rate: 88200 / 44100 is 2 s, and the
  // page with serial 9 does not count. For Opus the pre-skip comes off first: (48312 - 312) /
  // 48000 is 1 s. A stream with only its header has length 0.
  const Case cases[] = {
      {"vorbis",
       oggPage(7, 0, vorbisHead) + oggPage(7, 44100, "data") + oggPage(9, 999999, "other stream") +
           oggPage(7, 88200, "data"),
       44100, 2, 2.0},
      {"opus without its pre-skip", oggPage(3, 0, opusHead) + oggPage(3, 48312, "data"), 48000, 1,
       1.0},
      {"cut off after the header", oggPage(7, 0, vorbisHead) + "OggS\0\0", 44100, 2, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    auto clip = AudioClip::probe(write("clip.ogg", c.bytes), &why);
    ASSERT_TRUE(clip) << why;
    EXPECT_EQ(clip->sampleRate, c.rate);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_NEAR(clip->duration(), c.seconds, 1e-9);
  }
}

TEST_F(AudioClipProbeTest, BadFilesSayWhatIsWrong) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The broken page case starts with a full 30-byte Vorbis header, so probing gets past the codec
  // check and fails on the 32 bytes that follow.
  const Case cases[] = {
      {"empty", "", "too short"},
      {"text", "hello there", "neither"},
      {"ogg of another codec", oggPage(1, 0, "\x80theora and more bytes"), "neither Vorbis"},
      {"ogg with a broken page",
       oggPage(1, 0, std::string("\x01vorbis", 7) + std::string(23, 1)) +
           "junkjunkjunkjunkjunkjunkjunkjunk",
       "broken Ogg page"},
      {"wav without data", "RIFF\x04\0\0\0WAVE", "WAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(AudioClip::probe(write("bad.bin", c.bytes), &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // A file that does not exist is refused too, here without asking for a reason.
  EXPECT_FALSE(AudioClip::probe(root / "absent.wav"));
}

}  // namespace
}  // namespace engine::testing
