/*
 * Drives the advertisement service by hand, frame by frame, and compares the answers it delivers
 * with the expected ones. A load, a show, a close or a destroy changes the service's state, but
 * load, reward and closed answers reach their callbacks only from a later update, so tests run
 * some frames before reading them. The Ads helper owns the service, records those answers in order
 * and turns seconds into frames. Later tests cover the banner, initialisation and reading the
 * behaviour from settings.
 */
#include "engine/platform/ad_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

using testing::LogCapture;

constexpr double kFrame = 1.0 / 30.0;

// A service with a record of every answer it delivered, as "what id[: detail]".
struct Ads {
  // Declared ahead of the service, so it exists before the service is built and outlives it.
  LogCapture capture;
  AdService service;
  std::vector<std::string> events;
  int updates = 0;

  explicit Ads(AdBehaviour behaviour = {}) : service(behaviour) {}

  AdService::LoadCallback recordLoad() {
    // The callback keeps a pointer to this object, so an Ads must not be copied or moved while its
    // service can still answer. An empty error text means the load succeeded.
    return [this](AdHandle ad, const std::string& error) {
      events.push_back((error.empty() ? "loaded " : "failed ") + std::to_string(ad.id) +
                       (error.empty() ? "" : ": " + error));
    };
  }
  AdService::RewardCallback recordReward() {
    return [this](AdHandle ad, const AdReward& r) {
      events.push_back("reward " + std::to_string(ad.id) + ": " + std::to_string(r.amount) + " " +
                       r.type);
    };
  }
  AdHandle load(AdFormat format, const std::string& unit = "unit/1") {
    AdHandle ad = service.load(format, unit, recordLoad());
    // Registering after the load is early enough, because nothing is answered inside the load call
    // itself.
    service.onClosed(ad,
                     [this](AdHandle a) { events.push_back("closed " + std::to_string(a.id)); });
    return ad;
  }
  // Frames of the headless clock, with float frame times as the frame loop passes them.
  void run(double seconds) {
    // Rounds to the nearest whole frame, so that a division landing just under a whole number does
    // not lose one: 4.9 seconds are 147 frames and 5 seconds are 150.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i, ++updates) service.update(static_cast<float>(kFrame));
  }
  AdHandle loaded(AdFormat format) {
    AdHandle ad = load(format);
    // One frame more than the delay, so that rounding in the summed float frame times cannot leave
    // the load unfinished. With the default of 1 second that makes 31 frames.
    run(service.behaviour().loadSeconds + kFrame);
    EXPECT_TRUE(service.canShow(ad)) << capture.all();
    // Drops the "loaded" record, so a test that starts here sees only what happens afterwards.
    events.clear();
    return ad;
  }
};

TEST(AdServiceTest, LoadAnswersAfterItsDelayAndOnlyFromUpdate) {
  for (double delay : {0.0, 1.0, 2.5}) {
    AdBehaviour b;
    b.loadSeconds = delay;
    Ads ads(b);
    AdHandle ad = ads.load(AdFormat::Interstitial);
    EXPECT_TRUE(ads.events.empty()) << "answered inside load, delay " << delay;
    EXPECT_EQ(ads.service.state(ad), AdService::State::Loading);
    // Every frame until the delay has passed: nothing yet; the frame that reaches it: loaded.
    int frames = std::max(1, static_cast<int>(delay * 30 + 0.5));
    // A delay of 2.5 is due on update 75, so 74 updates must stay silent. A delay of 0 makes
    // frames 1, which skips this loop and still leaves the answer to the first update.
    for (int i = 1; i < frames; ++i) {
      ads.service.update(static_cast<float>(kFrame));
      ASSERT_TRUE(ads.events.empty()) << "delay " << delay << ", frame " << i;
      EXPECT_FALSE(ads.service.canShow(ad));
    }
    ads.service.update(static_cast<float>(kFrame));
    EXPECT_EQ(ads.events, std::vector<std::string>{"loaded " + std::to_string(ad.id)})
        << "delay " << delay;
    EXPECT_TRUE(ads.service.canShow(ad));
  }
}

