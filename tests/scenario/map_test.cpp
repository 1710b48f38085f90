// The world map through the driver, as a player meets it: the stage list of every area, the
// hand-over to the battle, a new game from an empty data folder, an area announced after a real
// battle won, the daily login bonus across midnight and the review reward. Pictures of the map
// and its panels in both languages go to <build>/test-pictures/map_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

// Common prefix of the stage buttons' paths. The buttons are numbered from 1, so "2" on the end
// gives the second stage's button.
constexpr const char* kList = "Canvas/StageList/ScrollView/Contents/StageButton";

// A battle game with short calls for the map. Tests edit a record, store() it and then loadMap(),
// because the map builds its hints, nodes and panels from the stored record as it loads.
struct MapGame : BattleGame {
  explicit MapGame(uint64_t seed = 1, const std::string& language = "English")
      : BattleGame(seed, language) {
    // Statics outlive a MapGame, and several tests build a new one on each turn of a loop, so the
    // advertisement state is cleared before the game is used.
    RewordControl::ResetStatics();
    InterstitialControl::ResetStatics();
    // Dates in the tests hang on this moment: veteran() stores the same day as its bonus date, and
    // the store's return times lie an hour after it or one second before it.
    ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
    // Advertisements are off by default. The test that watches one turns them on itself before it
    // loads the map.
    ok({{"cmd", "ads"}, {"fill", false}});
  }
  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  // The driver takes a call's arguments as an array, so the record is wrapped as its single
  // element. Edits to a Json from stored() or veteran() reach the game through this call.
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  // Calls the map's method directly, with no tap involved, so it works whatever covers the button.
  // A braced argument such as {"3"} becomes a one-element JSON array. Use click() where being able
  // to reach the button is part of the test.
  Json mapCall(const std::string& method, Json args = Json::array()) {
    return ok({{"cmd", "call"},
               {"path", "MainControl"},
               {"component", "mMain"},
               {"method", method},
               {"args", std::move(args)}});
  }
  void loadMap() { ok({{"cmd", "load"}, {"scene", "map"}}); }
  // Reads the log from the start just for `next`, the position after its last line. Passed to
  // logged(), it leaves out everything written earlier.
  size_t logMark() { return ok({{"cmd", "log"}, {"since", 0}})["next"]; }
  bool logged(size_t since, const std::string& fragment) {
    const Json answer = ok({{"cmd", "log"}, {"since", since}});
    for (const Json& line : answer["lines"])
      if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
  }
  // Covers the whole log from position 0, so one check at the end of a test also catches problems
  // from its first load. Tests expect an empty string.
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }
  // A player past the tutorial with `unlocked` stages open, who has had today's bonus.
  Json veteran(size_t unlocked) {
    // The changes below are made to the returned Json, so the caller must still store() it. The
    // stage list is flat, five to an area: 8 entries open area 1 and three stages of area 2.
    Json record = saveTeam(20);
    // One past the last step the tutorial test covers (0 to 3), so no hints lie over the map.
    record["tutrial"] = 4;
    record["stageList"] = std::vector<int>(unlocked, 1);
    // Equals the day the constructor sets, which keeps the login bonus panel closed. Tests that
    // want the bonus blank this field.
    record["nowDate"] = "20261223";
    return record;
  }
  std::string button(int j) { return kList + std::to_string(j); }
};

// Turns "#RRGGBB" into three fractions from 0 to 1, with no alpha. The 1 in the offset skips the
// '#': for "#00E879", byte(1) reads "E8", 232 / 255 = 0.91.
std::vector<double> rgba(const std::string& hex) {
  auto byte = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
  return {byte(0), byte(1), byte(2)};
}

void expectColour(const Json& found, const std::string& hex, const std::string& what) {
  std::vector<double> want = rgba(hex);
  // A missing key must stop here, since indexing a const Json by an absent key is undefined. The
  // ASSERT leaves just this helper; the calling test carries on.
  ASSERT_TRUE(found.contains("color")) << what;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(found["color"][i].get<double>(), want[i], 0.01) << what;
}

