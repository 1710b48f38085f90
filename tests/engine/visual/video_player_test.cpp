// The video player component in a small headless world: the prepared
// notification, pictures in the RawImage at game time, pausing, a clip that
// cannot play, and the end of the player.
#include "engine/visual/video_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/frame_loop.h"
#include "engine/core/game_time.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/visual/register_visual.h"
#include "engine/visual/scene_drawer.h"
#include "engine/visual/visual_components.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/current_context.h"
#include "tests/support/test_clip.h"

namespace engine {
namespace {

using testing::TempDir;
using testing::TestClip;

// Puts a world, frame loop and renderer together by hand, with one player beside a RawImage on the
// same object. Frames run only when a test asks for them, so game time moves by exactly the
// seconds passed to frame().
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // write returns an empty string on success; other text stops the setup and appears in the
    // failure.
    ASSERT_EQ(clip_.write(file_), "");
    registerVisualTypes(registry_);
    registry_.add<VideoPlayer>();
    registry_.attach(world_);
    ASSERT_TRUE(renderer_.open({.resources = &resources_}));
    GameObject canvas = world_.create("Canvas");
    canvas.addComponent<Canvas>();
    screen_ = world_.create("Screen", canvas);
    screen_.setSize({320, 192});  // the clip at twice its size, centred
    raw_ = screen_.addComponent<RawImage>();
    // Starts disabled, so a test can tell that the player switched it on with its first picture,
    // or left it alone when the clip failed.
    raw_->setEnabled(false);
    player_ = screen_.addComponent<VideoPlayer>();
    player_->url = file_.string();
  }
  // Ends the components while the context and renderer still exist. Members are destroyed in
  // reverse order, so context_ and renderer_ go before world_, and a player left to the world's
  // destructor would end without them.
  void TearDown() override { world_.unloadSceneObjects(); }

  void frame(float seconds) { loop_.runFrame(seconds); }
  // Runs frames without game time until `done` holds (the decoder works on its
  // own thread).
  bool settle(const std::function<bool()>& done) {
    // The limit is real time, since game time stands still in this loop. A condition that already
    // holds returns true without running a frame.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // A frame of zero seconds lets the component take up what the decoder has finished without
      // moving the playback time.
      frame(0);
    }
    return true;
  }
  // The clip frame the screen shows, read from a picture of the whole frame.
  int shownOnScreen() {
    renderer_.submit(SceneDrawer::cameraView(nullptr), SceneDrawer::build(world_));
    RgbImage image = renderer_.capture();
    // The rectangle's coordinates index the captured picture directly, so one reference pixel has
    // to be one captured pixel. Centred in 720 x 1280, the 320 x 192 screen starts at (200, 544).
    Rect r = SceneDrawer::screenRect(screen_);
    int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto p = image.at(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
        // The capture has no alpha, so an opaque one is added to make the four bytes a pixel
        // handed to indexShown.
        rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
      }
    return clip_.indexShown(rgba, w, h);
  }
  // Counts lines that begin with "warning: " and contain the text anywhere after that; lines of
  // another level are passed over.
  int warningsAbout(const std::string& part) const {
    int n = 0;
    for (const auto& line : log_.lines())
      n += line.rfind("warning: ", 0) == 0 && line.find(part) != std::string::npos;
    return n;
  }

  // The order of these members matters: file_ is made from dir_, and scenes_, loop_ and context_
  // are built from members above them.
  TempDir dir_;
  TestClip clip_;
  std::filesystem::path file_ = dir_ / "bars.mp4";
  Log log_;
  Resources resources_;
  Registry registry_;
  World world_;
  GameTime time_;
  LocalClock clock_;
  SceneManager scenes_{world_, registry_, resources_};
  FrameLoop loop_{world_, time_, clock_, scenes_};
  Renderer renderer_;
  test_support::CurrentContext context_{log_,  resources_, world_,  registry_,
                                        time_, clock_,     scenes_, renderer_};
  GameObject screen_;
  RawImage* raw_ = nullptr;
  VideoPlayer* player_ = nullptr;
};

TEST_F(VideoPlayerTest, ThePreparedNotificationRunsOnTheMainThreadWithTheFirstPictureShowing) {
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  bool pictureAtNotice = false;
  player_->addPrepareCompleted([&](VideoPlayer* vp) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_EQ(vp, player_);
    // Read inside the handler, because a picture that arrived just after the notice would look the
    // same once settle returns.
    pictureAtNotice = raw_->enabled() && raw_->texture.valid();
    ++calls;
  });
  player_->prepare();
  // prepare returns before the clip is ready; the frames run by settle complete it.
  EXPECT_FALSE(player_->isPrepared());
  ASSERT_TRUE(settle([&] { return calls > 0; })) << player_->error();
  EXPECT_TRUE(pictureAtNotice);
  EXPECT_TRUE(player_->isPrepared());
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->frame(), 0);
  EXPECT_EQ(shownOnScreen(), 0);
  // Prepared, not playing: the picture holds however long the game runs.
  for (int i = 0; i < 10; ++i) frame(0.1f);
  // The ten frames above add a second of game time, enough for ten pictures if the clip were
  // playing.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(player_->frame(), 0);
}