TEST(AdServiceTest, LoadsFailWithoutFillOrUnit) {
  struct Case {
    const char* name;
    bool fill;
    std::string unit;
    std::string error;
  } cases[] = {
      {"fill off", false, "unit/1", "No fill."},
      {"no unit", true, "", "Invalid ad unit id."},
  };
  for (const Case& c : cases) {
    AdBehaviour b;
    b.fill = c.fill;
    Ads ads(b);
    AdHandle ad = ads.load(AdFormat::Rewarded, c.unit);
    // Well past the default delay of 1 second. The comparison with a one-entry list also shows
    // that a failure is reported just once.
    ads.run(2);
    EXPECT_EQ(ads.events,
              std::vector<std::string>{"failed " + std::to_string(ad.id) + ": " + c.error})
        << c.name;
    EXPECT_EQ(ads.service.state(ad), AdService::State::Failed) << c.name;
    EXPECT_FALSE(ads.service.canShow(ad)) << c.name;
    EXPECT_FALSE(ads.service.show(ad)) << c.name;
    EXPECT_FALSE(ads.service.fullScreen()) << c.name;
  }
}

TEST(AdServiceTest, FillTurnedOnLaterServesTheNextLoad) {
  AdBehaviour b;
  b.fill = false;
  Ads ads(b);
  AdHandle first = ads.load(AdFormat::Interstitial);
  ads.run(1.5);
  // The behaviour is changed in place on the running service, and the same handle is then loaded
  // again: a failed load does not use the handle up.
  ads.service.behaviour().fill = true;
  ads.service.load(first, ads.recordLoad());
  ads.run(1.5);
  // Looks at the last entry because the failure of the first load is still ahead of it in the
  // list.
  EXPECT_EQ(ads.events.back(), "loaded " + std::to_string(first.id));
  EXPECT_TRUE(ads.service.canShow(first));
}

TEST(AdServiceTest, LoadedAdvertisementExpiresUnshown) {
  AdBehaviour b;
  b.lifetimeSeconds = 10;
  Ads ads(b);
  AdHandle ad = ads.loaded(AdFormat::AppOpen);
  // The lifetime is 10 seconds. After 9.5 the advertisement is still good, and the further second
  // takes it to 10.5, past the limit with room for the frame or so that loaded() adds.
  ads.run(9.5);
  EXPECT_TRUE(ads.service.canShow(ad));
  ads.run(1);
  EXPECT_EQ(ads.service.state(ad), AdService::State::Expired);
  EXPECT_FALSE(ads.service.canShow(ad));
  EXPECT_FALSE(ads.service.show(ad));
  EXPECT_TRUE(ads.capture.contains("has expired")) << ads.capture.all();
  EXPECT_TRUE(ads.events.empty()) << "expiry is silent, as on a network";
}

TEST(AdServiceTest, ShowRefusesWhatIsNotReady) {
  struct Case {
    const char* name;
    // Brings a new service into the state under test and returns the handle that must then be
    // refused.
    std::function<AdHandle(Ads&)> prepare;
  } cases[] = {
      {"still loading", [](Ads& a) { return a.load(AdFormat::Interstitial); }},
      {"never loaded", [](Ads& a) { return a.service.create(AdFormat::Interstitial, "unit/1"); }},
      {"destroyed",
       [](Ads& a) {
         AdHandle ad = a.loaded(AdFormat::Interstitial);
         a.service.destroy(ad);
         return ad;
       }},
      {"already shown and closed",
       [](Ads& a) {
         AdHandle ad = a.loaded(AdFormat::Interstitial);
         a.service.show(ad);
         a.service.close(ad);
         return ad;
       }},
      {"another one open",
       [](Ads& a) {
         AdHandle open = a.loaded(AdFormat::Interstitial);
         // The second one is fully loaded itself, so the open one is the sole reason to refuse it.
         AdHandle second = a.loaded(AdFormat::AppOpen);
         a.service.show(open);
         return second;
       }},
      {"none", [](Ads&) { return AdHandle{}; }},
  };
  for (const Case& c : cases) {
    Ads ads;
    AdHandle ad = c.prepare(ads);
    // Taken before the attempt, so the test can tell that a refused show neither opened nor closed
    // anything.
    auto before = ads.service.fullScreen();
    EXPECT_FALSE(ads.service.canShow(ad)) << c.name;
    EXPECT_FALSE(ads.service.show(ad)) << c.name;
    auto after = ads.service.fullScreen();
    EXPECT_EQ(static_cast<bool>(after), static_cast<bool>(before)) << c.name;
    // Only the case with another one open gets here. The advertisement on screen must still be
    // that other one, not the one just refused.
    if (after) {
      EXPECT_FALSE(after->ad == ad) << c.name;
    }
  }
}