TEST(Map, EachAreaListsItsStagesWithTheirLevelsAndColours) {
  struct Case {
    int area;
    const char* title;
    const char* inner;
    int firstLevel;  // stage 1; each further stage two more
    int stages;
  };
  // Areas 1 to 10 start seven levels apart, from 1 to 64; area 11 breaks the pattern with a single
  // stage at level 80.
  const Case cases[] = {{1, "#00E879", "#68D19F", 1, 5},  {2, "#F5D96E", "#D6BA4F", 8, 5},
                        {3, "#bee6ff", "#77a5c3", 15, 5}, {4, "#9c55d9", "#7228b0", 22, 5},
                        {5, "#87cefa", "#4169e1", 29, 5}, {6, "#00E879", "#68D19F", 36, 5},
                        {7, "#87cefa", "#4169e1", 43, 5}, {8, "#00E879", "#68D19F", 50, 5},
                        {9, "#dcdcdc", "#a9a9a9", 57, 5}, {10, "#e6e6fa", "#87cefa", 64, 5},
                        {11, "#dda0dd", "#8a2be2", 80, 1}};
  MapGame g;
  // 55 is more than the 51 stages there are (ten areas of five, and one), so no button is missing
  // for being locked.
  g.store(g.veteran(55));
  g.loadMap();
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    g.mapCall("StageClick", {std::to_string(c.area)});
    g.step();
    ASSERT_TRUE(g.shown("Canvas/StageList"));
    expectColour(g.find("Canvas/StageList/titimg"), c.title, "title");
    // Runs to 5 for area 11 too, which checks that buttons 2 to 5, used by the area before, are
    // hidden again.
    for (int j = 1; j <= 5; ++j) {
      SCOPED_TRACE("stage " + std::to_string(j));
      bool inArea = j <= c.stages;
      EXPECT_EQ(g.shown(g.button(j)), inArea);
      if (!inArea) continue;
      std::string b = g.button(j) + "/Button";
      expectColour(g.find(b), c.title, "button");
      expectColour(g.find(b + "/inImg"), c.inner, "inner");
      // Area 2 starts at 8, so its stage 3 reads "Lv.12" (8 + 2 * 2).
      EXPECT_EQ(g.find(b + "/stagescr")["text"],
                "Lv." + std::to_string(c.firstLevel + 2 * (j - 1)));
      // An area's last stage shows BOSS in place of its number, so area 11's single stage does
      // too. The others use the Unicode hyphen U+2010, not the ASCII minus: a plain "2-1" would
      // not match.
      std::string label =
          j == c.stages ? "BOSS" : std::to_string(c.area) + "\u2010" + std::to_string(j);
      EXPECT_EQ(g.find(b + "/stageval")["text"], label);
    }
    g.mapCall("StargePnlClose");
  }
  EXPECT_EQ(g.find("Canvas/StageList/bnsVal")["text"], "Home advantage:-");
  EXPECT_EQ(g.problems(), "");
}

TEST(Map, OnlyUnlockedStagesAndAreasAreOffered) {
  MapGame g;
  g.store(g.veteran(8));  // area 2 open up to its third stage
  g.loadMap();
  EXPECT_TRUE(g.shown("map2/stageclick"));
  EXPECT_FALSE(g.shown("map3/stageclick")) << "area 3 is still locked";
  // A real click on the node, unlike the direct StageClick calls elsewhere, so it also shows that
  // the node can be reached.
  g.click("map2/stageclick");
  g.step(2);
  ASSERT_TRUE(g.shown("Canvas/StageList"));
  EXPECT_EQ(g.find("Canvas/StageList/titimg/Text")["text"], "Tumbleweed Plains");
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(g.shown(g.button(j)), j <= 3) << "stage " << j;
}

TEST(Map, AStageButtonHandsItsStageToTheBattle) {
  MapGame g;
  g.store(g.veteran(55));
  g.loadMap();
  g.mapCall("StageClick", {"3"});
  g.step();
  g.click(g.button(2) + "/Button");
  g.step(2);
  // Area 3 starts at level 15, so stage 2 is 17. The index counts from 0 across all areas: 2 * 5 +
  // 1 = 11. Both are set before the scene changes, which takes up to two more seconds.
  EXPECT_EQ(g.getStatic("bMain", "stageLvl"), 17);
  EXPECT_EQ(g.getStatic("bMain", "stageIndex"), 11);
  g.advance(2);
  EXPECT_EQ(g.scene(), "Stage3");
  // Area 11's one stage is the last boss.
  g.loadMap();
  g.mapCall("StageClick", {"11"});
  g.mapCall("StageStartClick", {1});
  // Index 50 follows the fifty stages of areas 1 to 10. StageStartClick takes the stage's number
  // within the area, counted from 1, and relies on the StageClick before it for the area.
  EXPECT_EQ(g.getStatic("bMain", "stageLvl"), 80);
  EXPECT_EQ(g.getStatic("bMain", "stageIndex"), 50);
}

