// Advertisements through the driver, the way a player meets them: a rewarded one that grants once
// and only when watched to its end, an interstitial that lets the scene change at once when none is
// loaded, and the app-open one kept quiet after a reward and gone after four hours. Each overlay is
// also saved as a picture in <build>/test-pictures (ads_<kind>.png) for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

const std::string kClose = "AdOverlay/AdFullScreen/AdClose";
const std::string kFormat = "AdOverlay/AdFullScreen/AdPanel/AdFormat";

// The advertising test scene, with short forms of the requests these scripts make. Each game is a
// run of its own, with the advertising statics fresh.
struct AdsGame : ShippedGame {
  size_t logMark = 0;

  Json ok(const Json& request) {
    Json answer = (*this)(request.dump());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void load() {
    ok({{"cmd", "load"}, {"scene", "adstest"}});
    advance(1.5);  // the first loads take a second
  }
  void advance(double seconds) { ok({{"cmd", "advance"}, {"seconds", seconds}}); }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  void focusCycle() {
    ok({{"cmd", "focus"}, {"value", false}});
    ok({{"cmd", "focus"}, {"value", true}});
  }
  void clock(const std::string& local) { ok({{"cmd", "clock"}, {"local", local}}); }
  void screenshot(const std::string& kind) {
    ok({{"cmd", "screenshot"}, {"file", picturePath("ads_" + kind + ".png")}});
  }
  int grants() {
    return ok({{"cmd", "get"},
               {"path", "MainControl"},
               {"component", "vzMain"},
               {"field", "grants"}})["value"];
  }
  std::string scene() { return ok({{"cmd", "scene"}})["name"]; }
  // Where a live-controller static points: the object's path, or "" for none.
  std::string live(const std::string& type, const std::string& field) {
    Json value =
        ok({{"cmd", "get"}, {"path", "static"}, {"component", type}, {"field", field}})["value"];
    return value.is_object() ? value["path"].get<std::string>() : "";
  }
  bool bannerUp() {
    Json found = ok({{"cmd", "find"}, {"path", "AdOverlay/AdBanner"}});
    return found["found"] == true && found["activeInHierarchy"] == true;
  }
  // The full-screen format on screen ("Rewarded", "App open"...), or "" when none is up.
  std::string open() {
    Json found = ok({{"cmd", "find"}, {"path", kFormat}});
    return found["found"] == true && found["activeInHierarchy"] == true ? found["text"] : "";
  }
  bool closeOffered() {
    Json found = ok({{"cmd", "find"}, {"path", kClose}});
    return found["found"] == true && found["activeInHierarchy"] == true;
  }
  // Log lines since the last call.
  std::vector<std::string> newLines() {
    Json answer = ok({{"cmd", "log"}, {"since", logMark}});
    logMark = answer["next"];
    return answer["lines"];
  }
  static int count(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(fragment) != std::string::npos;
    }));
  }
};

TEST(AdsScenario, RewardedAdvertisementGrantsOnceAndOnlyWhenEarned) {
  AdsGame game;
  game.load();
  game.newLines();

  game.click("Canvas/RewardButton");
  ASSERT_EQ(game.open(), "Rewarded");
  EXPECT_FALSE(game.closeOffered()) << "a rewarded advertisement cannot be closed at once";
  game.advance(2);
  game.screenshot("rewarded");
  // The scene under the advertisement gets nothing, so a second request cannot stack.
  Json through = game.click("Canvas/RewardButton");
  EXPECT_EQ(through["hit"].get<std::string>().rfind("AdOverlay/AdFullScreen", 0), 0u)
      << through.dump();
  EXPECT_TRUE(through["clicked"].is_null()) << through.dump();
  game.advance(3.1);
  ASSERT_TRUE(game.closeOffered());
  game.screenshot("rewarded_closable");
  Json closed = game.click(kClose);
  EXPECT_EQ(closed["hit"], kClose) << closed.dump();
  EXPECT_EQ(game.open(), "");
  EXPECT_EQ(game.grants(), 1);
  std::vector<std::string> lines = game.newLines();
  EXPECT_EQ(AdsGame::count(lines, "Rewarded ad granted a reward: 10 coins"), 1);
  game.advance(10);
  EXPECT_EQ(game.grants(), 1) << "granted again later";

  // Watched to the end with the network's reward off: nothing granted.
  game.ok({{"cmd", "ads"}, {"reward", false}});
  game.click("Canvas/RewardButton");
  ASSERT_EQ(game.open(), "Rewarded");
  game.advance(5.1);
  game.click(kClose);
  game.advance(1);
  EXPECT_EQ(game.grants(), 1);
  EXPECT_EQ(AdsGame::count(game.newLines(), "granted a reward"), 0);

  // No fill: the reload after that close fails, and the button then does nothing.
  game.ok({{"cmd", "ads"}, {"reward", true}, {"fill", false}});
  game.ok({{"cmd", "call"},
           {"path", "VidzStageObj(Clone)"},
           {"component", "RewordControl"},
           {"method", "LoadAd"}});
  game.advance(1.5);
  game.newLines();
  game.click("Canvas/RewardButton");
  EXPECT_EQ(game.open(), "");
  EXPECT_EQ(AdsGame::count(game.newLines(), "Rewarded ad is not ready yet."), 1);
  EXPECT_EQ(game.grants(), 1);
}

