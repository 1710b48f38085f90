#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class VideoDecoder;
struct VideoFrame;

// Plays the pictures of a clip from an address (http, https or a file) into the RawImage of its
// object, looping by default, without sound. Decoding runs on a worker (VideoDecoder); the player
// takes the picture due at its own playback time once a frame, so a paused game holds the picture
// and a headless run shows the same frames at the same game time.
//
// prepare() opens the clip; the prepared notification runs on the main thread, in the player's
// update, when the first picture has been decoded; that picture shows at once. The RawImage is
// enabled when it gets its first picture, so a scene can keep it disabled as long as there is
// nothing to show. A clip that cannot be played is logged once (with the reason) and leaves the
// RawImage as it was.
class VideoPlayer : public Behaviour {
 public:
  ENGINE_TYPE(VideoPlayer)
  using PreparedHandler = std::function<void(VideoPlayer* player)>;

  VideoPlayer();
  ~VideoPlayer() override;

  std::string url;
  bool isLooping = true;
  bool playOnAwake = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void prepare();
  // Plays from where it stands; prepares first when needed.
  void play();
  void pause();
  // Ends decoding and forgets the clip's position; the picture shown stays.
  void stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  // Index of the picture shown (counting on through loops), -1 before the first.
  std::int64_t frame() const { return frame_; }
  // Playback time in seconds.
  double time() const { return time_; }
  // Why the clip could not be played; empty while all is well.
  const std::string& error() const { return error_; }

  // The prepared notification. Answers a token for removing the handler, which may remove itself
  // while it runs.
  int addPrepareCompleted(PreparedHandler handler);
  void removePrepareCompleted(int token);

  template <class B>
  static void Bind(B& b) {
    b.field("url", &VideoPlayer::url)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .property(
            "isPrepared", [](const VideoPlayer& p) { return p.isPrepared(); }, nullptr)
        .property(
            "isPlaying", [](const VideoPlayer& p) { return p.isPlaying(); }, nullptr)
        .property(
            "frame", [](const VideoPlayer& p) { return p.frame(); }, nullptr)
        .property(
            "time", [](const VideoPlayer& p) { return p.time(); }, nullptr)
        .property(
            "error", [](const VideoPlayer& p) { return p.error(); }, nullptr)
        .method("Prepare", &VideoPlayer::prepare)
        .method("Play", &VideoPlayer::play)
        .method("Pause", &VideoPlayer::pause)
        .method("Stop", &VideoPlayer::stop);
  }

 private:
  void show(VideoFrame&& picture);
  void releasePicture();

  std::unique_ptr<VideoDecoder> decoder_;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  std::int64_t frame_ = -1;
  double time_ = 0;
  std::string error_;
  std::string playingUrl_;  // the address the decoder was started with
  int picture_ = -1;        // the dynamic image in the renderer's sprite library
  int nextToken_ = 1;
  std::vector<std::pair<int, PreparedHandler>> handlers_;
};

}  // namespace engine
