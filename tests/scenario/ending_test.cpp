// The chip award "chipget" and the ending "Ending" through the real game: the award's story line
// and sockets for the chips the stored record owns, reached from a boss's first win, and its
// button back to the map; the ending reached by winning the last missing chip in a real battle,
// its two story lines, the hero's walk to the rocket, the lift-off and the way back to the map.
// Neither scene stores anything. Pictures of both scenes in both languages and of the lift-off
// go to <build>/test-pictures/chipget_*.png and <build>/test-pictures/ending_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

constexpr int kChips = 10;

struct EndingGame : BattleGame {
  explicit EndingGame(uint64_t seed = 1, const std::string& language = "English")
      : BattleGame(seed, language) {
    RewordControl::ResetStatics();
    InterstitialControl::ResetStatics();
  }
  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  void load(const std::string& scene) { ok({{"cmd", "load"}, {"scene", scene}}); }
  std::string text(const std::string& path) { return find(path)["text"]; }
  std::string sprite(const std::string& path) { return find(path)["sprite"]; }
  std::string msg(const std::string& code) {
    return callStatic("Base", "Msg", {code, ""}).get<std::string>();
  }
  Json ending(const std::string& field) {
    return ok({{"cmd", "get"},
               {"path", "MainControl"},
               {"component", "endMain"},
               {"field", field}})["value"];
  }
  double y(const std::string& path) { return find(path)["position"][1].get<double>(); }
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }

  // Plays the boss stage `stageIndex` to its win, as the map would start it, and continues to
  // the second results panel. The late areas' foes outlast any team, so each wave and the boss
  // are knocked out as they come.
  bool winBoss(int stageIndex, int stageLvl) {
    start(stageIndex, stageLvl);
    auto knockOut = [&] {
      for (const std::string& p : paths("enemys"))
        ok({{"cmd", "set"}, {"path", p}, {"component", "bEnemy"}, {"field", "life"}, {"value", 0}});
      return main("ClearFlg") == true;
    };
    if (!until(knockOut, 120, 10)) {
      ADD_FAILURE() << "the boss of stage index " << stageIndex << " was not beaten";
      return false;
    }
    if (!until([&] { return shown("Canvas/EndPanel/EndBtn"); }, 10)) return false;
    click("Canvas/EndPanel/EndBtn");
    return shown("Canvas/EndPanel2/MapBtn");
  }
};

// chipLst with the first `owned` chips won.
std::vector<int> chipsOwned(int owned, int length = kChips) {
  std::vector<int> chips(static_cast<size_t>(length), 0);
  for (int i = 0; i < owned && i < length; ++i) chips[static_cast<size_t>(i)] = 1;
  return chips;
}

TEST(ChipAward, TheStoryLineAndSocketsFollowTheChipsOwnedAndNothingIsStored) {
  struct Case {
    const char* name;
    std::vector<int> chipLst;
    int message;  // CPVAL + this
    int newest;   // the chip shown large; 0 for the empty socket
  };
  const Case cases[] = {
      {"a record the map has not set up", {}, 1, 0},
      {"no chip owned", chipsOwned(0), 1, 0},
      {"one chip owned", chipsOwned(1), 1, 1},
      {"five chips owned", chipsOwned(5), 5, 5},
      {"chips won out of order", {1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 2, 3},
      // More flags than areas would ask for a story line there is none of.
      {"a record longer than the ten areas", chipsOwned(12, 12), 10, 10},
  };
  EndingGame g(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json record = g.saveTeam(5);
    record["chipLst"] = c.chipLst;
    g.store(record);
    const Json before = g.stored();
    g.load("chipget");
    g.step(2);
    const std::string expected = g.msg("CPVAL" + std::to_string(c.message));
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(g.text("Canvas/compnl/Commentv"), expected);
    for (int n = 1; n <= kChips; ++n) {
      const size_t at = static_cast<size_t>(n - 1);
      const bool owned = at < c.chipLst.size() && c.chipLst[at] == 1;
      EXPECT_EQ(g.sprite("Canvas/chips/chip" + std::to_string(n)),
                owned ? "Sprites/chip/chip" + std::to_string(n) : "Sprites/chip/empty")
          << "socket " << n;
    }
    EXPECT_EQ(g.sprite("Canvas/chipimg"),
              c.newest ? "Sprites/chip/chip" + std::to_string(c.newest) : "Sprites/chip/empty");
    EXPECT_EQ(g.stored(), before) << "the award only shows";
  }
  // The wording itself, so an empty or shifted table shows here.
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), "All ten chips are together!\nHurry to the rocket!");
  EXPECT_EQ(g.problems(), "");
}

