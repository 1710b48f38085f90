// Banners made from the shipped template in a headless engine whose settings
// point the banner host and its mirror at a loopback server: one download a
// run, the pick rule, waiting for the list, the clip and the tap.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/registry.h"
#include "engine/platform/app_info.h"
#include "engine/platform/platform.h"
#include "engine/runtime/engine_host.h"
#include "engine/visual/video_player.h"
#include "engine/visual/visual_components.h"
#include "game/services/VorlBannerControl.h"
#include "game/services/register_services.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_clip.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using test_support::LoopbackServer;

// Drives real banner objects through engine frames and checks what they show, play and open. The
// fixture prepares a clip, a server and a private assets folder; a test then calls startRun, which
// clears the run-wide state, sets the text the server hands out and starts an engine with a
// canvas. The text travels from list_ through the server into the shared bnList, and a banner
// takes its pick from there as bnt. Downloads and decoding run beside the frames, so tests turn
// frames through settle() until a result shows. startRun has to come before banner(), which needs
// the engine and the canvas.
const fs::path kShipped = fs::path(MARROWFEN_SOURCE_DIR) / "assets";
const fs::path kGenerated = fs::path(MARROWFEN_BINARY_DIR) / "generated";
constexpr const char* kListPath = "/host/VorlBanner/banner.xml";

// The title doubles as the id in the link, so an opened address tells which record was picked. The
// default package differs from the game's own, which keeps the record from being dropped as
// self-promotion.
std::string record(const std::string& title, const std::string& image,
                   const std::string& type = "android", const std::string& pkg = "com.maker.x") {
  return "<banner><type>" + type + "</type><bntype>movie</bntype><title>" + title +
         "</title><image>" + image + "</image><link>https://store.example/details?id=" + title +
         "</link><pkgname>" + pkg + "</pkgname></banner>";
}

class VorlBannerControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // write() reports a problem as text, so an empty text means the clip was written.
    ASSERT_EQ(clip_.write(dir_ / "bars.mp4"), "");
    clipBytes_ = engine::testing::readFile(dir_ / "bars.mp4");
    // The handler reads list_ when a request arrives, not when the server is made, so one server
    // can serve a different list in a later run of the same test.
    server_ = std::make_unique<LoopbackServer>(
        [this](const LoopbackServer::Request& r) -> std::optional<std::string> {
          if (r.path() == kListPath) return LoopbackServer::ok(list_);
          if (r.path() == "/host/VorlBanner/clips/bars.mp4") return LoopbackServer::ok(clipBytes_);
          // Mirror paths land here too, so a list in these tests can come from the host alone.
          return LoopbackServer::ok("", 404);
        });
    // The shipped template and settings, with the banner hosts on loopback.
    fs::create_directories(dir_ / "assets/Prefab");
    fs::copy_file(kShipped / "Prefab/VorlBanner.json", dir_ / "assets/Prefab/VorlBanner.json");
    // Starting from the shipped settings keeps the other keys at their shipped values; the three
    // banner keys below are replaced.
    engine::Json settings =
        engine::Json::parse(engine::testing::readFile(kShipped / "settings.json"));
    settings["bannerHost"] = server_->url("/host/");
    settings["bannerMirrorHost"] = server_->url("/mirror/");
    settings["bannerMirrorFolder"] = "marrowfen/";
    engine::testing::writeFile(dir_ / "assets/settings.json", settings.dump());
  }
  void TearDown() override {
    // The engine goes before the statics: a download belongs to its run, and one still at work
    // could otherwise append to the list after it was cleared.
    host_.reset();
    VorlBannerControl::ResetStatics();
  }

  // A new run (the run-wide list starts empty) serving `list` as the host's
  // banner list.
  void startRun(std::string list, uint64_t seed = 1) {
    // Same order as in TearDown. It also lets a test call startRun repeatedly, with the old engine
    // gone before list_ is replaced under the server's handler.
    host_.reset();
    VorlBannerControl::ResetStatics();
    list_ = std::move(list);
    engine::HostOptions options;
    options.assetsDir = dir_ / "assets";
    // The generated folder is passed on only when the build has made one; otherwise the option
    // keeps its default.
    if (fs::is_directory(kGenerated)) options.generatedDir = kGenerated;
    options.dataDir = dir_ / "data";
    options.language = "English";
    options.seed = seed;
    options.silentAudio = true;
    // The tap tests read opened addresses back through urlOpener().opened().
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = [](engine::Registry& r) {
      r.add<engine::VideoPlayer>();
      registerServicesTypes(r);
    };
    std::string error;
    host_ = engine::EngineHost::start(options, &error);
    ASSERT_TRUE(host_) << error;
    canvas_ = host_->world().create("Canvas");
    canvas_.addComponent<engine::Canvas>();
  }
  VorlBannerControl* banner() {
    GameObject g = host_->templates().instantiate("Prefab/VorlBanner", canvas_);
    // EXPECT instead of ASSERT, because gtest's ASSERT needs a function returning void. A failed
    // instantiation is reported here and gives null.
    EXPECT_TRUE(g);
    return g ? g.getComponent<VorlBannerControl>() : nullptr;
  }
  // Runs frames until `done` holds; the download and the decoder work on their
  // own threads.
  bool settle(const std::function<bool()>& done, float step = 0) {
    // The limit is real time on a steady clock, since the awaited work does not depend on frame
    // count. The condition is tested before the first frame, so one that already holds runs no
    // frame and returns true.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      // The short sleep leaves the worker threads time to get on; without it the loop would spin
      // through frames while nothing new arrives.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      host_->runFrame(step);
    }
    return true;
  }
  // Null when the banner's title part is unset, so a settle() condition can call this and
  // playerOf() before the parts are bound.
  static engine::Text* titleOf(VorlBannerControl* b) {
    return b->title ? b->title.getComponent<engine::Text>() : nullptr;
  }
  static engine::VideoPlayer* playerOf(VorlBannerControl* b) {
    return b->video ? b->video.getComponent<engine::VideoPlayer>() : nullptr;
  }
  // Clip requests reach the same server, so the path is compared and each match adds 1.
  size_t listRequests() const {
    size_t n = 0;
    for (const auto& r : server_->requests()) n += r.path() == kListPath;
    return n;
  }
  // Reads the log from its first line, but startRun makes a new engine, so the warnings of an
  // earlier run are not counted. A line must begin with the warning prefix and hold the given part
  // anywhere.
  int warningsAbout(const std::string& part) {
    int n = 0;
    for (const auto& line : host_->log().linesSince(0))
      n += line.rfind("warning: ", 0) == 0 && line.find(part) != std::string::npos;
    return n;
  }

  // Members are destroyed in reverse order, so the engine would go before the server it talks to,
  // and the folder holding its files goes last.
  engine::testing::TempDir dir_;
  engine::testing::TestClip clip_;
  std::string clipBytes_;
  std::string list_;
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<engine::EngineHost> host_;
  GameObject canvas_;
};

