// What lies over the map's islands: the tutorial hints after the first win sit in open water,
// hiding no island (the locked ones included, which the player is meant to see) nor each other;
// and the pop that announces a newly opened area lets a tap through to the node.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/screen_box.h"
#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

struct FirstWinMap : ShippedGame {
  explicit FirstWinMap(const std::string& language) : ShippedGame(1, language) {
    if (!driver) return;
    Json record = (*this)(
        R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"AddStarterTeam"})")
        ["result"];
    record["tutrial"] = 1;
    saveRecord(record);
    // The first battle is started with the camera on area 1, where the map's first visit put it.
    Json at = (*this)(
        R"({"cmd":"set","path":"static","component":"mMain","field":"CamPos","value":[-1.5,0.8]})");
    EXPECT_EQ(at["ok"], true) << at.dump();
    (*this)(R"({"cmd":"load","scene":"map"})");
    (*this)(R"({"cmd":"advance","seconds":3})");
  }
  Json find(const std::string& path) {
    return (*this)(Json{{"cmd", "find"}, {"path", path}}.dump());
  }
  Json centre(const std::string& path) {
    return (*this)(Json{{"cmd", "point"}, {"path", path}}.dump())["screen"];
  }
  // The body of an island picture around its node, a little inside the drawn outline (the
  // pictures are about 215 x 160 pixels at the map's scale).
  ScreenBox island(const std::string& node) {
    Json c = centre(node);
    float x = c[0].get<float>(), y = c[1].get<float>();
    return {x - 100, y - 70, x + 100, y + 70};
  }
};

TEST(MapHints, AfterTheFirstWinBothHintsShowAndNeitherHidesAnIsland) {
  for (const std::string language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    FirstWinMap game(language);
    ASSERT_TRUE(game.driver);
    const std::string hints[] = {"Canvas/LeftTop/RigCom", "Canvas/RightTop/ttlPnl3"};
    for (const std::string& hint : hints)
      ASSERT_EQ(game.find(hint)["activeInHierarchy"], true) << hint;
    ScreenBox first = screenBox(game, hints[0]), second = screenBox(game, hints[1]);
    EXPECT_FALSE(first.overlaps(second));
    for (const char* node : {"mapbase", "map1", "map2", "map3"}) {
      ScreenBox land = game.island(node);
      EXPECT_FALSE(first.overlaps(land)) << hints[0] << " over " << node;
      EXPECT_FALSE(second.overlaps(land)) << hints[1] << " over " << node;
    }
  }
}

TEST(MapHints, TheUnlockPopLetsTheFirstTapReachTheNodeItAnnounces) {
  ShippedGame game;
  ASSERT_TRUE(game.driver);
  game(R"({"cmd":"clock","local":"2026-12-23T10:00:00"})");
  Json record =
      game(R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"AddStarterTeam"})")
          ["result"];
  record["tutrial"] = 4;
  record["nowDate"] = "20261223";
  record["stageList"] = {1, 1, 1, 1, 1, 2};  // area 2 opened by the last battle
  game.saveRecord(record);
  game(R"({"cmd":"load","scene":"map"})");
  // The node shows with the pop, 1.5 s after the map opens; the pop lasts a moment after it.
  game(R"({"cmd":"advance","seconds":1.6})");
  Json pops = game(Json{{"cmd", "find"}, {"path", "babaku(Clone)"}}.dump());
  ASSERT_EQ(pops["found"], true) << "the pop is still on the node";
  Json at = game(R"({"cmd":"point","path":"map2/stageclick"})")["screen"];
  Json tap = game(Json{{"cmd", "tap"}, {"x", at[0]}, {"y", at[1]}}.dump());
  EXPECT_EQ(tap["hit"], "map2/stageclick");
  game(R"({"cmd":"step","frames":2})");
  EXPECT_EQ(game(R"({"cmd":"find","path":"Canvas/StageList"})")["activeInHierarchy"], true);
}

}  // namespace
}  // namespace engine::testing
