// The "services" scene through the driver, as a developer tries it by hand: every button does
// its service's work, and every status line says what the service itself reports (the
// advertising stand-in, the share sheet, the notification service, the report replies), not
// what the button meant to do. Pictures of the scene at rest, under the rewarded advertisement
// and under the share sheet go to <build>/test-pictures/services_*.png for a look by eye.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http_client.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "tests/scenario/shipped_game.h"
#include "tests/support/loopback_server.h"
#include "tests/support/png_pixels.h"

namespace engine::testing {
namespace {

using test_support::LoopbackServer;

const std::string kAdClose = "AdOverlay/AdFullScreen/AdClose";
const std::string kAdFormat = "AdOverlay/AdFullScreen/AdPanel/AdFormat";
const std::string kShareClose = "ShareOverlay/ShareBackdrop/SharePanel/ShareClose";

struct ServicesGame : ShippedGame {
  using ShippedGame::ShippedGame;

  Json ok(const Json& request) {
    Json answer = (*this)(request.dump());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void load() {
    ok({{"cmd", "load"}, {"scene", "services"}});
    advance(1.5);  // the advertisements' first loads take a second
  }
  void advance(double seconds) { ok({{"cmd", "advance"}, {"seconds", seconds}}); }
  void step(int frames = 1) { ok({{"cmd", "step"}, {"frames", frames}}); }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  void press(const std::string& button) {
    Json answer = click("Canvas/" + button);
    EXPECT_EQ(answer["clicked"], "Canvas/" + button) << answer.dump();
  }
  void screenshot(const std::string& kind) {
    ok({{"cmd", "screenshot"}, {"file", picturePath("services_" + kind + ".png")}});
  }
  std::string status(const std::string& label) {
    return ok({{"cmd", "find"}, {"path", "Canvas/" + label}})["text"];
  }
  Json field(const std::string& name) {
    return ok({{"cmd", "get"},
               {"path", "MainControl"},
               {"component", "svMain"},
               {"field", name}})["value"];
  }
  std::string scene() { return ok({{"cmd", "scene"}})["name"]; }
  // The full-screen format on screen ("Rewarded", "App open"...), or "" when none is up.
  std::string fullScreen() {
    Json found = ok({{"cmd", "find"}, {"path", kAdFormat}});
    return found["found"] == true && found["activeInHierarchy"] == true ? found["text"] : "";
  }
  bool up(const std::string& path) {
    Json found = ok({{"cmd", "find"}, {"path", path}});
    return found["found"] == true && found["activeInHierarchy"] == true;
  }
  // Frames, with the real time the network workers need between them, until `done` holds.
  bool stepUntil(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      step();
    }
    return true;
  }
  int logged(const std::string& fragment) {
    int n = 0;
    Json answer = ok({{"cmd", "log"}, {"since", 0}});
    for (const Json& line : answer["lines"])
      n += line.get<std::string>().find(fragment) != std::string::npos;
    return n;
  }
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ServicesScene, EachFullScreenAdvertisementShowsClosesAndLeavesThePlayerInTheScene) {
  ServicesGame game;
  game.load();
  game.screenshot("rest");
  std::string rest = game.status("AdsStatus");
  for (const char* part : {"Banner: on screen", "Interstitial: ready", "Rewarded: ready",
                           "App-open: ready", "Rewards granted: 0"})
    EXPECT_TRUE(has(rest, part)) << part << " in: " << rest;

  // The holder keeps the scene its last Open2 was given (here as if the player had come from
  // the advertising test scene); closing this scene's interstitial must not go there.
  game.ok({{"cmd", "set"},
           {"path", "VidzStageObj(Clone)"},
           {"component", "InterstitialControl"},
           {"field", "NextScene"},
           {"value", "basetest"}});

  struct Case {
    const char* button;
    const char* format;    // as the overlay names it
    double watch;          // seconds on screen before the close is pressed
    const char* onScreen;  // the status line while it shows
  };
  const std::vector<Case> cases = {
      {"InterstitialButton", "Interstitial", 0.5, "Interstitial: on screen"},
      {"RewardedButton", "Rewarded", 5.1, "Rewarded: on screen"},
      {"AppOpenButton", "App open", 0.5, "App-open: on screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    game.press(c.button);
    ASSERT_EQ(game.fullScreen(), c.format);
    EXPECT_TRUE(has(game.status("AdsStatus"), c.onScreen)) << game.status("AdsStatus");
    game.advance(c.watch);
    if (std::string(c.format) == "Rewarded") game.screenshot("rewarded");
    EXPECT_EQ(game.click(kAdClose)["hit"], kAdClose);
    game.advance(1.5);  // closed, and the next one of its kind loaded
    EXPECT_EQ(game.fullScreen(), "");
    EXPECT_EQ(game.scene(), "services");
  }
  EXPECT_EQ(game.field("grants"), 1);
  EXPECT_EQ(game.logged("Rewarded ad granted a reward"), 1);
  std::string after = game.status("AdsStatus");
  for (const char* part : {"Interstitial: ready", "Rewarded: ready", "App-open: ready",
                           "Rewards granted: 1", "showed the app-open advertisement"})
    EXPECT_TRUE(has(after, part)) << part << " in: " << after;

  // The banner button takes the strip away and brings it back without a new load.
  game.press("BannerButton");
  EXPECT_FALSE(game.up("AdOverlay/AdBanner"));
  EXPECT_TRUE(has(game.status("AdsStatus"), "Banner: hidden")) << game.status("AdsStatus");
  game.press("BannerButton");
  EXPECT_TRUE(game.up("AdOverlay/AdBanner"));
  EXPECT_TRUE(has(game.status("AdsStatus"), "Banner: on screen")) << game.status("AdsStatus");
}

// With no fill nothing loads: the status says so, and every button answers that nothing is ready
// instead of opening anything.
TEST(ServicesScene, WithoutFillTheStatusShowsNothingLoadedAndTheButtonsOpenNothing) {
  ServicesGame game;
  game.ok({{"cmd", "ads"}, {"fill", false}});
  game.load();
  std::string status = game.status("AdsStatus");
  for (const char* part : {"Banner: failed", "Interstitial: not loaded", "Rewarded: not loaded",
                           "App-open: not loaded"})
    EXPECT_TRUE(has(status, part)) << part << " in: " << status;
  struct Case {
    const char* button;
    const char* said;
  };
  for (const Case& c : std::vector<Case>{
           {"InterstitialButton", "the interstitial was not ready"},
           {"RewardedButton", "the rewarded advertisement was not ready"},
           {"AppOpenButton", "the app-open advertisement was not ready"},
           {"BannerButton", "the banner was not loaded"},
       }) {
    game.press(c.button);
    EXPECT_EQ(game.fullScreen(), "") << c.button;
    EXPECT_EQ(game.field("lastAd"), c.said) << c.button;
    EXPECT_TRUE(has(game.status("AdsStatus"), c.said)) << game.status("AdsStatus");
  }
  EXPECT_EQ(game.field("grants"), 0);
}

TEST(ServicesScene, CaptureSavesThisScreenAndShareHandsItToTheSheet) {
  ServicesGame game;
  game.load();
  EXPECT_TRUE(has(game.status("ShareStatus"), "No capture yet.")) << game.status("ShareStatus");

  // A share before any capture goes out without a picture.
  game.press("ShareButton");
  EXPECT_TRUE(game.up("ShareOverlay"));
  game.click(kShareClose);
  EXPECT_TRUE(has(game.status("ShareStatus"), "Shares started: 1, the last without a picture"))
      << game.status("ShareStatus");

  game.press("CaptureButton");
  std::string saved = (game.dir.path() / "data" / "screenShot.png").string();
  EXPECT_EQ(game.field("capturePath"), saved);
  EXPECT_TRUE(has(game.status("ShareStatus"), "Saved " + saved)) << game.status("ShareStatus");
  std::optional<RgbImage> picture = test_support::readPng(saved);
  ASSERT_TRUE(picture) << saved;
  EXPECT_EQ(picture->width, 720);
  EXPECT_EQ(picture->height, 1280);
  // This scene's own background, right of the status lines and clear of every button.
  EXPECT_TRUE(test_support::pixelIs(*picture, 700, 300, test_support::rgb(0x1F2E3D)));

  game.press("ShareButton");
  game.step();
  game.screenshot("share");
  Json shares = game.ok({{"cmd", "shares"}});
  ASSERT_EQ(shares["shares"].size(), 2u) << shares.dump();
  EXPECT_EQ(shares["open"], 2);
  const Json& last = shares["shares"][1];
  EXPECT_NE(last["image"].get<std::string>(), "") << last.dump();
  EXPECT_TRUE(has(last["text"], "#marrowfen")) << last.dump();
  EXPECT_TRUE(has(game.status("ShareStatus"), "Shares started: 2, the last with the capture"))
      << game.status("ShareStatus");
  EXPECT_EQ(game.field("shares"), 2);

  EXPECT_EQ(game.click(kShareClose)["hit"], kShareClose);
  EXPECT_FALSE(game.up("ShareOverlay"));
  shares = game.ok({{"cmd", "shares"}});
  EXPECT_TRUE(shares["open"].is_null()) << shares.dump();
  EXPECT_EQ(shares["shares"][1]["outcome"], "cancelled") << shares.dump();
}

// The map's sequence, pressed twice, leaves one reminder a day ahead in the player's language;
// once it has been shown, the next press takes it away and schedules the next.
TEST(ServicesScene, ScheduleLeavesOneReminderADayAheadAndTheStatusFollowsTheService) {
  struct Case {
    const char* language;
    const char* title;
  };
  for (const Case& c : std::vector<Case>{{"English", "Marrowfen"}, {"Japanese", "マローフェン"}}) {
    SCOPED_TRACE(c.language);
    ServicesGame game(1, c.language);
    game.ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
    game.load();
    EXPECT_EQ(game.status("ReminderStatus"), "No reminder pending.");
    game.press("ScheduleButton");
    game.press("ScheduleButton");

    Json n = game.ok({{"cmd", "notifications"}});
    ASSERT_EQ(n["pending"].size(), 1u) << n.dump();
    const Json& pending = n["pending"][0];
    EXPECT_EQ(pending["title"], c.title);
    EXPECT_EQ(pending["channel"], "channelId");
    EXPECT_EQ(pending["badge"], 1);
    std::string fireAt = pending["fireAt"];
    EXPECT_EQ(fireAt.substr(0, 16), "2026-12-24T10:00") << fireAt;
    ASSERT_EQ(n["channels"].size(), 1u) << n.dump();
    EXPECT_EQ(n["channels"][0]["id"], "channelId");
    EXPECT_EQ(n["channels"][0]["name"], "marrowfen");
    std::string due = fireAt;
    due[10] = ' ';
    EXPECT_EQ(game.status("ReminderStatus"),
              std::string("Pending: \"") + c.title + "\" due " + due);

    // A day on, it is shown and no longer pending.
    game.ok({{"cmd", "clock"}, {"local", "2026-12-24T10:01:00"}});
    game.step(2);
    EXPECT_EQ(game.status("ReminderStatus"), "No reminder pending.\nShown so far: 1");
    game.press("ScheduleButton");
    n = game.ok({{"cmd", "notifications"}});
    EXPECT_EQ(n["pending"].size(), 1u) << n.dump();
    EXPECT_EQ(n["shown"].size(), 0u) << "the shown one stays after a new schedule";
    EXPECT_TRUE(has(game.status("ReminderStatus"), "due 2026-12-25 10:01"))
        << game.status("ReminderStatus");
  }
}

// The status waits for the reply and then shows what the server said; with the shipped hosts,
// which do not exist, the two reports end with their failure texts.
TEST(ServicesScene, ReportsShowWaitingUntilTheReplyAndThenTheReplyItself) {
  {
    std::atomic<bool> release{false};
    LoopbackServer server(
        [&release](const LoopbackServer::Request& r) -> std::optional<std::string> {
          auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
          while (!release && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          auto pairs = LoopbackServer::queryPairs(r.query());
          std::string name;
          for (const auto& [key, value] : pairs)
            if (key == "un") name = value;
          return LoopbackServer::ok(r.path() == "/Info/Rank.aspx" ? "ranked " + name : "OK");
        },
        {.tls = true});
    ServicesGame game;
    std::string error;
    ASSERT_TRUE(game.host->platform().settings().applyOverride(
        Json{{"reportHost", server.url("")}}.dump(), "test", &error))
        << error;
    game.host->platform().http().setCaFile(server.caFile());
    game.load();
    EXPECT_EQ(game.status("ReportStatus"), "Advertising report: not sent\nScore report: not sent");
    game.press("ReportButton");
    game.press("ScoreButton");
    ASSERT_EQ(server.waitForRequests(2), 2u);
    game.advance(1);
    EXPECT_EQ(game.status("ReportStatus"), "Advertising report: waiting…\nScore report: waiting…");
    release = true;
    ASSERT_TRUE(game.stepUntil([&] { return game.field("scoreAnswered") == true; }));
    ASSERT_TRUE(game.stepUntil([&] { return game.field("reportAnswered") == true; }));
    EXPECT_EQ(game.status("ReportStatus"),
              "Advertising report: answered \"OK\"\nScore report: answered \"ranked player & "
              "friend\"");
  }
  ServicesGame game;
  game.load();
  game.press("ReportButton");
  game.press("ScoreButton");
  ASSERT_TRUE(game.stepUntil(
      [&] { return game.field("reportAnswered") == true && game.field("scoreAnswered") == true; }));
  EXPECT_EQ(game.status("ReportStatus"),
            "Advertising report: answered \"EXP\"\nScore report: answered with an empty reply");
}

// The banner's status reads the run's list: blank with the shipped hosts, which do not exist,
// and the chosen entry's title once a list is served.
TEST(ServicesScene, ThePromotionStatusSaysWhetherAListArrived) {
  {
    ServicesGame game;
    game.load();
    // The mirror is tried last; its failure ends the download.
    ASSERT_TRUE(game.stepUntil([&] { return game.logged("VorlBanner http://mirror.") > 0; }));
    game.step();
    EXPECT_EQ(game.status("PromoStatus"),
              "No list has arrived: the banner hosts of the settings have not answered.");
    EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Canvas/VorlBanner/_vorltitle"}})["text"], "");
  }
  std::string record =
      "<banner><type>android</type><bntype>movie</bntype><title>Moth Run</title>"
      "<image>{localhost}clips/none.mp4</image><link>https://store.example/m"
      "</link><pkgname>com.maker.moth</pkgname></banner>";
  LoopbackServer server([&](const LoopbackServer::Request& r) {
    return r.path() == "/promo/VorlBanner/banner.xml" ? LoopbackServer::ok(record + record)
                                                      : LoopbackServer::ok("", 404);
  });
  ServicesGame game;
  std::string error;
  ASSERT_TRUE(game.host->platform().settings().applyOverride(
      Json{{"bannerHost", server.url("/promo/")}}.dump(), "test", &error))
      << error;
  game.load();
  ASSERT_TRUE(game.stepUntil([&] { return has(game.status("PromoStatus"), "Showing"); }))
      << game.status("PromoStatus");
  EXPECT_EQ(game.status("PromoStatus"), "Showing \"Moth Run\"");
  EXPECT_EQ(game.ok({{"cmd", "find"}, {"path", "Canvas/VorlBanner/_vorltitle"}})["text"],
            "Moth Run");
}

}  // namespace
}  // namespace engine::testing