// Both banners are made before a frame runs, so both are there when the download starts. With
// three records the pick is Moth or Ant, which is why the checks compare with bnt and not with a
// fixed title.
TEST_F(VorlBannerControlTest, TheListIsDownloadedOnceARunHoweverManyBannersStart) {
  startRun(record("Moth", "{localhost}clips/bars.mp4") + record("Ant", "{localhost}ant.mp4") +
           record("Bee", "{localhost}bee.mp4"));
  VorlBannerControl* first = banner();
  VorlBannerControl* second = banner();
  ASSERT_TRUE(first && second);
  // Two flags with similar names: the static firs belongs to the run and is still false after
  // instantiating, while first belongs to one banner and turns false once it has picked.
  EXPECT_FALSE(VorlBannerControl::firs);
  ASSERT_TRUE(settle([&] { return !first->first && !second->first; }));
  EXPECT_TRUE(VorlBannerControl::firs);
  EXPECT_EQ(listRequests(), 1u);
  // The last record is listed like the others, although the pick leaves it out.
  EXPECT_EQ(VorlBannerControl::bnList.count(), 3u);
  for (VorlBannerControl* b : {first, second}) {
    SCOPED_TRACE(b->gameObject().path());
    EXPECT_EQ(b->pkgname, "com.marrowfen.game");
    // Each banner finds the parts of its own template copy.
    EXPECT_EQ(b->video.parent().parent(), b->gameObject());
    EXPECT_EQ(b->title.parent(), b->gameObject());
    ASSERT_TRUE(b->bnt);
    ASSERT_TRUE(titleOf(b) && playerOf(b));
    EXPECT_EQ(titleOf(b)->text, b->bnt->at("title"));
    EXPECT_EQ(playerOf(b)->url, b->bnt->at("image"));
    // The prefix shows that {localhost} was replaced by the base of the host, the source that
    // answered.
    EXPECT_EQ(b->bnt->at("image").rfind(server_->url("/host/VorlBanner/"), 0), 0u);
  }
  // A banner of a later scene of the same run reads the same list.
  VorlBannerControl* later = banner();
  ASSERT_TRUE(settle([&] { return !later->first; }));
  EXPECT_EQ(listRequests(), 1u);
}

