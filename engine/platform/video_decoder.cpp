#include "engine/platform/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/resources.h"

namespace engine {

namespace {

// Single-file containers only: playlists and concatenations (hls, concat, image sequences) would
// let a remote clip name further addresses of its own choosing.
constexpr const char* kFormats =
    "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpegts,mpeg,m4v,h264,hevc,mjpeg,flv,ogg,gif";
// http and https run over tcp and tls; a redirect may move between the two. A clip from the
// network can never reach a file, and a file never the network.
constexpr const char* kNetworkProtocols = "http,https,tls,tcp";
constexpr const char* kFileProtocols = "file";

std::string avError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The decoder's own messages would reach standard error beside ours; its failures come back to the
// caller as error codes, which say the same.
void quietLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

int interrupted(void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; }

// Everything one open clip holds, released together.
struct Clip {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  double timeBase = 0;
  int64_t start = AV_NOPTS_VALUE;  // the stream's first time stamp
  double frameSeconds = 1.0 / 25;
  ~Clip() { close(); }
  void close() {
    sws_freeContext(scaler);
    scaler = nullptr;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

// Opens `address` and its first video stream; an empty answer on success, else why not.
std::string openClip(Clip& clip, const VideoDecoder::Address& address,
                     const VideoDecoder::Options& options, std::atomic<bool>* stopping) {
  clip.close();
  clip.format = avformat_alloc_context();
  if (!clip.format) return "out of memory";
  clip.format->interrupt_callback = {interrupted, stopping};
  AVDictionary* settings = nullptr;
  av_dict_set(&settings, "protocol_whitelist", address.protocols.c_str(), 0);
  av_dict_set(&settings, "format_whitelist", kFormats, 0);
  av_dict_set_int(&settings, "rw_timeout", static_cast<int64_t>(options.stallSeconds * 1e6), 0);
  // The library trusts any certificate unless told to check; a clip from the network is checked
  // as every other transfer of the game is.
  av_dict_set(&settings, "tls_verify", "1", 0);
  if (!options.caFile.empty()) av_dict_set(&settings, "ca_file", options.caFile.c_str(), 0);
  int rc = avformat_open_input(&clip.format, address.open.c_str(), nullptr, &settings);
  av_dict_free(&settings);
  if (rc < 0) return "cannot open: " + avError(rc);
  if ((rc = avformat_find_stream_info(clip.format, nullptr)) < 0)
    return "cannot read the stream: " + avError(rc);
  const AVCodec* decoder = nullptr;
  clip.stream = av_find_best_stream(clip.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (clip.stream < 0 || !decoder)
    return clip.stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its pictures"
                                                    : "it has no pictures";
  for (unsigned i = 0; i < clip.format->nb_streams; ++i)
    if (static_cast<int>(i) != clip.stream) clip.format->streams[i]->discard = AVDISCARD_ALL;
  AVStream* stream = clip.format->streams[clip.stream];
  clip.codec = avcodec_alloc_context3(decoder);
  if (!clip.codec) return "out of memory";
  avcodec_parameters_to_context(clip.codec, stream->codecpar);
  clip.codec->thread_count = 1;  // small clips; one thread keeps the worker the only one
  if ((rc = avcodec_open2(clip.codec, decoder, nullptr)) < 0)
    return "cannot start the decoder: " + avError(rc);
  clip.timeBase = av_q2d(stream->time_base);
  clip.start = stream->start_time;
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) clip.frameSeconds = av_q2d(av_inv_q(rate));
  clip.packet = av_packet_alloc();
  clip.frame = av_frame_alloc();
  if (!clip.packet || !clip.frame) return "out of memory";
  return "";
}

// The size a picture is shown at: within the limits, its shape kept, never enlarged.
std::pair<int, int> fitted(int width, int height, int maxWidth, int maxHeight) {
  double scale = std::min(
      {1.0, double(std::max(maxWidth, 1)) / width, double(std::max(maxHeight, 1)) / height});
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace

std::optional<VideoDecoder::Address> VideoDecoder::checkAddress(std::string_view url,
                                                                std::string* reason) {
  auto refuse = [&](const char* why) -> std::optional<Address> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (url.empty()) return refuse("the address is empty");
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return refuse("the address holds a control character");
  if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"))
    return Address{std::string(url), kNetworkProtocols};
  if (startsWithNoCase(url, "file:")) {
    if (url.size() == 5) return refuse("the address names no file");
    return Address{"file:" + std::string(url.substr(5)), kFileProtocols};
  }
  // Anything else with a scheme (a protocol of the decoding library such as "concat:" or
  // "subfile,") is refused; a plain path is a file.
  size_t scheme =
      url.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
  if (scheme != std::string_view::npos && scheme > 0 && (url[scheme] == ':' || url[scheme] == ','))
    return refuse("only http, https and file addresses may be played");
  return Address{"file:" + std::string(url), kFileProtocols};
}

VideoDecoder::~VideoDecoder() { stop(); }

void VideoDecoder::start(Options options) {
  stop();
  std::string reason;
  auto address = checkAddress(options.url, &reason);
  std::lock_guard lock(mutex_);
  capacity_ = std::max<std::size_t>(options.queueFrames, 1);
  if (!address) {
    status_ = Status::Failed;
    error_ = reason;
    return;
  }
  quietLibraryOnce();
  status_ = Status::Opening;
  stopping_ = false;
  worker_ = std::thread([this, options = std::move(options), address = std::move(*address)] {
    run(options, address);
  });
}

void VideoDecoder::stop() {
  stopping_ = true;
  room_.notify_all();
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  queue_.clear();
  status_ = Status::Idle;
  error_.clear();
  decoded_ = 0;
}

VideoDecoder::Status VideoDecoder::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string VideoDecoder::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::uint64_t VideoDecoder::framesDecoded() const {
  std::lock_guard lock(mutex_);
  return decoded_;
}

std::optional<VideoFrame> VideoDecoder::frameAt(double seconds) {
  std::optional<VideoFrame> due;
  {
    std::lock_guard lock(mutex_);
    while (!queue_.empty() && queue_.front().time <= seconds) {
      due = std::move(queue_.front());
      queue_.pop_front();
    }
  }
  if (due) room_.notify_all();
  return due;
}

void VideoDecoder::fail(std::string why) {
  std::lock_guard lock(mutex_);
  status_ = Status::Failed;
  error_ = std::move(why);
}

bool VideoDecoder::push(VideoFrame frame) {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return stopping_ || queue_.size() < capacity_; });
  if (stopping_) return false;
  frame.index = decoded_++;
  queue_.push_back(std::move(frame));
  status_ = Status::Ready;
  return true;
}

void VideoDecoder::run(Options options, Address address) {
  Clip clip;
  std::string problem = openClip(clip, address, options, &stopping_);
  if (!problem.empty()) {
    if (!stopping_) fail(problem);
    return;
  }
  double loopStart = 0;     // playback time at which the current pass began
  double passEnd = 0;       // end of the latest frame of this pass, from the pass's start
  uint64_t passFrames = 0;  // frames of this pass
  double lastTime = -1;

  // Converts and queues one decoded picture; false when stopping.
  auto deliver = [&](AVFrame* picture) {
    int64_t stamp = picture->best_effort_timestamp;
    double t = lastTime < 0 ? 0 : lastTime + clip.frameSeconds;
    if (stamp != AV_NOPTS_VALUE) {
      if (clip.start == AV_NOPTS_VALUE) clip.start = stamp;
      t = (stamp - clip.start) * clip.timeBase;
    }
    lastTime = t;
    passEnd = std::max(passEnd, t + clip.frameSeconds);
    ++passFrames;
    auto [w, h] = fitted(picture->width, picture->height, options.maxWidth, options.maxHeight);
    clip.scaler = sws_getCachedContext(clip.scaler, picture->width, picture->height,
                                       static_cast<AVPixelFormat>(picture->format), w, h,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!clip.scaler) {
      fail("cannot convert its pictures");
      return false;
    }
    VideoFrame frame;
    frame.width = w;
    frame.height = h;
    frame.time = loopStart + std::max(t, 0.0);
    frame.rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(clip.scaler, picture->data, picture->linesize, 0, picture->height, planes, strides);
    return push(std::move(frame));
  };
  // Takes every picture the decoder has ready; false when stopping or failed.
  auto drain = [&]() {
    for (;;) {
      int rc = avcodec_receive_frame(clip.codec, clip.frame);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) {
        fail("cannot decode a picture: " + avError(rc));
        return false;
      }
      bool going = deliver(clip.frame);
      av_frame_unref(clip.frame);
      if (!going) return false;
    }
  };