TEST(ChipAward, TheButtonLeadsBackToTheMapInEitherLanguage) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    EndingGame g(4, language);
    Json record = g.saveTeam(20);
    record["chipLst"] = chipsOwned(2);
    record["stageList"] = std::vector<int>(10, 1);
    g.store(record);
    g.load("chipget");
    g.step(2);
    EXPECT_EQ(g.text("Canvas/ttlpnl/_C262297"), g.msg("_C262297")) << "the title is dressed";
    EXPECT_EQ(g.text("Canvas/mapbtn/_C262261"), g.msg("_C262261"));
    EXPECT_EQ(g.text("Canvas/compnl/Commentv"), g.msg("CPVAL2"));
    g.screenshot(
        picturePath(std::string("chipget_") + (language[0] == 'E' ? "en" : "ja") + ".png"));
    const Json before = g.stored();
    EXPECT_EQ(g.click("Canvas/mapbtn")["hit"], "Canvas/mapbtn");
    EXPECT_EQ(g.clips(), std::vector<std::string>({"Audio/puni"})) << "the click sound";
    g.advance(0.5);
    EXPECT_EQ(g.scene(), "map");
    Json after = g.stored();
    EXPECT_EQ(after["chipLst"], before["chipLst"]);
    EXPECT_EQ(after["coin"], before["coin"]);
    EXPECT_EQ(after["myBugs"], before["myBugs"]);
    EXPECT_EQ(g.problems(), "");
  }
}

// A boss's first win hands over to the award, which counts the chip just stored.
TEST(ChipAward, ABossesFirstWinShowsTheChipItWon) {
  EndingGame g(6);
  Json record = g.saveTeam(40);
  record["stageList"] = std::vector<int>(10, 1);
  record["chipLst"] = chipsOwned(1);
  g.store(record);
  ASSERT_TRUE(g.winBoss(9, mapStageLevel(2, 5)));
  const Json won = g.stored();
  EXPECT_EQ(won["chipLst"], Json(chipsOwned(2)));
  g.click("Canvas/EndPanel2/MapBtn");
  ASSERT_TRUE(g.until([&] { return g.scene() == "chipget"; }, 3)) << "still in " << g.scene();
  g.step();
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), g.msg("CPVAL2"));
  EXPECT_EQ(g.sprite("Canvas/chipimg"), "Sprites/chip/chip2");
  EXPECT_EQ(g.sprite("Canvas/chips/chip2"), "Sprites/chip/chip2");
  EXPECT_EQ(g.sprite("Canvas/chips/chip3"), "Sprites/chip/empty");
  g.click("Canvas/mapbtn");
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.stored()["chipLst"], won["chipLst"]);
  EXPECT_EQ(g.problems(), "");
}