TEST_F(VorlBannerControlTest, ABannerPicksFromAllButTheLastEntry) {
  struct Case {
    int entries;
    std::set<std::string> shown;  // over many banners
  };
  const Case cases[] = {{1, {"T0"}}, {2, {"T0"}}, {3, {"T0", "T1"}}, {5, {"T0", "T1", "T2", "T3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries");
    std::string list;
    for (int i = 0; i < c.entries; ++i) list += record("T" + std::to_string(i), "none.mp4");
    // A new run for each case, as the shared list would otherwise still hold the entries of the
    // case before. It also ends the old engine, so the banner pointers are collected anew below.
    startRun(list, 7);
    std::vector<VorlBannerControl*> banners;
    for (int i = 0; i < 40; ++i) banners.push_back(banner());
    ASSERT_TRUE(settle([&] {
      for (auto* b : banners)
        if (b->first) return false;
      return true;
    }));
    std::set<std::string> shown;
    for (auto* b : banners) shown.insert(b->bnt->at("title"));
    EXPECT_EQ(shown, c.shown);
  }
}

// The server holds its answer back for 200 ms, so the three frames that follow at once run while
// the list is still empty.
TEST_F(VorlBannerControlTest, ABannerWaitingForTheListPicksOnTheFirstFrameAfterItArrives) {
  startRun(record("Moth", "{localhost}clips/bars.mp4"));
  server_->setDelay(std::chrono::milliseconds(200));
  VorlBannerControl* b = banner();
  host_->runFrames(3);
  EXPECT_TRUE(b->first);
  EXPECT_FALSE(b->bnt);
  EXPECT_EQ(titleOf(b)->text, "");
  for (;;) {
    // The count is read before the frame. If the list was there by then, this frame has to make
    // the pick; if it arrives during the frame, the loop goes round once more, so the checks below
    // do not depend on that timing.
    bool listed = VorlBannerControl::bnList.count() > 0;
    host_->runFrame();
    if (listed) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(b->first);
  ASSERT_TRUE(b->bnt);
  EXPECT_EQ(titleOf(b)->text, "Moth");
}

// Of two records the last is left out, so Moth is certain to be picked and x.mp4 is not needed.
TEST_F(VorlBannerControlTest, TheChosenClipPlaysOnceItIsPrepared) {
  startRun(record("Moth", "{localhost}clips/bars.mp4") + record("Ant", "x.mp4"));
  VorlBannerControl* b = banner();
  engine::VideoPlayer* player = nullptr;
  // The player is looked up again at each check and kept outside the lambda, so a timeout can
  // print its error.
  ASSERT_TRUE(settle([&] {
    player = playerOf(b);
    return player && player->isPlaying();
  })) << (player ? player->error() : "no player");
  auto* picture = b->video.getComponent<engine::RawImage>();
  EXPECT_TRUE(picture->enabled());
  EXPECT_TRUE(picture->texture.valid());
  // Playing: the pictures move on with game time.
  ASSERT_TRUE(settle([&] { return player->frame() >= 5; }, 0.1f));
}

// The server answers this clip with 404, so the player ends with an error while the title, which
// comes from the list, stays.
TEST_F(VorlBannerControlTest, AClipThatCannotPlayLeavesTheTitleShowing) {
  startRun(record("Moth", "{localhost}clips/missing.mp4") + record("Ant", "x.mp4"));
  VorlBannerControl* b = banner();
  ASSERT_TRUE(settle([&] { return playerOf(b) && !playerOf(b)->error().empty(); }));
  // Further frames would bring out a warning that repeats per frame; the count below must stay at
  // 1.
  host_->runFrames(3);
  EXPECT_EQ(titleOf(b)->text, "Moth");
  EXPECT_FALSE(playerOf(b)->isPlaying());
  EXPECT_FALSE(b->video.getComponent<engine::RawImage>()->enabled());
  EXPECT_EQ(warningsAbout("clips/missing.mp4"), 1);
}

// Both records are dropped while the list is read, so the download succeeds with nothing to show
// and the banner stays in its waiting state.
TEST_F(VorlBannerControlTest, AListOfOnlyIosAndSelfRecordsGivesNoBanner) {
  startRun(record("Moth", "a.mp4", "ios") + record("Us", "b.mp4", "android", "com.marrowfen.game"));
  VorlBannerControl* b = banner();
  // An empty list leaves no mark to wait for, so the test waits for the request and then gives the
  // banner ten frames in which it could wrongly pick.
  ASSERT_TRUE(settle([&] { return listRequests() == 1; }));
  host_->runFrames(10);
  EXPECT_TRUE(b->first);
  EXPECT_FALSE(b->bnt);
  EXPECT_EQ(titleOf(b)->text, "");
  EXPECT_EQ(playerOf(b)->url, "");
  // A tap without a picked record must open nothing.
  b->OnClick();
  EXPECT_TRUE(host_->platform().app().urlOpener().opened().empty());
}

TEST_F(VorlBannerControlTest, TappingTheBannerOpensItsLinkWithTheSystem) {
  startRun(record("Moth", "none.mp4") + record("Ant", "none.mp4"));
  VorlBannerControl* b = banner();
  ASSERT_TRUE(settle([&] { return !b->first; }));
  auto* button = b->gameObject().getComponent<engine::Button>();
  ASSERT_TRUE(button);
  // The first tap goes through the template's Button, which checks its wiring to the banner; the
  // second one below calls OnClick directly.
  button->OnPointerClick({});
  EXPECT_EQ(host_->platform().app().urlOpener().opened(),
            std::vector<std::string>{"https://store.example/details?id=Moth"});

  // A link that is not an address the system may open is refused, never run.
  b->bnt->at("link") = "javascript:alert(1)";
  b->OnClick();
  // The one address is still that of the first tap.
  EXPECT_EQ(host_->platform().app().urlOpener().opened().size(), 1u);
  EXPECT_EQ(warningsAbout("open address refused"), 1);
}

}  // namespace