  while (!stopping_) {
    int rc = av_read_frame(clip.format, clip.packet);
    if (rc >= 0) {
      bool ours = clip.packet->stream_index == clip.stream;
      if (ours) rc = avcodec_send_packet(clip.codec, clip.packet);
      av_packet_unref(clip.packet);
      // A damaged packet is skipped, as players do; the next key frame recovers.
      if (ours && rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
        fail("cannot decode: " + avError(rc));
        return;
      }
      if (ours && !drain()) return;
      continue;
    }
    if (stopping_) return;
    if (rc != AVERROR_EOF) {
      fail("cannot read: " + avError(rc));
      return;
    }
    // The end: the pictures still inside the decoder, then the next pass.
    avcodec_send_packet(clip.codec, nullptr);
    if (!drain()) return;
    if (passFrames == 0) {
      fail("it has no pictures that can be decoded");
      return;
    }
    if (!options.loop) return;
    loopStart += passEnd;
    passEnd = 0;
    passFrames = 0;
    lastTime = -1;
    int64_t first = clip.start == AV_NOPTS_VALUE ? 0 : clip.start;
    // A seek on a stream that cannot seek may "succeed" and then read nothing, so only a seekable
    // one (a file, a server that takes ranges) is wound back; any other is fetched again.
    bool seekable = clip.format->pb && (clip.format->pb->seekable & AVIO_SEEKABLE_NORMAL);
    if (seekable && av_seek_frame(clip.format, clip.stream, first, AVSEEK_FLAG_BACKWARD) >= 0) {
      avcodec_flush_buffers(clip.codec);
      continue;
    }
    problem = openClip(clip, address, options, &stopping_);
    if (!problem.empty()) {
      if (!stopping_) fail(problem);
      return;
    }
  }
}

}  // namespace engine
