/*
 * Drives a decoder from the object's frame updates and passes each due picture to the renderer as
 * a dynamic image. prepare starts the decoder; Update polls it, shows the picture at time 0 once
 * it is ready, runs the handlers and from then on advances the playback time while playing.
 * `preparing_` and `prepared_` are never both set, and with both clear Update does nothing.
 */
#include "engine/visual/video_player.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/video_decoder.h"
#include "engine/render/renderer.h"
#include "engine/visual/visual_components.h"

namespace engine {

// Defined here because the unique_ptr member needs the complete decoder type, which the header
// only declares.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;  // the decoder's worker ends with it

void VideoPlayer::Start() {
  if (playOnAwake && !url.empty()) play();
}

void VideoPlayer::OnDestroy() {
  if (decoder_) decoder_->stop();
  releasePicture();
}

void VideoPlayer::prepare() {
  if (preparing_ || (prepared_ && playingUrl_ == url)) return;
  if (!decoder_) decoder_ = std::make_unique<VideoDecoder>();
  error_.clear();
  prepared_ = false;
  preparing_ = true;
  time_ = 0;
  playingUrl_ = url;
  VideoDecoder::Options options;
  options.url = url;
  options.loop = isLooping;
  decoder_->start(std::move(options));
}

void VideoPlayer::play() {
  // A player already prepared goes on with its present clip, even if `url` has changed; calling
  // prepare, or stop first, takes up the new address.
  if (!prepared_) prepare();
  // Set while the clip is still opening too, so playback begins by itself once it is ready.
  playing_ = preparing_ || prepared_;
}

void VideoPlayer::pause() { playing_ = false; }

void VideoPlayer::stop() {
  if (decoder_) decoder_->stop();
  preparing_ = prepared_ = playing_ = false;
  time_ = 0;
}

int VideoPlayer::addPrepareCompleted(PreparedHandler handler) {
  int token = nextToken_++;
  handlers_.emplace_back(token, std::move(handler));
  return token;
}

void VideoPlayer::removePrepareCompleted(int token) {
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void VideoPlayer::Update() {
  if (!decoder_ || (!preparing_ && !prepared_)) return;
  switch (decoder_->status()) {
    case VideoDecoder::Status::Failed:
      error_ = decoder_->error();
      log().warning("video " + playingUrl_ + " on " + gameObject().path() + ": " + error_);
      decoder_->stop();
      // With the flags clear the next Update returns early, so the failure is logged once; a later
      // play tries again.
      preparing_ = prepared_ = playing_ = false;
      return;
    case VideoDecoder::Status::Ready:
      break;
    default:
      return;  // still opening
  }
  if (!prepared_) {
    preparing_ = false;
    prepared_ = true;
    time_ = 0;
    if (auto picture = decoder_->frameAt(0)) show(std::move(*picture));
    // A handler may add or remove handlers (its own included) or destroy this object.
    std::vector<std::pair<int, PreparedHandler>> handlers = handlers_;
    // The copied list keeps the loop valid, and the reference tells whether an earlier handler
    // destroyed the player. A handler removed during this round still runs in it.
    Ref<VideoPlayer> self(this);
    for (auto& [token, handler] : handlers) {
      if (!self) return;
      if (handler) handler(this);
    }
    return;
  }
  if (!playing_) return;
  time_ += deltaTime();
  if (auto picture = decoder_->frameAt(time_)) show(std::move(*picture));
}

void VideoPlayer::show(VideoFrame&& picture) {
  frame_ = static_cast<std::int64_t>(picture.index);
  RawImage* target = gameObject().getComponent<RawImage>();
  Renderer* renderer = services().renderer;
  if (!target || !renderer) return;  // counted, not shown
  SpriteLibrary& library = renderer->sprites();
  if (picture_ < 0) picture_ = library.createDynamic("video:" + playingUrl_);
  Sprite sprite =
      library.updateDynamic(picture_, picture.width, picture.height, std::move(picture.rgba));
  if (!sprite) return;
  target->texture = sprite;
  target->setEnabled(true);
}

void VideoPlayer::releasePicture() {
  if (picture_ < 0) return;
  if (Renderer* renderer = services().renderer) renderer->sprites().releaseDynamic(picture_);
  RawImage* target = gameObject().getComponent<RawImage>();
  // The texture is cleared only if it is still this player's image, as other code may have set
  // another one.
  if (target && target->texture.image == picture_) target->texture = Sprite{};
  picture_ = -1;
}

}  // namespace engine