// The last area chip won in a real battle leads through the ending back to the map.
TEST(Ending, TheLastChipLeadsThroughTheRocketsLiftOffBackToTheMap) {
  EndingGame g(7);
  Json record = g.saveTeam(60);
  record["stageList"] = std::vector<int>(50, 1);
  record["chipLst"] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  g.store(record);
  ASSERT_TRUE(g.winBoss(49, mapStageLevel(10, 5)));
  const Json won = g.stored();
  EXPECT_EQ(won["chipLst"], Json(std::vector<int>(kChips, 1))) << "the tenth chip is stored";
  g.click("Canvas/EndPanel2/MapBtn");
  ASSERT_TRUE(g.until([&] { return g.scene() == "Ending"; }, 3)) << "still in " << g.scene();
  g.step();

  // Nothing said yet; after a second the first line and the button.
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), "");
  EXPECT_FALSE(g.shown("Canvas/LeftBottom/nxtbtn"));
  g.clips();
  g.advance(1.1);
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), g.msg("ENDV1"));
  EXPECT_TRUE(g.shown("Canvas/LeftBottom/nxtbtn"));
  EXPECT_EQ(g.clips(), std::vector<std::string>({"Audio/puni"}));
  g.screenshot(picturePath("ending_en.png"));

  const double heroStart = g.find("kbtn")["position"][0].get<double>();
  g.advance(1);
  EXPECT_EQ(g.find("kbtn")["position"][0].get<double>(), heroStart) << "the hero waits";
  g.click("Canvas/LeftBottom/nxtbtn");
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), g.msg("ENDV2"));
  EXPECT_TRUE(g.shown("Canvas/LeftBottom/nxtbtn"));
  EXPECT_EQ(g.ending("step"), 1);
  g.click("Canvas/LeftBottom/nxtbtn");
  EXPECT_EQ(g.ending("step"), 2);
  EXPECT_FALSE(g.shown("Canvas/LeftBottom/nxtbtn")) << "no button while the hero walks";
  EXPECT_EQ(g.ending("point")["path"], "rocket");

  // The walk: towards the rocket, bobbing as it goes, the bob turning every second.
  const double rocketY = g.y("rocket");
  const double bob = g.ending("py").get<double>();
  g.advance(1);
  EXPECT_EQ(g.ending("py").get<double>(), -bob);
  EXPECT_GT(g.find("kbtn")["position"][0].get<double>(), heroStart + 0.5);
  g.clips();
  ASSERT_TRUE(g.until([&] { return g.find("kbtn")["found"] == false; }, 12)) << "never aboard";
  EXPECT_EQ(g.clips(), std::vector<std::string>({"Audio/start"}));
  EXPECT_EQ(g.y("rocket"), rocketY) << "the rocket waits a second";
  EXPECT_FALSE(g.shown("rocket/fire"));

  // The lift-off: one unit a second, flame lit, smoke spreading.
  g.advance(1.1);
  EXPECT_EQ(g.ending("rocketv"), 1);
  EXPECT_TRUE(g.shown("rocket/fire"));
  const double liftY = g.y("rocket");
  g.advance(2);
  EXPECT_NEAR(g.y("rocket") - liftY, 2.0, 0.1);
  EXPECT_GT(g.find("smoke/puff1")["color"][3].get<double>(), 0.1) << "the smoke shows";
  g.screenshot(picturePath("ending_liftoff.png"));
  EXPECT_FALSE(g.shown("Canvas/LeftBottom/nxtbtn"));

  // Ten seconds after boarding: the rocket is gone and the story ends.
  g.advance(7);
  EXPECT_TRUE(g.shown("Canvas/LeftBottom/nxtbtn"));
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), "The End");
  EXPECT_GT(g.y("rocket") - 1.6, 6.4) << "the rocket has left the sky";
  EXPECT_EQ(g.stored(), won) << "the ending stores nothing";
  g.screenshot(picturePath("ending_end_en.png"));

  g.click("Canvas/LeftBottom/nxtbtn");
  EXPECT_EQ(g.ending("step"), 3);
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.stored()["chipLst"], won["chipLst"]) << "every chip is still owned on the map";
  EXPECT_EQ(g.problems(), "");
}

// The same ending from a record set up by hand, in Japanese: the lines come from the table in
// the device's language, and a tap once the button is back leads to the map.
TEST(Ending, TheStoryIsToldInJapanese) {
  EndingGame g(9, "Japanese");
  Json record = g.saveTeam(30);
  record["chipLst"] = std::vector<int>(kChips, 1);
  g.store(record);
  const Json before = g.stored();
  g.load("Ending");
  g.advance(1.1);
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), g.msg("ENDV1"));
  EXPECT_NE(g.msg("ENDV1"), g.msg("ENDV2"));
  EXPECT_EQ(g.text("Canvas/LeftBottom/nxtbtn/_C262253"), "つぎへ");
  g.screenshot(picturePath("ending_ja.png"));
  g.click("Canvas/LeftBottom/nxtbtn");
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), g.msg("ENDV2"));
  g.click("Canvas/LeftBottom/nxtbtn");
  ASSERT_TRUE(g.until([&] { return g.find("kbtn")["found"] == false; }, 12));
  g.advance(10.1);
  EXPECT_EQ(g.text("Canvas/compnl/Commentv"), "おしまい");
  g.screenshot(picturePath("ending_end_ja.png"));
  g.click("Canvas/LeftBottom/nxtbtn");
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.stored()["chipLst"], before["chipLst"]);
  EXPECT_EQ(g.stored()["myBugs"], before["myBugs"]);
  EXPECT_EQ(g.problems(), "");
}

}  // namespace
}  // namespace engine::testing
