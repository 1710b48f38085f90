// The clip decoder on a clip made here: moving colour bars, 20 frames at 10 per
// second. A frame's index is read back from its pixels, so order, loops and
// dropped frames show.
#include "engine/platform/video_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/test_support.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_clip.h"

namespace engine {
namespace {

using test_support::LoopbackServer;
using testing::TempDir;
using testing::TestClip;

// Reads in binary mode, since a clip may hold any byte and the servers below must send it
// unchanged.
std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class VideoDecoderTest : public ::testing::Test {
 protected:
  // Runs before every test, so each has its own fresh clip. write() answers an empty text on
  // success and otherwise the problem, which the assertion then prints.
  void SetUp() override { ASSERT_EQ(clip_.write(file_), ""); }

  // Waits for the frame due at `seconds` (a hang would hit the generous limit).
  static std::optional<VideoFrame> waitFrame(VideoDecoder& decoder, double seconds) {
    // The decoder works in the background, so a frame that is not ready yet looks the same as
    // none: the call is repeated every millisecond. A failed decoder ends the wait early, since no
    // frame can follow.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
      if (auto frame = decoder.frameAt(seconds)) return frame;
      if (decoder.status() == VideoDecoder::Status::Failed) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }
  // Waits only for the end of Opening, whichever way it ends. At the limit it returns Opening,
  // which the callers' comparisons then report.
  static VideoDecoder::Status waitSettled(VideoDecoder& decoder) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (decoder.status() == VideoDecoder::Status::Opening &&
           std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return decoder.status();
  }
  // Which frame of the clip a picture shows, checked against the bars too.
  int shownFrame(const VideoFrame& frame) const {
    // The index is read from the picture itself and not from frame.index, so a decoder that counts
    // correctly but shows the wrong picture is caught. Any mismatch gives -1, which no expected
    // list contains.
    int index = clip_.indexShown(frame.rgba, frame.width, frame.height);
    if (index < 0 || index >= clip_.frames) return -1;
    for (int bar = 0; bar < TestClip::kBars; ++bar) {
      // The middle of each bar, at (2 * bar + 1) / (2 * kBars) of the width, stays clear of the
      // edges, where compression and scaling blend neighbouring colours.
      int x = (bar * 2 + 1) * frame.width / (TestClip::kBars * 2);
      // Pixels lie row by row with 4 bytes each, so the offset is (row * width + x) * 4. The row
      // is a third of the way down.
      const uint8_t* p = &frame.rgba[(static_cast<size_t>(frame.height / 3) * frame.width + x) * 4];
      // The picture may have been scaled, so x is mapped back to the clip's own width before
      // asking which colour belongs there.
      auto want = clip_.colourAt(x * clip_.width / frame.width, clip_.height / 3, index);
      // Only red, green and blue are compared, with a margin of 40 out of 255, because video
      // compression does not bring colours back exactly.
      for (size_t i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > 40) return -1;
    }
    return index;
  }
  // Plays `count` frames at the clip's own pace from `decoder`; the clip frame
  // each one shows.
  std::vector<int> play(VideoDecoder& decoder, int count, std::vector<double>* times = nullptr) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      // Asks in the middle of each frame's time, so rounding cannot tip the answer to a neighbour:
      // at 10 per second frame 3 is asked for at 0.35, between 0.3 and 0.4.
      auto frame = waitFrame(decoder, (i + 0.5) / clip_.framesPerSecond);
      if (!frame) {
        // Records the failure and stops without throwing. The shortened list then also fails the
        // caller's comparison, and later frames do not each wait out the 20-second limit.
        ADD_FAILURE() << "no frame " << i << ": " << decoder.error();
        break;
      }
      // frame.index goes on counting through the loops, while the list returned here starts again
      // at 0 with each pass.
      EXPECT_EQ(frame->index, static_cast<uint64_t>(i));
      EXPECT_EQ(frame->rgba.size(), static_cast<size_t>(frame->width) * frame->height * 4);
      if (times) times->push_back(frame->time);
      shown.push_back(shownFrame(*frame));
    }
    return shown;
  }
  // For 45 frames of a 20-frame clip this gives 0 to 19 twice and then 0 to 4.
  static std::vector<int> expectedLoop(int count, int frames) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(i % frames);
    return out;
  }

  // The order of these members matters: file_ is built from dir_, so dir_ must come first.
  TempDir dir_;
  TestClip clip_;
  std::filesystem::path file_ = dir_ / "bars.mp4";
};

