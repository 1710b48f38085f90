// The advertisement overlay: drawn above everything, taking the pointer while it is up, with a
// close button that a rewarded advertisement hides until its countdown has run.
#include "engine/runtime/ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/visual/scene_drawer.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A scene with a button filling the screen and a strip at the bottom, both noting their taps,
// under an overlay of an advertising service.
struct AdScene : InputScene {
  AdService ads;
  // Holds on to ads, so it is declared after it: built later and destroyed earlier.
  AdOverlay overlay{world_, ads};
  std::vector<std::string> answers;

  AdScene() {
    probe(ui("Play", {360, 640}, {720, 1280}));
    // Centred at y = 1240 and 80 high, it spans 1200 to 1280. It is made after Play, which it
    // overlaps, and takes the taps there.
    probe(ui("Bottom", {360, 1240}, {720, 80}));
    ads.setRequestConfiguration({true, "G"});
  }
  AdHandle loaded(AdFormat format, const std::string& unit = "unit/test") {
    AdHandle ad = ads.load(format, unit, {});
    ads.onClosed(ad, [this](AdHandle) { answers.push_back("closed"); });
    // 1.1 s is 33 frames, enough for the load to finish, so that show() accepts the returned
    // handle.
    run(1.1f);
    return ad;
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // run(5) is 150 frames and run(0) is none. The service advances before the overlay syncs, so
    // the overlay shows the state of the same frame.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      ads.update(kFrame);
      overlay.sync();
    }
  }
  // The scene's journal of what a tap there reached, emptied.
  std::string tapped(Vec2 at) {
    // Emptied first, so that the answer holds this tap alone; "" then means that neither button
    // heard it.
    journal_.clear();
    tap(at);
    return journal();
  }
  GameObject part(const std::string& path) { return world_.findPath(path); }
  std::string text(const std::string& path) {
    GameObject g = part(path);
    auto* t = g.getComponent<Text>();
    // An object without a Text reads the same as one that is inactive or has an inactive parent.
    return t && g.activeInHierarchy() ? t->text : "(hidden)";
  }
  // Worked out from the button's present place, so tests need no fixed coordinates to close an
  // advertisement.
  Vec2 closePoint() { return input_.screenPointOf(part(AdOverlay::kClosePath)); }
};

TEST(AdOverlayTest, FullScreenAdvertisementTakesEveryTapUntilClosed) {
  struct Case {
    AdFormat format;
    const char* title;
    float wait;  // before the close button works
  } cases[] = {
      {AdFormat::Interstitial, "Interstitial", 0},
      {AdFormat::AppOpen, "App open", 0},
      {AdFormat::Rewarded, "Rewarded", 5},
  };
  for (const Case& c : cases) {
    AdScene s;
    AdHandle ad = s.loaded(c.format, "unit/42");
    ASSERT_TRUE(s.ads.show(ad)) << c.title;
    // No frame runs between show() and these reads, so the overlay has to fill in its texts during
    // show() itself.
    EXPECT_EQ(s.text("AdOverlay/AdFullScreen/AdPanel/AdTitle"), "Test advertisement");
    EXPECT_EQ(s.text("AdOverlay/AdFullScreen/AdPanel/AdFormat"), c.title);
    EXPECT_EQ(s.text("AdOverlay/AdFullScreen/AdPanel/AdUnit"), "unit/42");
    EXPECT_EQ(s.text("AdOverlay/AdFullScreen/AdPanel/AdRating"), "Rated G \xC2\xB7 for children");
    // The middle lies on Play, (5, 5) is in a corner well outside the panel's centre, and the last
    // point lies on Bottom; together they show that the whole screen is covered.
    for (Vec2 at : {Vec2{360, 640}, Vec2{5, 5}, Vec2{360, 1240}})
      EXPECT_EQ(s.tapped(at), "") << c.title << " let a tap at " << at.x << "," << at.y
                                  << " through";
    // For the formats with wait 0 this runs no frames, so their close button has to work straight
    // away.
    s.run(c.wait);
    EXPECT_EQ(s.text("AdOverlay/AdFullScreen/AdClose/AdCloseLabel"), "\xC3\x97") << c.title;
    s.tapped(s.closePoint());
    // The close takes effect with the tap, before another frame runs. The "closed" answer is read
    // one frame later and must have come exactly once.
    EXPECT_FALSE(s.ads.fullScreen()) << c.title;
    EXPECT_FALSE(s.part("AdOverlay/AdFullScreen").activeInHierarchy())
        << c.title << ": still up after its close";
    s.run(kFrame);
    EXPECT_EQ(s.answers, std::vector<std::string>{"closed"}) << c.title;
    EXPECT_EQ(s.tapped({360, 640}), "Play down, Play up, Play click") << c.title;
  }
}

