// The store through the driver, as a player meets it: nuts bought with coins through the real
// buttons or refused with the refusal sound, the shelf taking presses only once the scene has
// settled, the hourly free coins for a rewarded advertisement paid once and offered again only
// when the store is opened an hour later, nothing paid when no advertisement is ready; the saved
// record read back after each step. Pictures in both languages go to
// <build>/test-pictures/store_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "game/services/_MobileAdsInitialize.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

const std::string kShelf = "Canvas/scrol/conts/";
const std::string kFree = "Canvas/scrol/conts/adm/admbutn";
const std::string kAdClose = "AdOverlay/AdFullScreen/AdClose";

struct StoreGame : BattleGame {
  explicit StoreGame(const std::string& language = "English") : BattleGame(5, language) {
    RewordControl::ResetStatics();
    InterstitialControl::ResetStatics();
    _MobileAdsInitialize::ResetStatics();
    clock("2026-12-23T10:00:00");
    ok({{"cmd", "ads"}, {"fill", true}, {"reward", true}});
  }
  ~StoreGame() {
    RewordControl::ResetStatics();
    InterstitialControl::ResetStatics();
    _MobileAdsInitialize::ResetStatics();
  }
  void clock(const std::string& local) { ok({{"cmd", "clock"}, {"local", local}}); }
  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  // A player past the tutorial with `coin` coins, two nuts and the free-coin stamp `nowdate`.
  Json player(int coin, const std::string& nowdate = "") {
    Json record = callStatic("dDataBeetle", "AddStarterTeam");
    record["tutrial"] = 4;
    record["coin"] = coin;
    record["Kinomis"] = {1, 5};
    record["nowdate"] = nowdate;
    store(record);
    return stored();
  }
  // Opens the store and waits until the shelf takes presses and the advertisement has loaded.
  void open() {
    ok({{"cmd", "load"}, {"scene", "Store"}});
    advance(3.2);
  }
  void click(const std::string& path) {
    ok({{"cmd", "click"}, {"path", path}});
    step(2);
  }
  void buy(int kind) { click(kShelf + "Button" + std::to_string(kind)); }
  bool accepts(const std::string& path) { return find(path)["interactable"] == true; }
  std::string coins() { return find("Canvas/CoinBar/tpcoinv")["text"]; }
  // Closes the advertisement on screen, if one is; answers whether one was.
  bool closeAd() {
    if (!shown(kAdClose)) return false;
    click(kAdClose);
    advance(0.5);
    return true;
  }
  // Watches the rewarded advertisement to its end from the free-coin button; answers whether one
  // was shown.
  bool watch() {
    click(kFree);
    advance(5.2);
    return closeAd();
  }
  size_t logMark() { return ok({{"cmd", "log"}, {"since", 0}})["next"]; }
  bool logged(size_t since, const std::string& fragment) {
    for (const Json& line : ok({{"cmd", "log"}, {"since", since}})["lines"])
      if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
  }
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }
};

TEST(Store, ANutIsBoughtWithCoinsOrRefusedWithTheRefusalSound) {
  struct Case {
    const char* what;
    int coin, kind;
    bool bought;
    int left;
    const char* shown;
  };
  const Case cases[] = {
      {"999 coins do not buy a 1,000 nut", 999, 4, false, 999, "999"},
      {"999 coins buy a 100 nut", 999, 3, true, 899, "899"},
      {"exactly the price leaves nothing", 1000, 4, true, 0, "0"},
      {"the dearest nut", 5200, 8, true, 200, "200"},
      {"one short of the gold nut", 2999, 7, false, 2999, "2,999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreGame g;
    const Json before = g.player(c.coin);
    g.open();
    ASSERT_TRUE(g.accepts(kShelf + "Button" + std::to_string(c.kind)));
    g.clips();
    g.buy(c.kind);
    const Json after = g.stored();
    const std::vector<std::string> clips = g.clips();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(g.coins(), c.shown);
    if (!c.bought) {
      EXPECT_TRUE(after == before) << "a refused nut changes nothing";
      EXPECT_EQ(clips.back(), "Audio/bu");
      EXPECT_FALSE(g.find("kinomi(Clone)")["found"]);
      continue;
    }
    EXPECT_EQ(clips.back(), "Audio/coin");
    EXPECT_EQ(after["coin"], c.left);
    EXPECT_EQ(after["Kinomis"], Json({1, 5, c.kind})) << "the nut joins the ones owned";
    const Json nut = g.find("kinomi(Clone)");
    ASSERT_TRUE(nut["found"]) << "the bought nut hops off the shelf";
    EXPECT_EQ(nut["sprite"], "Sprites/kinomi" + std::to_string(c.kind));
    Json rest = after;
    rest["coin"] = before["coin"];
    rest["Kinomis"] = before["Kinomis"];
    EXPECT_TRUE(rest == before) << "nothing else changes";
    g.advance(2.5);
    EXPECT_FALSE(g.find("kinomi(Clone)")["found"]) << "and is gone after its hop";
    EXPECT_EQ(g.problems(), "");
  }
}

TEST(Store, TheShelfTakesPressesOnlyOnceTheSceneHasSettled) {
  StoreGame g;
  g.player(1000);
  g.ok({{"cmd", "load"}, {"scene", "Store"}});
  g.advance(1);
  for (int kind = 1; kind <= 8; ++kind)
    EXPECT_FALSE(g.accepts(kShelf + "Button" + std::to_string(kind))) << kind;
  g.buy(1);
  EXPECT_EQ(g.stored()["coin"], 1000) << "a tap in the first seconds buys nothing";
  EXPECT_TRUE(g.accepts("Canvas/backbtn")) << "leaving is always possible";
  g.advance(2.2);
  for (int kind = 1; kind <= 8; ++kind)
    EXPECT_TRUE(g.accepts(kShelf + "Button" + std::to_string(kind))) << kind;
  g.buy(1);
  g.buy(2);
  EXPECT_EQ(g.stored()["coin"], 800);
  EXPECT_EQ(g.stored()["Kinomis"], Json({1, 5, 1, 2}));
  // Only the shelf's kinds are sold, whoever asks.
  const Json before = g.stored();
  for (int kind : {0, 9, -3}) {
    g.ok({{"cmd", "call"},
          {"path", "MainControl"},
          {"component", "stMain"},
          {"method", "BBBBUYBuy"},
          {"args", {kind}}});
    EXPECT_TRUE(g.stored() == before) << kind;
  }
  g.click("Canvas/backbtn");
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.problems(), "");
}

