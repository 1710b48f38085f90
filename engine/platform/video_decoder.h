#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// One decoded picture: 8-bit RGBA, rows from the top, no padding.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  double time = 0;          // when it is due, in seconds of playback (loops keep counting)
  std::uint64_t index = 0;  // 0 for the first frame decoded, counting on through loops
};

// Decodes the pictures of a clip on a worker thread, with FFmpeg, from an address: http, https
// (certificate verified), or a file (a "file:" address or a plain path). The sound of the clip is
// not read. Frames wait in a short queue, each stamped with its playback time, until the player
// takes the one due (frameAt), so the pace follows the caller's clock: a paused or headless game
// asks for frames on its own time and the worker never runs ahead by more than the queue.
//
// Nothing here logs: a failure is kept as a text (error()) for the caller to report on its own
// thread. Every public operation belongs to one thread, the caller's.
class VideoDecoder {
 public:
  enum class Status { Idle, Opening, Ready, Failed };
  struct Options {
    std::string url;
    bool loop = true;
    // Pictures larger than this are scaled down to fit, keeping their shape.
    int maxWidth = 640;
    int maxHeight = 640;
    std::size_t queueFrames = 4;
    // A network read that stalls this long ends the clip with an error.
    double stallSeconds = 10;
    // Certificates (PEM) to trust for https instead of the system's. The server's certificate
    // and name are always verified.
    std::string caFile = {};
  };

  VideoDecoder() = default;
  ~VideoDecoder();  // stops the worker
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Starts decoding `options.url` (anything running before is stopped). An address that may not be
  // opened fails at once, without a thread.
  void start(Options options);
  // Ends the worker and drops the queued frames; the decoder is Idle again.
  void stop();

  // Ready from the first decoded frame on; Failed when the clip cannot be opened or read.
  Status status() const;
  std::string error() const;
  // The newest queued frame due at playback time `seconds` (older ones are dropped); none when no
  // frame is due that has not been taken already.
  std::optional<VideoFrame> frameAt(double seconds);
  // Frames decoded so far (including those dropped unseen).
  std::uint64_t framesDecoded() const;

  // Whether `url` may be played, and as what FFmpeg is to open it; `reason` says why not.
  struct Address {
    std::string open;       // what to hand to FFmpeg ("file:" before a plain path)
    std::string protocols;  // the protocols it may use for it, nested ones included
  };
  static std::optional<Address> checkAddress(std::string_view url, std::string* reason = nullptr);

 private:
  void run(Options options, Address address);
  void fail(std::string why);
  // Waits for room in the queue; false when stopping.
  bool push(VideoFrame frame);

  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::deque<VideoFrame> queue_;
  Status status_ = Status::Idle;
  std::string error_;
  std::uint64_t decoded_ = 0;
  std::size_t capacity_ = 4;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace engine
