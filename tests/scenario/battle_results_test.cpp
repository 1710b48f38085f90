// The results of a real battle through the driver, read back from the stored record as the next
// session would read it: a won battle of the first stage pays its levels, unlock, pot and won
// battle the moment its first panel opens and its coins, leaves and nuts the moment the second
// opens; a lost one stores nothing, unless the rescue advertisement is watched, and then only the
// nuts. Pictures of both victory panels and the defeat panel go to
// <build>/test-pictures/results_*.png.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 30.0;

struct ResultsGame : BattleGame {
  explicit ResultsGame(uint64_t seed) : BattleGame(seed) {
    RewordControl::ResetStatics();
    InterstitialControl::ResetStatics();
  }
  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  // The stored record without what the map writes as it opens (its stage list, chip flags and
  // tutorial step), so a script that lands on the map reads what the battle stored.
  Json storedByBattle() {
    Json record = stored();
    for (const char* mapOwned : {"stageList", "chipLst", "tutrial"}) record.erase(mapOwned);
    return record;
  }
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  size_t logMark() { return ok({{"cmd", "log"}, {"since", 0}})["next"]; }
  bool logged(size_t since, const std::string& fragment) {
    const Json answer = ok({{"cmd", "log"}, {"since", since}});
    for (const Json& line : answer["lines"])
      if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
  }
  // The battle has asked for `scene`: it is loaded, or (a scene not shipped yet) it was looked for.
  bool leftFor(size_t since, const std::string& scene) {
    return this->scene() == scene || logged(since, "scene not found: " + scene);
  }
  // Error lines and missing resources of the whole run, but for a scene not shipped yet.
  std::string problems(const std::string& unshippedScene) {
    std::vector<std::string> out;
    for (const std::string& line : problemsSince(host->log(), 0))
      if (line.find(unshippedScene) == std::string::npos) out.push_back(line);
    return joinLines(out);
  }
};

TEST(BattleResults, AWonBattleIsStoredAsEachPanelOpens) {
  ResultsGame g(3);
  Json record = g.saveTeam(12);
  record["stageList"] = {1};
  record["coin"] = 500;
  record["TsuboList"] = {{{"st", 2}, {"lvl", 1}, {"BTLCOUNT", 1}, {"TYPE_ID", "1001"}}};
  g.store(record);
  g.start(0, mapStageLevel(1, 1));

  bool won = false;
  for (double t = 0; t < 300 && !won; t += 5 * kFrame) {
    g.step(5);
    won = g.main("ClearFlg") == true;
  }
  ASSERT_TRUE(won) << "the battle was not won";
  // The first panel has just opened: none of its animation has run yet.
  const Json paid = g.stored();
  EXPECT_EQ(paid["stageList"], Json({1, 2})) << "the next stage is unlocked";
  EXPECT_EQ(paid["TsuboList"][0]["st"], 3) << "the pot is ready";
  EXPECT_EQ(paid["battleCount"], 1);
  EXPECT_EQ(paid["coin"], 500) << "coins come with the second panel";
  ASSERT_EQ(paid["myBugs"].size(), 3u);
  for (const Json& bug : paid["myBugs"]) {
    SCOPED_TRACE(bug["keyIMG"].get<std::string>());
    // Level 12 at stage level 1 gains 1000 / 44; a starter's first threshold is 0.
    EXPECT_EQ(bug["lvl"], 13);
    EXPECT_EQ(bug["nextLevel"], 1000 / 44);
    EXPECT_EQ(bug["Leafs"][2]["kaiho"], 7) << "the first closed slot is a level-up nearer";
  }

  g.advance(1.5);
  g.screenshot(picturePath("results_endpanel_fill.png"));  // the experience bars filling up
  g.advance(0.8);                                          // the new level with its sparkle
  g.screenshot(picturePath("results_endpanel.png"));
  EXPECT_EQ(g.find("Canvas/EndPanel/newClPanel1/lvlPnl/pnllvl")["text"], "Lv.13");
  g.advance(3);
  EXPECT_EQ(g.stored(), paid) << "the animation stores nothing of its own";

  // A panel can be filled from a script with any insect record.
  g.ok({{"cmd", "call"},
        {"path", "Main"},
        {"component", "bMain"},
        {"method", "CharClick"},
        {"args", {"newClPanel2", paid["myBugs"][0]}}});
  EXPECT_EQ(g.find("Canvas/EndPanel/newClPanel2/pnlname")["text"], "Japanese Rhinoceros Beetle");
  EXPECT_EQ(g.find("Canvas/EndPanel/newClPanel2/lvlPnl/pnllvl")["text"], "Lv.13");

  const Json nuts = g.main("kinomiLst");
  const int leaves = g.main("leafCount");
  g.click("Canvas/EndPanel/EndBtn");
  const Json rewards = g.storedByBattle();
  EXPECT_TRUE(g.shown("Canvas/EndPanel2"));
  EXPECT_FALSE(g.shown("Canvas/EndPanel"));
  const int coins = rewards["coin"].get<int>() - 500;
  EXPECT_GE(coins, 200 + 50);
  EXPECT_LE(coins, 200 + 99);
  EXPECT_EQ(rewards["Kinomis"], nuts);
  EXPECT_EQ(rewards["Leafs"].size(), static_cast<size_t>(leaves));
  EXPECT_EQ(rewards["myBugs"], paid["myBugs"]);
  EXPECT_TRUE(g.shown("Canvas/EndPanel2/VidzButton"));
  g.advance(0.2 * static_cast<double>(leaves + 7) + 0.5);  // every item has appeared
  g.screenshot(picturePath("results_endpanel2.png"));
  EXPECT_EQ(g.ok({{"cmd", "children"}, {"path", "Canvas/EndPanel2/gtitems"}})["children"].size(),
            static_cast<size_t>(leaves) + std::set<int>(nuts.begin(), nuts.end()).size());

  size_t mark = g.logMark();
  g.click("Canvas/EndPanel2/MapBtn");
  g.advance(0.5);
  EXPECT_TRUE(g.leftFor(mark, "map"));
  EXPECT_EQ(g.storedByBattle(), rewards);
  EXPECT_EQ(g.problems("map"), "");
}