TEST(Store, FreeCoinsArePaidOnceAndOfferedAgainOnlyAnHourLater) {
  StoreGame g;  // 10:00:00
  g.player(250);
  g.open();
  ASSERT_TRUE(g.accepts(kFree)) << "a first visit offers the free coins";
  ASSERT_TRUE(g.watch());
  Json after = g.stored();
  EXPECT_EQ(after["coin"], 1250);
  EXPECT_EQ(after["Kinomis"], Json({1, 5}));
  const std::string stamp = after["nowdate"];
  // An hour after the moment of the grant, a few seconds past ten.
  EXPECT_GE(stamp, "20261223110000");
  EXPECT_LE(stamp, "20261223110030");
  EXPECT_EQ(g.coins(), "1,250");
  EXPECT_FALSE(g.accepts(kFree));
  EXPECT_TRUE(g.shown("Canvas/alert")) << "the toast of the coins";
  EXPECT_EQ(g.find("Canvas/alert/alertcom")["text"], "+1,000");

  // Staying in the store past the hour does not bring the offer back, nor does a press.
  g.clock("2026-12-23T11:30:00");
  g.advance(2);
  EXPECT_FALSE(g.accepts(kFree));
  g.click(kFree);
  g.advance(6);
  EXPECT_FALSE(g.closeAd());
  EXPECT_EQ(g.stored()["coin"], 1250);

  struct Visit {
    const char* at;
    bool offered;
  };
  // The grant was at 10:00:0x: the offer stands again from 11:00:0x on.
  const Visit visits[] = {{"2026-12-23T10:30:00", false},
                          {"2026-12-23T10:59:59", false},
                          {"2026-12-23T11:00:40", true}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.at);
    g.clock(v.at);
    g.open();
    EXPECT_EQ(g.accepts(kFree), v.offered);
    if (!v.offered) {
      // Asked for all the same, it pays nothing.
      g.ok({{"cmd", "call"},
            {"path", "MainControl"},
            {"component", "stMain"},
            {"method", "AdmoPn"}});
      g.advance(6);
      EXPECT_FALSE(g.closeAd()) << "no advertisement is shown for coins not on offer";
      EXPECT_EQ(g.stored()["coin"], 1250);
    }
  }
  ASSERT_TRUE(g.watch());
  EXPECT_EQ(g.stored()["coin"], 2250);
  EXPECT_GE(g.stored()["nowdate"].get<std::string>(), "20261223120040");
  EXPECT_FALSE(g.accepts(kFree));
  EXPECT_EQ(g.problems(), "");
}

TEST(Store, NothingIsPaidWithoutAnAdvertisementWatchedToItsEnd) {
  struct Case {
    const char* what;
    bool fill, reward;
  };
  const Case cases[] = {{"no advertisement to show", false, true},
                        {"watched but the network pays no reward", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreGame g;
    g.ok({{"cmd", "ads"}, {"fill", c.fill}, {"reward", c.reward}});
    const Json before = g.player(40);
    g.open();
    ASSERT_TRUE(g.accepts(kFree));
    EXPECT_EQ(g.watch(), c.fill);
    EXPECT_TRUE(g.stored() == before);
    EXPECT_TRUE(g.accepts(kFree)) << "the offer still stands";
    EXPECT_EQ(g.coins(), "40");
    EXPECT_EQ(g.problems(), "");
  }
}

TEST(Store, PicturesInBothLanguages) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    const std::string tag = std::string(language) == "English" ? "en" : "ja";
    StoreGame g(language);
    g.player(12345);
    g.open();
    EXPECT_EQ(g.coins(), "12,345");
    g.screenshot(picturePath("store_" + tag + ".png"));
    g.buy(7);
    g.step(4);
    g.screenshot(picturePath("store_" + tag + "_bought.png"));
    g.advance(2.5);
    EXPECT_TRUE(g.watch());
    g.screenshot(picturePath("store_" + tag + "_free.png"));
    EXPECT_EQ(g.problems(), "");
  }
}

}  // namespace
}  // namespace engine::testing
