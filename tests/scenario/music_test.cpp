// The music through the real game, as a player hears it: one piece at a time, the map's on the
// map, the stage's in a battle started from the map, the map's again once the battle is left,
// the opening's and the ending's in their scenes and the map's once more after either.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

struct MusicGame : BattleGame {
  explicit MusicGame(uint64_t seed = 1) : BattleGame(seed) {
    RewordControl::ResetStatics();
    InterstitialControl::ResetStatics();
    ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
    ok({{"cmd", "ads"}, {"fill", false}});
  }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  Json call(const std::string& path, const std::string& component, const std::string& method,
            Json args = Json::array()) {
    return ok({{"cmd", "call"},
               {"path", path},
               {"component", component},
               {"method", method},
               {"args", std::move(args)}});
  }
  // A player past the tutorial with `unlocked` stages open and `chips` area chips won.
  void storePlayer(size_t unlocked, int chips) {
    Json record = saveTeam(60);
    record["tutrial"] = 4;
    record["stageList"] = std::vector<int>(unlocked, 1);
    std::vector<int> chipLst(10, 0);
    for (int i = 0; i < chips; ++i) chipLst[static_cast<size_t>(i)] = 1;
    record["chipLst"] = chipLst;
    record["nowDate"] = "20261223";
    callStatic("dDataBeetle", "MySave", Json::array({record}));
  }
  bool reach(const std::string& scene, double seconds = 20) {
    return until([&] { return this->scene() == scene; }, seconds, 5);
  }

  // The pieces of music ("Audio/...bgm") playing now, each as "player: clip", in the order of
  // their players' paths.
  std::vector<std::string> music() {
    Json answer = ok({{"cmd", "sounds"}, {"since", musicSeen_}});
    musicSeen_ = answer["next"].get<size_t>();
    for (const Json& s : answer["sounds"])
      if (s["clip"].get<std::string>().ends_with("bgm"))
        players_.insert(s["source"].get<std::string>());
    std::vector<std::string> playing;
    for (const std::string& player : players_) {
      const Json found = find(player);
      if (found["found"] != true) continue;
      const Json& components = found["components"];
      if (std::find(components.begin(), components.end(), "AudioSource") == components.end())
        continue;
      if (call(player, "AudioSource", "isPlaying")["result"] != true) continue;
      Json clip = ok({{"cmd", "get"},
                      {"path", player},
                      {"component", "AudioSource"},
                      {"field", "clip"}})["value"];
      playing.push_back(player + ": " + clip.get<std::string>());
    }
    return playing;
  }
  size_t musicSeen_ = 0;
  std::set<std::string> players_;

  // Starts stage j of `area` from the map's stage list, as a tap on its button does.
  void startFromMap(int area, int j) {
    call("MainControl", "mMain", "StageClick", {std::to_string(area)});
    call("MainControl", "mMain", "StageStartClick", {j});
    ASSERT_TRUE(reach("Stage" + std::to_string(area))) << "still in " << scene();
    step(2);
  }
  // Knocks every wave and the boss out as they come and leaves through both results panels.
  void winAndLeave() {
    auto knockOut = [&] {
      for (const std::string& p : paths("enemys"))
        ok({{"cmd", "set"}, {"path", p}, {"component", "bEnemy"}, {"field", "life"}, {"value", 0}});
      return main("ClearFlg") == true;
    };
    ASSERT_TRUE(until(knockOut, 120, 10)) << "the battle was not won";
    ASSERT_TRUE(until([&] { return shown("Canvas/EndPanel/EndBtn"); }, 10));
    click("Canvas/EndPanel/EndBtn");
    ASSERT_TRUE(until([&] { return shown("Canvas/EndPanel2/MapBtn"); }, 10));
    click("Canvas/EndPanel2/MapBtn");
  }
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }
};

using Pieces = std::vector<std::string>;

TEST(Music, EachBattleHasItsPieceAndTheMapsComesBackAfterIt) {
  struct Case {
    int area;
    const char* piece;  // the battle's own, or the one the stage table puts in its place
  };
  const Case cases[] = {{1, "Audio/stage1bgm"}, {3, "Audio/stage3bgm"}, {7, "Audio/stage7bgm"}};
  MusicGame g(5);
  g.storePlayer(35, 7);
  g.ok({{"cmd", "load"}, {"scene", "map"}});
  g.step(2);
  EXPECT_EQ(g.music(), Pieces({"BGM: Audio/mapbgm"}));
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    g.startFromMap(c.area, 1);
    EXPECT_EQ(g.music(), Pieces({std::string("Main: ") + c.piece}));
    g.winAndLeave();
    ASSERT_TRUE(g.reach("map")) << "still in " << g.scene();
    g.step(2);
    EXPECT_EQ(g.music(), Pieces({"BGM: Audio/mapbgm"})) << "the map's own piece again";
  }
  // The grounds and the store play on what the map plays.
  for (const char* scene : {"CharMori", "Store"}) {
    g.ok({{"cmd", "load"}, {"scene", scene}});
    g.step(2);
    EXPECT_EQ(g.music(), Pieces({"BGM: Audio/mapbgm"})) << scene;
  }
  EXPECT_EQ(g.problems(), "");
}

TEST(Music, TheEndingHasItsOwnPieceAndTheMapsFollowsIt) {
  MusicGame g(7);
  g.storePlayer(50, 9);
  g.ok({{"cmd", "load"}, {"scene", "map"}});
  g.step(2);
  g.startFromMap(10, 5);
  g.winAndLeave();
  ASSERT_TRUE(g.reach("Ending")) << "still in " << g.scene();
  g.step(2);
  EXPECT_EQ(g.music(), Pieces({"Music: Audio/endingbgm"}));
  g.advance(20);
  EXPECT_EQ(g.music(), Pieces({"Music: Audio/endingbgm"})) << "on through the lift-off";
  for (int i = 0; i < 3; ++i) g.call("MainControl", "endMain", "nextCom");
  ASSERT_TRUE(g.reach("map")) << "still in " << g.scene();
  g.step(2);
  EXPECT_EQ(g.music(), Pieces({"BGM: Audio/mapbgm"}));
  EXPECT_EQ(g.problems(), "");
}

// A new game goes from the map to the opening and back.
TEST(Music, TheOpeningHasItsOwnPieceAndTheMapsFollowsIt) {
  MusicGame g(9);
  g.ok({{"cmd", "load"}, {"scene", "map"}});
  ASSERT_TRUE(g.reach("op")) << "still in " << g.scene();
  g.step(2);
  EXPECT_EQ(g.music(), Pieces({"Music: Audio/titlebgm"}));
  g.ok({{"cmd", "load"}, {"scene", "map"}});
  g.step(2);
  EXPECT_EQ(g.music(), Pieces({"BGM: Audio/mapbgm"}));
  EXPECT_EQ(g.problems(), "");
}

}  // namespace
}  // namespace engine::testing