TEST_F(VideoPlayerTest, PicturesFollowGameTimeThroughLoopsAndHoldWhilePaused) {
  player_->play();
  ASSERT_TRUE(settle([&] { return player_->isPrepared(); })) << player_->error();
  // 1.25 s of game time: the picture due is frame 12 (due at 1.2 s).
  for (int i = 0; i < 25; ++i) frame(0.05f);
  // 0.05f is not exactly 0.05, so the expected value is built from the same float. Adding it up in
  // double loses nothing here; a sum kept in float could drift from it.
  EXPECT_DOUBLE_EQ(player_->time(), 25 * double(0.05f));
  // The decoder may lag behind the clock, so the test waits for the picture. Waiting adds no game
  // time, so frame 12 stays the one due.
  ASSERT_TRUE(settle([&] { return player_->frame() == 12; })) << player_->frame();
  EXPECT_EQ(shownOnScreen(), 12);

  player_->pause();
  for (int i = 0; i < 10; ++i) frame(0.1f);
  frame(0);
  EXPECT_EQ(player_->frame(), 12);
  EXPECT_EQ(shownOnScreen(), 12);

  // On again for 1 s: 2.25 s of playback, the third frame of the second pass.
  player_->play();
  for (int i = 0; i < 10; ++i) frame(0.1f);
  // frame() keeps counting across passes while the picture starts over: the clip has 20 pictures,
  // so frame 22 shows picture 22 - 20 = 2.
  ASSERT_TRUE(settle([&] { return player_->frame() == 22; })) << player_->frame();
  EXPECT_EQ(shownOnScreen(), 2);
}

TEST_F(VideoPlayerTest, ARemovedHandlerIsNotCalledAndAHandlerMayRemoveItself) {
  int kept = 0, removed = 0, once = 0;
  player_->addPrepareCompleted([&](VideoPlayer*) { ++kept; });
  int gone = player_->addPrepareCompleted([&](VideoPlayer*) { ++removed; });
  // Declared before the handler is added, because the lambda captures it by reference and reads it
  // only when called, after the assignment has stored the handler's number.
  int self = 0;
  self = player_->addPrepareCompleted([&](VideoPlayer* vp) {
    ++once;
    // The handler takes itself off while the notification is being delivered, so the delivery has
    // to cope with its handlers changing under it.
    vp->removePrepareCompleted(self);
    vp->play();
  });
  player_->removePrepareCompleted(gone);
  player_->prepare();
  ASSERT_TRUE(settle([&] { return player_->isPrepared(); }));
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(once, 1);
  EXPECT_TRUE(player_->isPlaying());
  // Preparing the same clip again is nothing new.
  player_->prepare();
  frame(0.1f);
  EXPECT_EQ(kept, 1);
}

TEST_F(VideoPlayerTest, AClipThatCannotPlayIsLoggedOnceAndLeavesTheRawImageAsItWas) {
  player_->url = (dir_ / "missing.mp4").string();
  bool notified = false;
  player_->addPrepareCompleted([&](VideoPlayer*) { notified = true; });
  player_->play();
  ASSERT_TRUE(settle([&] { return !player_->error().empty(); }));
  // Five further frames give a player that retries or reports each frame the chance to log again.
  for (int i = 0; i < 5; ++i) frame(0.1f);
  EXPECT_EQ(warningsAbout("missing.mp4"), 1) << "the reason, once";
  // One line can satisfy both counts, as each looks for its own part of the text.
  EXPECT_EQ(warningsAbout("Canvas/Screen"), 1) << "with the object it played on";
  EXPECT_FALSE(notified);
  EXPECT_FALSE(player_->isPrepared());
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_FALSE(raw_->enabled());
  EXPECT_FALSE(raw_->texture.valid());
  // -1 stands for no picture at all, as 0 is already the first one.
  EXPECT_EQ(player_->frame(), -1);
}

TEST_F(VideoPlayerTest, DestroyingThePlayerEndsItsWorkerAndFreesItsPicture) {
  player_->play();
  ASSERT_TRUE(settle([&] { return player_->isPrepared(); }));
  // Copied out now, because raw_ points at a component that is gone after the destruction below.
  int image = raw_->texture.image;
  ASSERT_GE(image, 0);
  screen_.destroy();
  frame(0.1f);
  // The entry keeps its place in the library, so its number can still be looked up; only the
  // pixels are given up and the entry is marked released.
  ASSERT_NE(renderer_.sprites().image(image), nullptr);
  EXPECT_TRUE(renderer_.sprites().image(image)->released);
  EXPECT_TRUE(renderer_.sprites().image(image)->rgba.empty());
}

TEST_F(VideoPlayerTest, ScenesAndTheDriverReachItThroughItsRegisteredNames) {
  const MethodInfo* play = registry_.method("VideoPlayer", "Play");
  const FieldInfo* url = registry_.field("VideoPlayer", "url");
  const FieldInfo* prepared = registry_.field("VideoPlayer", "isPrepared");
  ASSERT_TRUE(play && url && prepared);
  // Emptied first, so the clip can only play if the registered setter really stores the address.
  player_->url.clear();
  EXPECT_EQ(url->set(*player_, Json(file_.string())), "");
  play->call(*player_, Json::array());
  ASSERT_TRUE(settle([&] { return prepared->get(*player_) == Json(true); }));
  EXPECT_EQ(registry_.field("VideoPlayer", "isPlaying")->get(*player_), Json(true));
  // set answers with an error text, and the empty string means success, as with url above.
  EXPECT_NE(prepared->set(*player_, Json(false)), "") << "read-only";
}

}  // namespace
}  // namespace engine