TEST(AdOverlayTest, RewardedOffersNoCloseUntilItsCountdownHasRun) {
  AdScene s;
  AdHandle ad = s.loaded(AdFormat::Rewarded);
  bool earned = false;
  s.ads.show(ad, [&](AdHandle, const AdReward&) { earned = true; });
  const std::string countdown = "AdOverlay/AdFullScreen/AdCountdown";
  EXPECT_EQ(s.text(countdown), "Reward in 5 s");
  EXPECT_FALSE(s.part(AdOverlay::kClosePath).activeSelf());
  // 60 frames are 2 s, so the countdown reads 5 - 2 = 3.
  s.run(2);
  EXPECT_EQ(s.text(countdown), "Reward in 3 s");
  // Where the close button will be, a tap now closes nothing.
  s.tapped({676, 60});
  s.run(kFrame);
  EXPECT_TRUE(s.ads.fullScreen());
  // With the 60 frames and the single one before it this makes 60 + 1 + 90 = 151 frames, one past
  // the 150 that make up 5 s, so rounding cannot leave the countdown unfinished.
  s.run(3);
  EXPECT_EQ(s.text(countdown), "(hidden)");
  ASSERT_TRUE(s.part(AdOverlay::kClosePath).activeSelf());
  s.tapped(s.closePoint());
  s.run(kFrame);
  EXPECT_TRUE(earned);
  EXPECT_FALSE(s.ads.fullScreen());
}

TEST(AdOverlayTest, BannerBlocksOnlyItsStripAtTheBottom) {
  AdScene s;
  AdHandle banner = s.loaded(AdFormat::Banner, "unit/banner");
  ASSERT_TRUE(s.ads.show(banner));
  Rect strip = SceneDrawer::screenRect(s.part("AdOverlay/AdBanner"));
  // The strip runs from y = 1168 to 1280 and so covers Bottom, which starts at 1200, while the
  // middle of the screen stays free for Play.
  EXPECT_EQ(strip, (Rect{0, 1280 - 112, 720, 112}));
  EXPECT_EQ(s.tapped({360, 1240}), "");
  EXPECT_EQ(s.tapped({360, 640}), "Play down, Play up, Play click");
  EXPECT_FALSE(s.part("AdOverlay/AdFullScreen").activeSelf());
  s.ads.hide(banner);
  // The lookup finds no overlay directly after hide(), with no frame in between.
  EXPECT_FALSE(s.part("AdOverlay")) << "an overlay with nothing to show stays out of the way";
  EXPECT_EQ(s.tapped({360, 1240}), "Bottom down, Bottom up, Bottom click");
}

TEST(AdOverlayTest, StaysAboveObjectsThatSurviveSceneLoadsLater) {
  AdScene s;
  s.ads.show(s.loaded(AdFormat::Interstitial));
  // A canvas kept across scene loads, made after the advertisement went up.
  GameObject later = s.world_.create("LaterCanvas");
  later.addComponent<Canvas>();
  later.dontDestroyOnLoad();
  // The new button fills the screen and is newer than the overlay, so it would win the tap if age
  // alone decided.
  s.probe(s.uiIn("LaterButton", later, {0, 0, 0}, {720, 1280}));
  // One sync after the new canvas appears is all the overlay gets to come out on top again.
  s.run(kFrame);
  EXPECT_EQ(s.tapped({360, 640}), "");
  DrawList list = SceneDrawer::build(s.world_);
  ASSERT_FALSE(list.ui().empty());
  const DrawList::UiItem& last = list.ui().back();
  // index points into texts() only when the item is a text, so this has to stop the test before
  // the lookup below.
  ASSERT_TRUE(last.isText);
  EXPECT_EQ(list.texts()[last.index].text, "\xC3\x97") << "the close button is drawn last";
}

}  // namespace
}  // namespace engine::testing