TEST(Map, TheCameraSwipesOverTheMapAndIsKeptForTheNextVisit) {
  MapGame g;
  g.store(g.veteran(55));
  g.loadMap();
  // Swipes over open sea at the right edge, level with the nodes named: a press on a node
  // would open it on release, as a tap does.
  auto sea = [&](const std::string& node) {
    // Asked anew on each call, because a node's place on the screen shifts whenever the camera
    // moves.
    Json at = g.ok({{"cmd", "point"}, {"path", node}})["screen"];
    return Json::array({710, at[1]});
  };
  // Both ends are worked out before the drag is sent, so they belong to the same camera position.
  auto swipe = [&](const std::string& from, const std::string& to) {
    g.ok({{"cmd", "drag"}, {"from", sea(from)}, {"to", sea(to)}});
  };
  double before = g.find("Main Camera")["position"][1];
  swipe("map3", "mapbase");
  g.step(2);
  Json at = g.find("Main Camera")["position"];
  EXPECT_GT(at[1].get<double>(), before) << "dragging the map down looks further up it";
  // Swiping far away stops at the edge of the drawn map.
  for (int i = 0; i < 20; ++i) swipe("mapbase", "map9");
  g.step(2);
  EXPECT_GE(g.find("Main Camera")["position"][1].get<double>(), 1.0);
  // Moves the camera up off the edge it was stopped at, so the position compared after the battle
  // is not simply the limit of the map.
  swipe("map3", "mapbase");
  g.step(2);
  ASSERT_EQ(g.scene(), "map") << "no swipe over the sea opens anything";
  // Noted before leaving. The visit to Stage1 in between matters: the camera there is another
  // scene's, so the map has to restore the position itself.
  at = g.find("Main Camera")["position"];
  g.mapCall("StageClick", {"1"});
  g.mapCall("StageStartClick", {1});
  g.advance(2);
  ASSERT_EQ(g.scene(), "Stage1");
  g.loadMap();
  Json back = g.find("Main Camera")["position"];
  EXPECT_NEAR(back[0].get<double>(), at[0].get<double>(), 1e-4);
  EXPECT_NEAR(back[1].get<double>(), at[1].get<double>(), 1e-4);
}