TEST_F(VideoDecoderTest, AFileClipPlaysItsFramesInOrderAndLoops) {
  VideoDecoder decoder;
  decoder.start({.url = file_.string()});
  std::vector<double> times;
  // 45 frames are two full passes and a part of a third, so the step from the last frame to the
  // first is crossed twice.
  EXPECT_EQ(play(decoder, 45, &times), expectedLoop(45, clip_.frames));
  EXPECT_EQ(decoder.status(), VideoDecoder::Status::Ready);
  // Playback time keeps counting through the loops, one frame time apart.
  ASSERT_EQ(times.size(), 45u);
  // The first frame of the second pass, number 20, must be at 2.0 seconds and not back at 0.
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i * 0.1, 1e-6) << "frame " << i;
}

TEST_F(VideoDecoderTest, AClipStreamedOverHttpPlaysAndLoops) {
  // Large enough that the start of the clip has left the read buffer when it
  // ends: the server sends no ranges, so the decoder cannot seek back and asks
  // for the clip again at each loop.
  clip_ = TestClip{.frames = 12, .width = 640, .height = 384};
  // Writes over the clip that SetUp made. shownFrame reads its sizes from clip_, so the object and
  // the file have to be changed together.
  ASSERT_EQ(clip_.write(file_), "");
  std::string bytes = readBytes(file_);
  // Makes sure that the clip is larger than 65,536 bytes; a small one could stay buffered and loop
  // without a second request.
  ASSERT_GT(bytes.size(), 64u << 10);
  LoopbackServer server([&](const LoopbackServer::Request& r) -> std::optional<std::string> {
    if (r.path() != "/clips/bars.mp4") return LoopbackServer::ok("", 404);
    return LoopbackServer::ok(bytes);
  });
  VideoDecoder decoder;
  decoder.start({.url = server.url("/clips/bars.mp4"), .maxWidth = 640});
  EXPECT_EQ(play(decoder, 30, nullptr), expectedLoop(30, clip_.frames));
  // Frames 0 to 11, 12 to 23 and 24 to 29 belong to three passes, and each pass needs one request.
  EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(VideoDecoderTest, AnHttpsClipPlaysFromAServerWhoseCertificateIsTrustedOnly) {
  std::string bytes = readBytes(file_);
  LoopbackServer server(
      [&](const LoopbackServer::Request&) -> std::optional<std::string> {
        return LoopbackServer::ok(bytes);
      },
      {.tls = true});
  VideoDecoder trusting;
  // The server's certificate is accepted only because its own authority file is named here.
  trusting.start({.url = server.url("/bars.mp4"), .caFile = server.caFile()});
  EXPECT_EQ(play(trusting, 3), (std::vector<int>{0, 1, 2}));

  // The same server with the system's certificates only: its own is not among them.
  VideoDecoder wary;
  wary.start({.url = server.url("/bars.mp4")});
  EXPECT_EQ(waitSettled(wary), VideoDecoder::Status::Failed);
  EXPECT_FALSE(wary.error().empty());
}

TEST_F(VideoDecoderTest, WithoutLoopingTheLastFrameEndsTheClip) {
  VideoDecoder decoder;
  // This address has an explicit "file:" prefix, while the other tests pass a bare path; both
  // forms must play.
  decoder.start({.url = "file:" + file_.string(), .loop = false});
  EXPECT_EQ(play(decoder, clip_.frames), expectedLoop(clip_.frames, clip_.frames));
  // Leaves time for a decoder that wrongly goes on to produce another frame. The count below would
  // then exceed the clip's length.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(decoder.frameAt(1000));
  EXPECT_EQ(decoder.framesDecoded(), static_cast<uint64_t>(clip_.frames));
  // Reaching the end is not a failure, so the status stays Ready.
  EXPECT_EQ(decoder.status(), VideoDecoder::Status::Ready);
}

TEST_F(VideoDecoderTest, ALateCallerGetsTheFrameDueAndSkipsTheOnesBefore) {
  VideoDecoder decoder;
  decoder.start({.url = file_.string(), .queueFrames = 4});
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // All four places in the queue must be filled first. Otherwise frame 2 might not be decoded yet
  // at the call below, and the result would depend on timing.
  while (decoder.framesDecoded() < 4 && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Frames 0.0, 0.1 and 0.2 are due at 0.25: only the last of them is shown.
  auto frame = decoder.frameAt(0.25);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->index, 2u);
  EXPECT_EQ(shownFrame(*frame), 2);
  EXPECT_FALSE(decoder.frameAt(0.25)) << "a frame is handed out once";
  // Frame 3 is due from 0.3, so it must still be there at 0.35: the late call may drop only the
  // frames before the one it returned.
  auto next = waitFrame(decoder, 0.35);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->index, 3u);
}