TEST(AdServiceTest, RewardOnlyForWatchingToTheEndWithRewardOn) {
  struct Case {
    const char* name;
    bool rewardSetting;
    double watch;  // seconds open before the close
    // Whether a close is accepted after that time. It differs from earning: with the reward off, 6
    // seconds are enough to close but bring nothing.
    bool closes;
    bool earns;
  } cases[] = {
      {"closed early", true, 2, false, false},     {"just before the end", true, 4.9, false, false},
      {"watched to the end", true, 5, true, true}, {"watched long", true, 30, true, true},
      {"reward off", false, 6, true, false},
  };
  for (const Case& c : cases) {
    AdBehaviour b;
    b.reward = c.rewardSetting;
    Ads ads(b);
    AdHandle ad = ads.loaded(AdFormat::Rewarded);
    ASSERT_TRUE(ads.service.show(ad, ads.recordReward())) << c.name;
    ads.run(c.watch);
    auto open = ads.service.fullScreen();
    ASSERT_TRUE(open) << c.name;
    EXPECT_EQ(open->closable, c.closes) << c.name;
    // A refused close returns false and leaves the advertisement open, which the screen check
    // further down confirms.
    EXPECT_EQ(ads.service.close(ad), c.closes) << c.name;
    EXPECT_TRUE(ads.events.empty()) << c.name << ": delivered inside close";
    ads.run(1);
    std::vector<std::string> expected;
    std::string id = std::to_string(ad.id);
    // The order matters: the reward is delivered before the closed answer.
    if (c.earns) expected.push_back("reward " + id + ": 10 coins");
    if (c.closes) expected.push_back("closed " + id);
    EXPECT_EQ(ads.events, expected) << c.name;
    EXPECT_EQ(static_cast<bool>(ads.service.fullScreen()), !c.closes) << c.name;
    // Nothing further, however often it is closed again.
    EXPECT_FALSE(c.closes && ads.service.close(ad)) << c.name;
    // An advertisement whose early close was refused has by now been open far beyond 5 seconds,
    // yet nothing may arrive: the answers wait for an accepted close, not for the time alone.
    ads.run(10);
    EXPECT_EQ(ads.events, expected) << c.name;
  }
}

TEST(AdServiceTest, CountdownShowsWhatIsLeftUntilItMayBeClosed) {
  Ads ads;
  AdHandle ad = ads.loaded(AdFormat::Rewarded);
  ads.service.show(ad);
  EXPECT_DOUBLE_EQ(ads.service.fullScreen()->countdown, 5);
  ads.run(2);
  // Sixty float frame times do not add up to exactly 2, hence the tolerance.
  EXPECT_NEAR(ads.service.fullScreen()->countdown, 3, 1e-4);
  ads.run(3);
  // Compared exactly: rounding must not leave a sliver of countdown that keeps the advertisement
  // from closing.
  EXPECT_EQ(ads.service.fullScreen()->countdown, 0);
  EXPECT_TRUE(ads.service.fullScreen()->closable);
}

TEST(AdServiceTest, HandlerThatDestroysItsAdvertisementGetsNoClosedAfterwards) {
  // The rewarded controller reloads (and so destroys the old advertisement) inside its reward
  // handler; the closed answer of the old one must not reach anybody after that.
  Ads ads;
  // loaded() has also registered a closed handler that writes to the same list, so a stray closed
  // answer would show up there.
  AdHandle ad = ads.loaded(AdFormat::Rewarded);
  ads.service.show(ad, [&](AdHandle a, const AdReward&) {
    ads.events.push_back("reward");
    ads.service.destroy(a);
  });
  ads.run(5);
  ASSERT_TRUE(ads.service.close(ad));
  ads.run(1);
  EXPECT_EQ(ads.events, std::vector<std::string>{"reward"});
  // After a destroy the handle has no state at all, which is different from a state such as Failed
  // or Expired.
  EXPECT_FALSE(ads.service.state(ad));
}

