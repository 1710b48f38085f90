#pragma once
// Writes a small video clip for tests: colour bars that move across the picture, encoded with the
// decoding library's own MPEG-4 encoder into an MP4 file whose index comes first (so it plays while
// it downloads). Under the bars a strip of black and white blocks spells the frame's index in
// binary, so the frame a picture shows can be read back from its pixels.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

struct TestClip {
  int frames = 20;
  int width = 160;
  int height = 96;
  int framesPerSecond = 10;
  static constexpr int kBars = 8;

  // The colour of bar `bar` (0 to kBars - 1) as 8-bit RGB.
  static std::array<int, 3> barColour(int bar) {
    static constexpr std::array<std::array<int, 3>, kBars> kColours = {{{255, 255, 255},
                                                                        {255, 255, 0},
                                                                        {0, 255, 255},
                                                                        {0, 255, 0},
                                                                        {255, 0, 255},
                                                                        {255, 0, 0},
                                                                        {0, 0, 255},
                                                                        {0, 0, 0}}};
    return kColours[static_cast<size_t>(((bar % kBars) + kBars) % kBars)];
  }
  static constexpr int kStripRows = 16;
  static constexpr int kIndexBits = 6;

  // The bar under column `x` of frame `index`: the bars travel the picture's width once a clip.
  int barAt(int x, int index) const {
    return (x + width - index * width / frames) % width * kBars / width;
  }
  // The RGB colour of pixel (x, y) of frame `index`.
  std::array<int, 3> colourAt(int x, int y, int index) const {
    if (y < height - kStripRows) return barColour(barAt(x, index));
    int bit = x * kIndexBits / width;
    int on = (index >> (kIndexBits - 1 - bit)) & 1;
    return on ? std::array<int, 3>{255, 255, 255} : std::array<int, 3>{0, 0, 0};
  }
  // The frame index an RGBA picture of any size spells in its strip; -1 when it spells none
  // (a block neither clearly black nor clearly white).
  int indexShown(const std::vector<std::uint8_t>& rgba, int w, int h) const {
    int y = h - (kStripRows * h / height) / 2 - 1;
    int index = 0;
    for (int bit = 0; bit < kIndexBits; ++bit) {
      int x = (2 * bit + 1) * w / (2 * kIndexBits);
      int grey = rgba[(static_cast<size_t>(y) * w + x) * 4 + 1];
      if (grey > 64 && grey < 192) return -1;
      index = index * 2 + (grey >= 192);
    }
    return index;
  }

  // Answers an empty text on success, else what failed.
  std::string write(const std::filesystem::path& file) const;
};

namespace test_clip_detail {
inline std::string why(const char* step, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return std::string(step) + ": " + text;
}
}  // namespace test_clip_detail

inline std::string TestClip::write(const std::filesystem::path& file) const {
  using test_clip_detail::why;
  av_log_set_level(AV_LOG_QUIET);  // the muxer tells of its second pass; failures come back below
  AVFormatContext* out = nullptr;
  int rc = avformat_alloc_output_context2(&out, nullptr, "mp4", file.c_str());
  if (rc < 0) return why("output", rc);
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVCodecContext* encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVFrame* picture = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  std::string problem;
  auto done = [&](std::string result) {
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&encoder);
    if (out && out->pb) avio_closep(&out->pb);
    avformat_free_context(out);
    return result;
  };
  if (!encoder || !stream || !picture || !packet) return done("no MPEG-4 encoder");
  encoder->width = width;
  encoder->height = height;
  encoder->time_base = {1, framesPerSecond};
  encoder->framerate = {framesPerSecond, 1};
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->gop_size = 5;
  encoder->max_b_frames = 0;
  // Near-lossless, so the bar colours read back within a few steps.
  encoder->flags |= AV_CODEC_FLAG_QSCALE;
  encoder->global_quality = FF_QP2LAMBDA * 2;
  if (out->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((rc = avcodec_open2(encoder, codec, nullptr)) < 0) return done(why("encoder", rc));
  avcodec_parameters_from_context(stream->codecpar, encoder);
  stream->time_base = encoder->time_base;
  if ((rc = avio_open(&out->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0) return done(why("file", rc));
  AVDictionary* muxing = nullptr;
  av_dict_set(&muxing, "movflags", "+faststart", 0);
  rc = avformat_write_header(out, &muxing);
  av_dict_free(&muxing);
  if (rc < 0) return done(why("header", rc));

  picture->format = encoder->pix_fmt;
  picture->width = width;
  picture->height = height;
  if ((rc = av_frame_get_buffer(picture, 0)) < 0) return done(why("picture", rc));
  auto writePackets = [&]() -> std::string {
    for (;;) {
      int got = avcodec_receive_packet(encoder, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return "";
      if (got < 0) return why("encode", got);
      // Each frame lasts one frame time; a packet without a duration would end the clip's edit
      // list early and hide the last frame.
      if (packet->duration == 0) packet->duration = 1;
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if ((got = av_interleaved_write_frame(out, packet)) < 0) return why("write", got);
    }
  };
  for (int index = 0; index < frames; ++index) {
    if ((rc = av_frame_make_writable(picture)) < 0) return done(why("picture", rc));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        auto [r, g, b] = colourAt(x, y, index);
        // Video range (luma 16 to 235), as decoders read YUV 4:2:0 back.
        auto level = [](double v) { return static_cast<uint8_t>(std::lround(v)); };
        picture->data[0][y * picture->linesize[0] + x] =
            level(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
        if (x % 2 == 0 && y % 2 == 0) {
          picture->data[1][(y / 2) * picture->linesize[1] + x / 2] =
              level(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
          picture->data[2][(y / 2) * picture->linesize[2] + x / 2] =
              level(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
        }
      }
    picture->pts = index;
    if ((rc = avcodec_send_frame(encoder, picture)) < 0) return done(why("encode", rc));
    if (!(problem = writePackets()).empty()) return done(problem);
  }
  avcodec_send_frame(encoder, nullptr);
  if (!(problem = writePackets()).empty()) return done(problem);
  if ((rc = av_write_trailer(out)) < 0) return done(why("trailer", rc));
  return done("");
}

}  // namespace engine::testing