TEST(AdsScenario, InterstitialChangesSceneAtOnceWhenNoneIsLoadedAndAfterClosingOtherwise) {
  {
    AdsGame game;
    game.ok({{"cmd", "ads"}, {"fill", false}});
    game.load();
    game.newLines();
    game.click("Canvas/LeaveButton");
    EXPECT_EQ(game.scene(), "basetest") << "the change waited for something";
    std::vector<std::string> lines = game.newLines();
    EXPECT_EQ(AdsGame::count(lines, "******** Interstitial ad is not ready yet."), 1);
    EXPECT_EQ(AdsGame::count(lines, "(VidzI)次のシーン >- basetest"), 1);
  }
  AdsGame game;
  game.load();
  game.screenshot("banner");
  game.click("Canvas/LeaveButton");
  ASSERT_EQ(game.open(), "Interstitial");
  game.screenshot("interstitial");
  game.advance(3);
  EXPECT_EQ(game.scene(), "adstest") << "the scene changed under the advertisement";
  game.click(kClose);
  EXPECT_EQ(game.scene(), "basetest");
  EXPECT_EQ(game.open(), "");
  // The holders came along, and a fresh interstitial is on its way for the next time.
  EXPECT_EQ(game.live("InterstitialControl", "_InterstitialControl"), "VidzStageObj(Clone)");
  game.advance(1.5);
  Json ad = game.ok({{"cmd", "get"},
                     {"path", "VidzStageObj(Clone)"},
                     {"component", "InterstitialControl"},
                     {"field", "_interstitialAd"}});
  EXPECT_TRUE(ad["value"].is_number()) << ad.dump();
}

TEST(AdsScenario, AppOpenIsQuietJustAfterARewardAndGoneAfterFourHours) {
  AdsGame game;
  game.clock("2026-12-23T10:00:00");
  game.load();

  game.focusCycle();
  ASSERT_EQ(game.open(), "App open") << "a return to the app shows the app-open advertisement";
  game.screenshot("app_open");
  game.click(kClose);
  EXPECT_EQ(game.open(), "");
  game.advance(1.5);  // the next one loads

  // A reward moves the suppression stamp a minute ahead: a return now shows nothing.
  game.click("Canvas/RewardButton");
  game.advance(5.1);
  game.click(kClose);
  ASSERT_EQ(game.grants(), 1);
  game.newLines();
  game.focusCycle();
  EXPECT_EQ(game.open(), "") << "an app-open advertisement right after a reward";
  EXPECT_EQ(AdsGame::count(game.newLines(), "App open ad is not ready yet."), 0)
      << "the stamp should keep it from even trying";

  // Two minutes on, it shows again.
  game.clock("2026-12-23T10:02:30");
  game.focusCycle();
  ASSERT_EQ(game.open(), "App open");
  game.click(kClose);
  game.advance(1.5);

  // The one loaded after that expires four hours after loading.
  game.clock("2026-12-23T14:03:00");
  game.newLines();
  game.focusCycle();
  EXPECT_EQ(game.open(), "") << "shown after four hours";
  EXPECT_EQ(AdsGame::count(game.newLines(), "******* App open ad is not ready yet."), 1);
}