TEST_F(VideoDecoderTest, LargePicturesAreScaledDownToFitKeepingTheirShape) {
  VideoDecoder decoder;
  // Only the width limit takes effect: at 80 wide the height comes to 48, well under 200, and must
  // not be stretched to fill it.
  decoder.start({.url = file_.string(), .maxWidth = 80, .maxHeight = 200});
  auto frame = waitFrame(decoder, 0);
  ASSERT_TRUE(frame) << decoder.error();
  EXPECT_EQ(frame->width, 80);
  EXPECT_EQ(frame->height, 48);
  EXPECT_EQ(shownFrame(*frame), 0);
}

TEST_F(VideoDecoderTest, AClipThatCannotBePlayedFailsWithItsReason) {
  std::filesystem::path text = dir_ / "notes.mp4";
  // The temporary stream is destroyed at the end of the statement, so the text is written out and
  // the file closed before a decoder opens it.
  std::ofstream(text) << "these are not pictures";
  LoopbackServer server([](const LoopbackServer::Request&) -> std::optional<std::string> {
    return LoopbackServer::ok("gone", 404);
  });
  struct Case {
    const char* name;
    std::string url;
  };
  // The cases fail at different stages: some addresses are refused as they stand, others only once
  // the file or the server has been tried. All must end in Failed with a reason.
  const Case cases[] = {
      {"an empty address", ""},
      {"another protocol of the library", "concat:" + file_.string() + "|" + file_.string()},
      {"a nested protocol", "subfile,,start,0,end,0,,:" + file_.string()},
      {"a scheme that is not played", "ftp://127.0.0.1/bars.mp4"},
      {"a line break in the address", "http://127.0.0.1/a\nb"},
      {"a file that is not there", (dir_ / "missing.mp4").string()},
      {"a file that is not a clip", text.string()},
      {"an address the server does not have", server.url("/missing.mp4")},
      {"a host that is down", LoopbackServer::refusingUrl("/bars.mp4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoDecoder decoder;
    decoder.start({.url = c.url});
    EXPECT_EQ(waitSettled(decoder), VideoDecoder::Status::Failed);
    EXPECT_FALSE(decoder.error().empty());
    // Asked far past any frame's time, so an empty answer means that there is no frame at all and
    // not merely none due yet.
    EXPECT_FALSE(decoder.frameAt(1000));
  }
}

TEST_F(VideoDecoderTest, StoppingEndsAReadThatWaitsOnAServerThatNeverAnswers) {
  LoopbackServer server(
      [](const LoopbackServer::Request&) -> std::optional<std::string> { return std::nullopt; });
  VideoDecoder decoder;
  decoder.start({.url = server.url("/slow.mp4")});
  // The request has to reach the server first. Only then is the decoder known to be waiting for an
  // answer, which is the state that stop() must break.
  ASSERT_EQ(server.waitForRequests(1), 1u);
  EXPECT_EQ(decoder.status(), VideoDecoder::Status::Opening);
  decoder.stop();  // returns: the read is interrupted, not sat out
  EXPECT_EQ(decoder.status(), VideoDecoder::Status::Idle);
  // Being stopped by the caller is not an error, so the interrupted read must leave no message.
  EXPECT_EQ(decoder.error(), "");
}

TEST_F(VideoDecoderTest, OnlyHttpHttpsAndFileAddressesAreOpenedEachWithItsOwnProtocols) {
  struct Case {
    const char* url;
    const char* open;  // null: refused
    const char* protocols;
  };
  // A bare path gets "file:" put in front, also when it has a colon after a slash, as in
  // "clips/a:b.mp4", which is therefore no scheme. The scheme is recognised in any case but the
  // address is kept as written. Web addresses may use only the network protocols and files only
  // "file", so neither can lead into the other.
  const Case cases[] = {
      {"https://promo.example/VorlBanner/a.mp4", "https://promo.example/VorlBanner/a.mp4",
       "http,https,tls,tcp"},
      {"HTTP://promo.example/a.mp4", "HTTP://promo.example/a.mp4", "http,https,tls,tcp"},
      {"file:/clips/a.mp4", "file:/clips/a.mp4", "file"},
      {"/clips/a.mp4", "file:/clips/a.mp4", "file"},
      {"clips/a:b.mp4", "file:clips/a:b.mp4", "file"},
      {"rtmp://promo.example/a", nullptr, nullptr},
      {"pipe:0", nullptr, nullptr},
      {"data:video/mp4;base64,AAAA", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string reason;
    auto address = VideoDecoder::checkAddress(c.url, &reason);
    // A null expectation means that the address must be refused, and then the reason is the only
    // thing left to check.
    if (!c.open) {
      EXPECT_FALSE(address);
      EXPECT_FALSE(reason.empty());
      continue;
    }
    ASSERT_TRUE(address) << reason;
    EXPECT_EQ(address->open, c.open);
    EXPECT_EQ(address->protocols, c.protocols);
  }
}

}  // namespace
}  // namespace engine