TEST(AdServiceTest, DestroyDropsPendingAnswersAndClearsTheScreen) {
  Ads ads;
  AdHandle loading = ads.load(AdFormat::Interstitial);
  ads.service.destroy(loading);
  // Longer than the load delay, so the dropped load would have answered by now.
  ads.run(2);
  EXPECT_TRUE(ads.events.empty());

  AdHandle open = ads.loaded(AdFormat::Interstitial);
  int changes = 0;
  // Set after loading, so it counts just the two changes to the screen: the show and the destroy.
  ads.service.setChangeListener([&] { ++changes; });
  ASSERT_TRUE(ads.service.show(open));
  ads.service.destroy(open);
  EXPECT_FALSE(ads.service.fullScreen());
  EXPECT_EQ(changes, 2);
  // Removing an open advertisement is not a close, so the closed handler stays silent.
  ads.run(1);
  EXPECT_TRUE(ads.events.empty());
}

TEST(AdServiceTest, BannerShowsAndHidesBesideAFullScreenOne) {
  Ads ads;
  AdHandle banner = ads.service.create(AdFormat::Banner, "unit/banner");
  EXPECT_FALSE(ads.service.show(banner)) << "a banner view shows only once loaded";
  ads.service.load(banner, ads.recordLoad());
  // Gives 33 frames, a little over the default load delay of 30.
  ads.run(1.1);
  ASSERT_TRUE(ads.service.show(banner));
  ASSERT_TRUE(ads.service.banner());
  EXPECT_EQ(ads.service.banner()->unitId, "unit/banner");

  AdHandle full = ads.loaded(AdFormat::Interstitial);
  EXPECT_TRUE(ads.service.show(full)) << "a banner does not block a full-screen advertisement";
  ads.service.hide(banner);
  EXPECT_FALSE(ads.service.banner());
  EXPECT_TRUE(ads.service.fullScreen());
  // Two hours, or 216000 frames: a banner that has been shown and hidden must stay ready however
  // long it waits.
  ads.run(7200);
  EXPECT_TRUE(ads.service.show(banner)) << "a hidden banner comes back without a new load";
}

TEST(AdServiceTest, InitialisationCompletesFromUpdate) {
  Ads ads;
  bool done = false;
  ads.service.initialize([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_FALSE(ads.service.initialized());
  // Even an update of zero length completes it. What counts is that the callback runs from update,
  // not that time has passed.
  ads.service.update(0);
  EXPECT_TRUE(done);
  EXPECT_TRUE(ads.service.initialized());
  ads.service.setRequestConfiguration({true, "G"});
  EXPECT_TRUE(ads.service.requestConfiguration().childDirected);
  EXPECT_EQ(ads.service.requestConfiguration().maxContentRating, "G");
  EXPECT_TRUE(ads.capture.contains("child-directed, rated at most G")) << ads.capture.all();
}

TEST(AdServiceTest, BehaviourFromSettings) {
  struct Case {
    const char* name;
    Settings::Table table;
    bool fill;
    double loadSeconds;
    bool reward;
    bool warns;
  } cases[] = {
      {"absent keys keep the defaults", {}, true, 1, true, false},
      {"all given",
       {{"adFill", "false"}, {"adLoadSeconds", "2.5"}, {"adReward", "false"}},
       false,
       2.5,
       false,
       false},
      {"unreadable values",
       {{"adFill", "sometimes"}, {"adLoadSeconds", "-1"}, {"adReward", "yes"}},
       true,
       1,
       true,
       true},
      {"a number with trailing text", {{"adLoadSeconds", "3s"}}, true, 1, true, true},
  };
  // A value that cannot be read must leave the default in place and log a warning, while a missing
  // key leaves it without one. "yes" is no boolean here, a negative delay is refused, and "3s" is
  // rejected whole rather than read as 3.
  for (const Case& c : cases) {
    LogCapture capture;
    Settings settings(c.table);
    AdBehaviour b = AdBehaviour::fromSettings(settings);
    EXPECT_EQ(b.fill, c.fill) << c.name;
    EXPECT_DOUBLE_EQ(b.loadSeconds, c.loadSeconds) << c.name;
    EXPECT_EQ(b.reward, c.reward) << c.name;
    EXPECT_EQ(capture.contains("is not usable"), c.warns) << c.name << "\n" << capture.all();
  }
}

}  // namespace
}  // namespace engine