TEST(Map, TheGroundsAreMarkedForAReadyPotAndTheStoresCoins) {
  struct Case {
    const char* name;
    Json pots;
    Json gift;
    const char* storeAgain;  // when the store's rewarded coins come back
    bool potMark, storeMark;
  };
  // The extra pair of braces makes a list holding one pot. `gift` below has one pair fewer and is
  // a bare object, as the record's prsTsubo holds one insect, or null for none.
  const Json growing = {{{"st", 2}, {"lvl", 1}, {"BTLCOUNT", 1}, {"TYPE_ID", "1001"}}};
  const Json ready = {{{"st", 3}, {"lvl", 1}, {"BTLCOUNT", 0}, {"TYPE_ID", "1001"}}};
  const Json gift = {{"st", 3}, {"lvl", 1}, {"BTLCOUNT", 0}, {"TYPE_ID", "1001"}};
  // Return times are written as year, month, day, hour, minute, second. With the clock at
  // 10:00:00, 09:59:59 has passed and marks the store, 11:00:00 has not, and an empty time counts
  // as passed.
  const Case cases[] = {
      {"nothing waiting", growing, nullptr, "20261223110000", false, false},
      {"a pot ready", ready, nullptr, "20261223110000", true, false},
      {"a gift insect waiting", growing, gift, "20261223110000", true, false},
      {"the store's coins back", growing, nullptr, "20261223095959", false, true},
      {"never taken", growing, nullptr, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapGame g;  // the clock stands at 2026-12-23 10:00:00
    Json record = g.veteran(3);
    record["TsuboList"] = c.pots;
    record["prsTsubo"] = c.gift;
    // Not the same key as "nowDate", which veteran() sets: the lower-case one holds the store's
    // return time, the other the day of the last login bonus. Mixing them up changes both marks
    // and bonus.
    record["nowdate"] = c.storeAgain;
    g.store(record);
    g.loadMap();
    EXPECT_EQ(g.shown("mapbase/hatena"), c.potMark);
    EXPECT_EQ(g.shown("mapbase/bikkuri"), c.storeMark);
  }
}

TEST(Map, ATeamMemberOpensItsPowerUpScreen) {
  MapGame g;
  g.store(g.veteran(1));
  g.loadMap();
  g.click("Canvas/LeftTop/TemBtn");
  g.step(2);
  ASSERT_TRUE(g.shown("Canvas/TeamPnl"));
  EXPECT_EQ(g.find("Canvas/TeamPnl/tmbtn2/Image")["sprite"], "Char/kwg29");
  g.click("Canvas/TeamPnl/tmbtn2");
  g.step(2);
  // The choice is handed over through pMain's statics, checked here before the powerup scene
  // loads. Both must name the insect whose sprite the button showed.
  EXPECT_EQ(g.getStatic("pMain", "mb")["keyIMG"], "kwg29");
  EXPECT_EQ(g.getStatic("pMain", "bi")["IMG"], "kwg29");
  g.advance(1);
  EXPECT_EQ(g.scene(), "powerup");
}

TEST(Map, ANewGameGetsTheStartersAndGoesToTheOpening) {
  MapGame g;
  // No record is stored first: this load has to create one itself.
  g.loadMap();
  Json record = g.stored();
  ASSERT_EQ(record["myBugs"].size(), 3u);
  EXPECT_EQ(record["TeamIDs"], Json({1, 2, 3}));
  EXPECT_EQ(record["stageList"], Json({1}));
  EXPECT_EQ(record["chipLst"].size(), 10u);
  EXPECT_FALSE(g.shown("map2/stageclick"));
  g.advance(4.5);
  EXPECT_EQ(g.scene(), "op");
  // The next visit is the first battle's tutorial, not a second new game.
  g.loadMap();
  EXPECT_EQ(g.stored()["myBugs"].size(), 3u);
  EXPECT_TRUE(g.shown("Canvas/LeftTop/RigCom"));
  EXPECT_EQ(g.find("Canvas/LeftTop/RigCom/lfCom")["text"],
            "Off to the first stage!\nTap \"1‐1\" to begin.");
  EXPECT_EQ(g.problems(), "");
}

TEST(Map, TheTutorialGuidesByStep) {
  // One tutorial step and what the map shows for it. A null `comment` means no hint text is
  // checked. `storedStep` is the step in the record after the map has loaded.
  struct Case {
    int step;
    const char* comment;
    std::vector<const char*> shown, hidden;
    int storedStep;
  };
  // Loading the map moves the record on in one case, from 1 to 2: the power-up hint is shown once
  // and the next visit shows the grounds. Steps 0, 2 and 3 stay as they were.
  const Case cases[] = {
      {0, "Off to the first stage!\nTap \"1‐1\" to begin.", {"map1/yaji"}, {"mapbase/yaj"}, 0},
      {1,
       "Congratulations on your first win!\nTap a team insect to power it up.",
       {"Canvas/LeftTop/TemBtn/yajipnl", "Canvas/RightTop/ttlPnl3"},
       {"Canvas/RightTop/settbtn", "Canvas/RightTop/TwitBtn", "Canvas/BottomMenu"},
       2},
      {2,
       "Visit the insect grounds!\nFeed nuts to a pot and a new insect will hatch.",
       {"mapbase/yaj", "mapbase/stageclick"},
       {"Canvas/RightTop/settbtn", "Canvas/RightTop/TwitBtn"},
       2},
      {3, nullptr, {"Canvas/RightTop/settbtn"}, {"Canvas/LeftTop/RigCom", "map1/yaji"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial step " + std::to_string(c.step));
    MapGame g;
    Json record = g.veteran(1);
    record["tutrial"] = c.step;
    g.store(record);
    g.loadMap();
    if (c.comment) {
      EXPECT_TRUE(g.shown("Canvas/LeftTop/RigCom"));
      EXPECT_EQ(g.find("Canvas/LeftTop/RigCom/lfCom")["text"], c.comment);
    }
    for (const char* p : c.shown) EXPECT_TRUE(g.shown(p)) << p;
    for (const char* p : c.hidden) EXPECT_FALSE(g.shown(p)) << p;
    EXPECT_EQ(g.stored()["tutrial"], c.storedStep);
    if (c.step == 0) {
      // The grounds cannot be entered before the first battle is won.
      EXPECT_NE(g.click("mapbase/stageclick")["hit"], "mapbase/stageclick");
      EXPECT_EQ(g.find("Canvas/RightTop")["localScale"][0], 0);
    }
    if (c.step == 2) {
      // Index 3 is the alpha: the ship is in the scene but fully transparent, so the click below
      // also checks that it takes no taps.
      EXPECT_EQ(g.find("admarea/hune")["color"][3], 0) << "the ship waits until later";
      EXPECT_NE(g.click("admarea/hune")["hit"], "admarea/hune");
    }
    EXPECT_EQ(g.problems(), "");
  }
}

// Passes whether or not a scene is in the build: a shipped one must open, and an absent one must
// leave the player on the map with a line in the log.
TEST(Map, AButtonToASceneNotShippedKeepsThePlayerOnTheMap) {
  MapGame g;
  g.store(g.veteran(1));
  g.loadMap();
  for (const char* scene : {"zukan", "wazalist", "Store"}) {
    SCOPED_TRACE(scene);
    // Taken anew for each scene, so that the message about an earlier one cannot satisfy the
    // check.
    size_t mark = g.logMark();
    g.mapCall("GoScene", {scene});
    g.advance(1);
    bool shipped = g.scene() == scene;
    if (!shipped) {
      EXPECT_EQ(g.scene(), "map");
      EXPECT_TRUE(g.logged(mark, "is not in this build"));
    }
    // GoScene is called on the map's own component, so the next turn needs the map back.
    if (shipped) g.loadMap();
  }
  // The log line about an absent scene must not count as a problem, or this would fail.
  EXPECT_EQ(g.problems(), "");
}

TEST(Map, WinningAreaOnesBossAnnouncesAreaTwo) {
  MapGame g(3);
  Json record = g.saveTeam(30);
  // Five entries, so index 5, area 2's first stage, does not exist yet. The win adds it as 2,
  // meaning opened but not announced; the map turns it into 1.
  record["stageList"] = {1, 1, 1, 1, 1};
  // Area 1's chip already won: the boss is a rematch, so the battle goes straight to the map.
  record["chipLst"] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  record["tutrial"] = 4;
  record["nowDate"] = "20261223";
  g.store(record);
  // Index 4 is area 1's fifth stage, counted from 0, while mapStageLevel is given area and stage
  // counted from 1.
  g.start(4, mapStageLevel(1, 5));
  bool won = false;
  // At most 2000 * 5 = 10000 frames, so a battle that is lost or stuck ends in the ASSERT below
  // instead of running forever.
  for (int t = 0; t < 2000 && !won; ++t) {
    g.step(5);
    won = g.main("ClearFlg") == true;
  }
  ASSERT_TRUE(won) << "area 1's boss was not beaten";
  EXPECT_EQ(g.stored()["stageList"][5], 2);
  g.advance(6);
  g.click("Canvas/EndPanel/EndBtn");
  g.advance(3);
  g.click("Canvas/EndPanel2/MapBtn");
  // Waits up to 20 seconds in half-second steps. The small step matters: the map is at most about
  // half a second old when the loop ends, so the node can still be caught hidden before the pop.
  for (int t = 0; t < 40 && g.scene() != "map"; ++t) {
    g.advance(0.5);
  }
  ASSERT_EQ(g.scene(), "map") << joinLines(problemsSince(g.host->log(), 0));
  g.step(2);
  // The record is already changed while the node is still hidden, so the announcement does not
  // repeat if the player leaves early.
  EXPECT_EQ(g.stored()["stageList"][5], 1) << "announced once";
  EXPECT_FALSE(g.shown("map2/stageclick")) << "shown with the pop";
  g.advance(2);
  EXPECT_TRUE(g.shown("map2/stageclick"));
  EXPECT_EQ(g.click("map2/stageclick")["hit"], "map2/stageclick");
  g.step(2);
  EXPECT_TRUE(g.shown("Canvas/StageList"));
  EXPECT_TRUE(g.shown(g.button(1)));
  EXPECT_FALSE(g.shown(g.button(2)));
}

TEST(Map, TheLoginBonusIsPaidOncePerLocalDay) {
  MapGame g;
  Json record = g.veteran(1);
  // An empty date means no bonus has been paid yet, and the empty nut list below makes each
  // payment visible.
  record["nowDate"] = "";
  record["Kinomis"] = Json::array();
  g.store(record);
  g.ok({{"cmd", "clock"}, {"local", "2026-12-23T23:59:40"}});
  struct Visit {
    const char* when;
    bool paid;
    std::vector<int> nuts;
  };
  // The nuts add up, since the record is stored once before the loop: nut 7 on the first day, then
  // nut 8 beside it on the next.
  const Visit visits[] = {{"first visit on the 23rd", true, {7}},
                          {"again on the 23rd", false, {7}},
                          {"after midnight, the 24th", true, {7, 8}}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.when);
    // The label itself picks the visit that crosses midnight, so rewording it would drop the wait.
    // 20 seconds from 23:59:40 lands exactly on the 24th.
    if (std::string(v.when).find("midnight") != std::string::npos) g.advance(20);
    g.loadMap();
    EXPECT_EQ(g.shown("Canvas/LoginBonus"), v.paid);
    EXPECT_EQ(g.stored()["Kinomis"], Json(v.nuts));
  }
  EXPECT_EQ(g.stored()["nowDate"], "20261224");
}

TEST(Map, TheReviewPanelComesAfterTheThirdBattleAndPaysOnce) {
  MapGame g;
  Json record = g.veteran(3);
  record["battleCount"] = 3;
  record["Kinomis"] = Json::array();
  g.store(record);
  g.loadMap();
  EXPECT_TRUE(g.shown("Canvas/ReviewPanel"));
  // Showing the panel moves the count past 3, so the next load does not ask again.
  EXPECT_EQ(g.stored()["battleCount"], 4);
  g.click("Canvas/ReviewPanel/RevBtn");
  g.step(2);
  EXPECT_FALSE(g.shown("Canvas/ReviewPanel"));
  EXPECT_TRUE(g.shown("Canvas/admbPnlEnd"));
  EXPECT_EQ(g.stored()["Kinomis"], Json({8}));
  EXPECT_EQ(g.stored()["ReviwFlg"], 1);
  g.loadMap();
  EXPECT_FALSE(g.shown("Canvas/ReviewPanel")) << "asked once";
  // Opens the panel by hand, past the check that keeps it closed, to show that the payment has its
  // own guard.
  g.mapCall("ReviPanelOpen");
  g.mapCall("ReviewStartCL");
  EXPECT_EQ(g.stored()["Kinomis"], Json({8})) << "the reward is paid only the first time";
  EXPECT_EQ(g.problems(), "");
}

TEST(Map, TheShipAndTheSharePayTheirRewards) {
  MapGame g;
  Json record = g.veteran(3);
  record["Kinomis"] = Json::array();
  record["coin"] = 100;
  g.store(record);
  // Replaces the constructor's setting, and comes before the load so that the map finds an
  // advertisement to fetch.
  g.ok({{"cmd", "ads"}, {"fill", true}, {"reward", true}});
  g.loadMap();
  g.advance(1.5);  // the rewarded advertisement has loaded
  g.click("admarea/hune");
  g.step(2);
  ASSERT_TRUE(g.shown("Canvas/admbPanel"));
  g.click("Canvas/admbPanel/RewBtn");
  // The advertisement must play for a while before its close button can be used; closing it then
  // brings the reward.
  g.advance(5.2);
  g.click("AdOverlay/AdFullScreen/AdClose");
  g.advance(0.5);
  EXPECT_FALSE(g.shown("Canvas/admbPanel"));
  EXPECT_TRUE(g.shown("Canvas/admbPnlEnd"));
  Json nuts = g.stored()["Kinomis"];
  ASSERT_EQ(nuts.size(), 1u) << "one nut for the watched advertisement";
  EXPECT_TRUE(nuts[0] == 7 || nuts[0] == 8) << nuts;
  g.click("Canvas/admbPnlEnd/CloseBtn");

  // Closing the share panel without sharing pays nothing; after a share, one reward.
  g.mapCall("TwitterOpen");
  g.step(2);
  ASSERT_TRUE(g.shown("Canvas/TweetPanel"));
  g.click("Canvas/TweetPanel/CloseBtn");
  g.step(2);
  // Still the one nut from the ship.
  EXPECT_EQ(g.stored()["Kinomis"].size(), 1u);
  g.mapCall("TwitterOpen");
  g.step(2);
  g.click("Canvas/TweetPanel/ShareBtn");
  g.step(2);
  g.click("ShareOverlay/ShareBackdrop/SharePanel/ShareClose");  // the device's share sheet
  g.step(2);
  g.click("Canvas/TweetPanel/CloseBtn");
  g.step(2);
  Json after = g.stored();
  bool paidNut = after["Kinomis"].size() == 2u;
  // The record started with 100 coins, so this range means a reward of 300 to 999.
  bool paidCoins = after["coin"].get<int>() >= 400 && after["coin"].get<int>() <= 1099;
  // Unequal flags mean exactly one of the two was paid: neither or both would fail.
  EXPECT_NE(paidNut, paidCoins) << "a nut or coins, once: " << after["Kinomis"] << " "
                                << after["coin"];
  g.mapCall("TwitterClose");
  EXPECT_EQ(g.stored()["Kinomis"], after["Kinomis"]) << "one reward per share";
  EXPECT_EQ(g.problems(), "");
}

TEST(Map, PicturesOfTheMapAndItsPanels) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    std::string tag = std::string(language) == "English" ? "en" : "ja";
    MapGame g(1, language);
    Json record = g.veteran(55);
    // Blanked so that the login bonus opens on load, as the first picture is of its panel.
    record["nowDate"] = "";
    g.store(record);
    g.loadMap();
    g.advance(1);
    g.screenshot(picturePath("map_" + tag + "_bonus.png"));
    g.click("Canvas/LoginBonus/CloseBtn");
    g.advance(1);
    g.screenshot(picturePath("map_" + tag + "_map.png"));
    g.mapCall("StageClick", {"2"});
    g.step();
    g.screenshot(picturePath("map_" + tag + "_list.png"));
    // Panels are closed before the next one opens, or they would overlap in the pictures.
    g.mapCall("StargePnlClose");
    g.mapCall("SettingPanelOpen");
    g.step();
    g.screenshot(picturePath("map_" + tag + "_settings.png"));
    // AudioSet is a toggle: the first call stores 0 and greys the button, the second turns the
    // sound back on.
    g.mapCall("AudioSet");
    EXPECT_EQ(g.ok({{"cmd", "prefs"}, {"key", "_AudioStatusKey"}})["value"], 0);
    expectColour(g.find("Canvas/SettingPanel/audBtn"), "#B5B5B5", "sound off");
    g.mapCall("AudioSet");
    expectColour(g.find("Canvas/SettingPanel/audBtn"), "#FFFFFF", "sound on");
    g.click("Canvas/SettingPanel/CloseBtn");
    g.click("Canvas/LeftTop/TemBtn");
    g.step(2);
    g.screenshot(picturePath("map_" + tag + "_team.png"));
    g.click("Canvas/TeamPnl/CloseBtn");
    g.mapCall("ReviPanelOpen");
    g.step();
    g.screenshot(picturePath("map_" + tag + "_review.png"));
    // Pays the review reward, which opens the admbPnlEnd panel taken in the next picture.
    g.mapCall("ReviewStartCL");
    g.step();
    g.screenshot(picturePath("map_" + tag + "_reward.png"));
    g.click("Canvas/admbPnlEnd/CloseBtn");
    g.mapCall("TwitterOpen");
    g.step(3);
    g.screenshot(picturePath("map_" + tag + "_share.png"));
    EXPECT_EQ(g.problems(), "");
  }
}

}  // namespace
}  // namespace engine::testing