TEST(AdsScenario, LiveControllersStayUsableFromSceneToScene) {
  AdsGame game;
  game.load();
  EXPECT_EQ(game.live("VidzControl", "_VidzControl"), "VizoBanner");
  EXPECT_EQ(game.live("RewordControl", "_RewordControl"), "VidzStageObj(Clone)");
  EXPECT_TRUE(game.bannerUp());

  // A battle hides the banner and brings a rewarded holder of its own, which takes the static.
  game.ok({{"cmd", "load"}, {"scene", "adsbattle"}});
  EXPECT_FALSE(game.bannerUp());
  EXPECT_EQ(game.live("RewordControl", "_RewordControl"), "VidzRew");
  game.advance(1.5);
  game.click("Canvas/RewardButton");
  game.advance(5.1);
  game.click(kClose);
  EXPECT_EQ(game.grants(), 1) << "the battle's own rewarded advertisement granted nothing";

  // Leaving through the interstitial: the battle's holder is gone with its scene, the stage
  // holder's controller is live again, and the next scene's start-up shows the banner.
  game.click("Canvas/LeaveButton");
  ASSERT_EQ(game.open(), "Interstitial");
  game.click(kClose);
  EXPECT_EQ(game.scene(), "adstest");
  game.ok({{"cmd", "step"}, {"frames", 1}});  // the scene's start-up
  EXPECT_EQ(game.live("RewordControl", "_RewordControl"), "VidzStageObj(Clone)");
  EXPECT_TRUE(game.bannerUp());
  game.click("Canvas/RewardButton");
  EXPECT_EQ(game.open(), "Rewarded");
}

TEST(AdsScenario, RewardCallbackBoundByTheDriverRunsOnlyOnTheGrant) {
  AdsGame game;
  game.load();
  const Json control = {{"path", "VidzStageObj(Clone)"}, {"component", "RewordControl"}};
  auto request = [&](Json r) {
    r.update(control);
    return r;
  };
  const Json grant = {{"path", "MainControl"}, {"component", "vzMain"}, {"method", "Grant"}};
  game.ok(request({{"cmd", "set"}, {"field", "_RewardCallback"}, {"value", grant}}));
  EXPECT_EQ(game.ok(request({{"cmd", "get"}, {"field", "_RewardCallback"}}))["value"], grant);
  game.ok(request({{"cmd", "call"}, {"method", "RewardStart"}}));
  ASSERT_EQ(game.open(), "Rewarded");
  EXPECT_EQ(game.grants(), 0);
  game.advance(5.1);
  game.click(kClose);
  EXPECT_EQ(game.grants(), 1);

  for (const Json& bad :
       {Json{{"path", "MainControl"}, {"component", "vzMain"}, {"method", "Nope"}},
        Json{{"path", "MainControl"}, {"component", "vzMain"}, {"method", "LoadScene"}},
        Json{{"path", "Nowhere"}, {"method", "Grant"}}, Json("Grant")}) {
    Json answer =
        game(request({{"cmd", "set"}, {"field", "_RewardCallback"}, {"value", bad}}).dump());
    EXPECT_EQ(answer["ok"], false) << bad.dump() << " -> " << answer.dump();
  }
  EXPECT_EQ(game.ok(request({{"cmd", "get"}, {"field", "_RewardCallback"}}))["value"], grant)
      << "a refused binding changed the callback";
}

TEST(AdsScenario, DriverSetsHowTheNetworkAnswers) {
  AdsGame game;
  Json answer = game.ok({{"cmd", "ads"}, {"delay", 3}});
  EXPECT_EQ(answer["fill"], true);
  EXPECT_EQ(answer["delay"], 3.0);
  EXPECT_EQ(answer["reward"], true);
  game.load();  // 1.5 s: not yet
  game.click("Canvas/RewardButton");
  EXPECT_EQ(game.open(), "");
  game.advance(2);
  game.click("Canvas/RewardButton");
  EXPECT_EQ(game.open(), "Rewarded");
  for (const char* bad : {R"({"cmd":"ads","fill":"yes"})", R"({"cmd":"ads","delay":-1})",
                          R"({"cmd":"ads","reward":1})", R"({"cmd":"ads","delay":"2"})"}) {
    Json refused = game(bad);
    EXPECT_EQ(refused["ok"], false) << bad << " -> " << refused.dump();
  }
}

}  // namespace
}  // namespace engine::testing