TEST(BattleResults, ALostBattleKeepsItsNutsOnlyThroughTheRescue) {
  for (bool rescue : {false, true}) {
    SCOPED_TRACE(rescue ? "rescued" : "left");
    ResultsGame g(5);
    Json record = g.saveTeam(3);
    record["Kinomis"] = {7};
    record["coin"] = 40;
    g.store(record);
    g.ok({{"cmd", "ads"}, {"fill", true}, {"reward", true}});
    g.start(0, 1);
    g.advance(1.5);  // the battle's rewarded advertisement has loaded
    g.setMain("kinomiLst", {1, 4, 1});
    g.setMain("leafCount", 2);
    for (const std::string& p : g.paths("players"))
      g.ok(
          {{"cmd", "set"}, {"path", p}, {"component", "bPlayer"}, {"field", "life"}, {"value", 0}});
    const std::string panel = "Canvas/BadEnd(Clone)";
    for (int i = 0; i < 120 && !g.shown(panel); ++i) g.step();
    ASSERT_TRUE(g.shown(panel)) << "no defeat panel";
    g.advance(1);
    const Json before = g.storedByBattle();
    EXPECT_EQ(before["Kinomis"], Json({7})) << "the defeat itself stores nothing";
    EXPECT_EQ(g.ok({{"cmd", "children"}, {"path", panel + "/gtitems"}})["children"].size(), 2u);
    if (!rescue) g.screenshot(picturePath("results_defeat.png"));
    const Json nuts = g.main("kinomiLst");

    size_t mark = g.logMark();
    Json after = before;
    if (rescue) {
      g.click(panel + "/BEVidzButton");
      g.advance(5.2);
      g.click("AdOverlay/AdFullScreen/AdClose");
      g.advance(0.5);
      for (const Json& kind : nuts) after["Kinomis"].push_back(kind);
    } else {
      g.click(panel + "/bebtn1");
      g.advance(0.5);
    }
    EXPECT_EQ(g.storedByBattle(), after) << "only the nuts, and only when rescued";
    EXPECT_TRUE(g.leftFor(mark, "map"));
    EXPECT_EQ(g.problems("map"), "");
  }
}

}  // namespace
}  // namespace engine::testing
