// Battles of the shipped game through the driver, with no input but what a script says: from the
// first wave to the boss's fall and the results, in every area; the defeat; the last area's fixed
// waves; the tutorial battle's pause; the same seed giving the same battle. Pictures of a battle
// in every area go to <build>/test-pictures/battle_area<N>.png for a look by eye.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// What a battle went through, frame by frame, until it ended or ran out of time.
struct Outcome {
  int waves = 0;                                   // waves released (the enemy list refilled)
  std::optional<double> bossAt;                    // the boss wave was raised
  std::optional<double> bossDownAt;                // the boss wave was raised and no enemy was left
  std::optional<double> clearAt;                   // the victory results opened
  std::optional<double> defeatAt;                  // no team fighter was standing
  std::vector<std::vector<std::string>> waveKeys;  // master keys of each wave's enemies
};

// Runs frames until the results open (or the defeat panel, or `limit` seconds of game time).
Outcome runBattle(BattleGame& g, double limit, bool keys = false) {
  Outcome out;
  size_t lastCount = 0;
  for (double t = 0; t < limit; t += kFrame) {
    g.step();
    std::vector<std::string> enemies = g.paths("enemys");
    bool boss = g.main("BossFlg") == true;
    if (enemies.size() > lastCount) {  // a wave comes all at once, onto an empty field
      if (!boss) ++out.waves;
      if (keys) {
        std::vector<std::string> wave;
        for (const std::string& e : enemies) {
          Json bi = g.fighter(e, "bEnemy", "bi");
          wave.push_back(bi.is_object() ? bi["IMG"].get<std::string>() : "?");
        }
        out.waveKeys.push_back(wave);
      }
    }
    lastCount = enemies.size();
    if (boss && !out.bossAt) out.bossAt = t;
    if (boss && enemies.empty() && !out.bossDownAt) out.bossDownAt = t;
    if (!out.clearAt && g.main("ClearFlg") == true) {
      out.clearAt = t;
      break;
    }
    if (!out.defeatAt && g.paths("players").empty()) out.defeatAt = t;
    if (out.defeatAt && t > *out.defeatAt + 2) break;
  }
  return out;
}

TEST(BattleTest, TheFirstStageRunsFromItsFirstWaveToTheResultsWithNoInput) {
  BattleGame g(3);
  g.saveTeam(12);
  g.start(0, mapStageLevel(1, 1));
  EXPECT_EQ(g.find("Canvas/EndPanel")["activeInHierarchy"], false);
  Outcome o = runBattle(g, 300);
  ASSERT_TRUE(o.bossAt) << "the boss wave never came";
  EXPECT_GE(o.waves, 1);
  ASSERT_TRUE(o.bossDownAt) << "the boss never fell";
  ASSERT_TRUE(o.clearAt) << "the results never opened";
  EXPECT_NEAR(*o.clearAt - *o.bossDownAt, 4.0, 2.5 * kFrame);
  EXPECT_TRUE(g.shown("Canvas/EndPanel"));
  EXPECT_FALSE(o.defeatAt);
}

// One stage of every area, with a team grown well past it: each reaches its boss and wins.
TEST(BattleTest, ABattleInEveryAreaReachesItsBoss) {
  for (int area = 1; area <= 11; ++area) {
    SCOPED_TRACE("area " + std::to_string(area));
    BattleGame g(100 + area);
    int stageIndex = area == 11 ? 50 : 5 * (area - 1);
    int stageLvl = mapStageLevel(area, 1);
    // Starters are common insects: against the rare ones of the later areas they need many levels.
    g.saveTeam(25 * stageLvl + 20);
    g.start(stageIndex, stageLvl);
    EXPECT_EQ(g.scene(), "Stage" + std::to_string(area));
    // A picture once the first wave is on the field and blows have been traded.
    g.advance(6);
    g.screenshot(picturePath("battle_area" + std::to_string(area) + ".png"));
    Outcome o = runBattle(g, 900);
    EXPECT_TRUE(o.bossAt) << "no boss wave";
    EXPECT_TRUE(o.clearAt) << "no victory";
  }
}

// An enemy's stats as the stage makes them, from its master row: the wave fights at the stage
// level and the boss two above it, both scaled by how far into the game the stage lies.
TEST(BattleTest, EnemiesTakeTheirStatsFromTheirRowTheStageAndTheirRank) {
  auto stat = [](const Json& row, const char* base, const char* add, int lvl) {
    return static_cast<int>(std::stof(row[base].get<std::string>())) +
           static_cast<int>(std::stof(row[add].get<std::string>()) * static_cast<float>(lvl));
  };
  struct Case {
    int stageIndex;
    bool boss;
    int lifeTimes, attackDivisor;  // of the row's life and attack at the fighting level
  };
  const Case cases[] = {
      {2, false, 1, 5},   {2, true, 1, 15},  {20, false, 2, 4},
      {20, true, 10, 12}, {35, false, 3, 3}, {35, true, 30, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stageIndex) + (c.boss ? " boss" : " wave"));
    BattleGame g(31);
    g.saveTeam(5);
    const int stageLvl = mapStageLevel(c.stageIndex / 5 + 1, c.stageIndex % 5 + 1);
    g.start(c.stageIndex, stageLvl);
    if (c.boss) {
      g.setMain("point", Json::array());  // no wave left: the boss comes next
      for (const std::string& e : g.paths("enemys"))
        g.ok({{"cmd", "set"},
              {"path", e},
              {"component", "bEnemy"},
              {"field", "life"},
              {"value", 0}});
      for (int i = 0; i < 10 && g.main("BossFlg") != true; ++i) g.step();
    }
    std::vector<std::string> enemies = g.paths("enemys");
    ASSERT_FALSE(enemies.empty());
    const std::string e = enemies.back();
    ASSERT_EQ(g.fighter(e, "bEnemy", "bossFlg"), c.boss);
    Json row = g.fighter(e, "bEnemy", "bi");
    const int lvl = stageLvl + (c.boss ? 2 : 0);
    const int life = stat(row, "BASE_STMN", "ADD_STMN", lvl) * c.lifeTimes;
    int attack = stat(row, "BASE_OFFE", "ADD_OFFE", lvl);
    attack = c.attackDivisor == 15   ? attack / 3 / 5
             : c.attackDivisor == 12 ? attack / 3 / 4
                                     : attack / c.attackDivisor;
    EXPECT_EQ(g.fighter(e, "bEnemy", "blife").get<double>(), life);
    EXPECT_EQ(g.fighter(e, "bEnemy", "attack").get<double>(), attack);
  }
}

TEST(BattleTest, TheDefeatPanelOpensOneSecondAfterTheLastFighterFalls) {
  BattleGame g(5);
  g.saveTeam(3);
  g.start(0, 1);
  g.advance(1);
  for (const std::string& p : g.paths("players"))
    g.ok({{"cmd", "set"}, {"path", p}, {"component", "bPlayer"}, {"field", "life"}, {"value", 0}});
  double fell = -1;
  std::optional<double> panel;
  for (double t = 0; t < 4; t += kFrame) {
    g.step();
    if (fell < 0 && g.paths("players").empty()) fell = t;
    if (!panel && g.main("DeadEnd") == true) {
      Json canvas = g.ok({{"cmd", "children"}, {"path", "Canvas"}});
      for (const Json& child : canvas["children"])
        if (child["name"].get<std::string>().rfind("BadEnd", 0) == 0) panel = t;
    }
  }
  ASSERT_GE(fell, 0) << "the team never fell";
  ASSERT_TRUE(panel) << "no defeat panel";
  EXPECT_NEAR(*panel - fell, 1.0, 2.5 * kFrame);
  EXPECT_EQ(g.main("ClearFlg"), false);
}

// The last area: one wave of the first set per spawn point but the last, the second set at the
// last point, then its three bosses, who fight as ordinary enemies but fall as bosses.
TEST(BattleTest, TheLastAreaFightsItsFixedWavesThenThreeBosses) {
  BattleGame g(9);
  g.saveTeam(1300);
  g.start(50, mapStageLevel(11, 1));
  int points = 0;
  for (int n = 1; n <= 9; ++n)
    if (g.find("point" + std::to_string(n))["found"] == true) ++points;
  ASSERT_GE(points, 2);
  Outcome o = runBattle(g, 900, true);
  ASSERT_TRUE(o.clearAt) << "no victory";
  const std::multiset<std::string> first{"btl68", "kwg72", "btf90"};
  const std::multiset<std::string> last{"btl70", "kwg69", "btf88"};
  const std::multiset<std::string> bosses{"btl72", "kwg104", "btf73"};
  ASSERT_EQ(o.waveKeys.size(), size_t(points + 1));
  for (int w = 0; w < points + 1; ++w) {
    std::multiset<std::string> got(o.waveKeys[w].begin(), o.waveKeys[w].end());
    const auto& want = w < points - 1 ? first : w == points - 1 ? last : bosses;
    EXPECT_EQ(got, want) << "wave " << w + 1;
  }
  EXPECT_EQ(g.find("denger")["found"], false) << "the last area has no warning";
}

// A battle is a function of its seed: a second run of the same seed walks and bleeds the same.
TEST(BattleTest, TheSameSeedGivesTheSameBattle) {
  auto trace = [](uint64_t seed) {
    BattleGame g(seed);
    g.saveTeam(20);
    g.start(12, mapStageLevel(3, 3));
    std::vector<std::string> lines;
    for (int second = 0; second < 40; ++second) {
      g.advance(1);
      lines.push_back(g.traceLine());
    }
    return lines;
  };
  std::vector<std::string> a = trace(21), b = trace(21);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "second " << i + 1;
  EXPECT_NE(a, trace(22)) << "another seed should give another battle";
}

// The first battle ever: the first enemy to notice the team pauses everything and explains.
TEST(BattleTest, TheTutorialBattlePausesAtTheFirstContact) {
  BattleGame g(4);
  g.saveTeam(4, /*tutorial=*/true);
  g.start(0, 1);
  EXPECT_EQ(g.getStatic("bMain", "ttStep"), 1);
  EXPECT_FALSE(g.shown("Canvas/ttpnl"));
  for (int i = 0; i < 30 * 60 && g.getStatic("bMain", "ttStep") == 1; ++i) g.step();
  ASSERT_EQ(g.getStatic("bMain", "ttStep"), 2);
  EXPECT_TRUE(g.shown("Canvas/ttpnl"));
  EXPECT_EQ(g.getStatic("bMain", "stopFlg"), true);
  g.screenshot(picturePath("battle_tutorial.png"));
  g.ok({{"cmd", "call"},
        {"path", "Main"},
        {"component", "bMain"},
        {"method", "ttNext"},
        {"args", Json::array({0})}});
  EXPECT_EQ(g.getStatic("bMain", "stopFlg"), false);
  EXPECT_FALSE(g.shown("Canvas/ttpnl"));
}

// The skill buttons are wired to the fighters; a press is taken and harms nothing.
TEST(BattleTest, SkillButtonsReachTheirFighters) {
  BattleGame g(6);
  g.saveTeam(10);
  g.start(1, 3);
  g.advance(2);
  size_t mark = g.host->log().lines().size();
  Json hit = g.ok({{"cmd", "click"}, {"path", "pnl1/waza1"}});
  EXPECT_NE(hit["hit"].get<std::string>().find("waza1"), std::string::npos) << hit.dump();
  g.advance(1);
  EXPECT_EQ(joinLines(problemsSince(g.host->log(), mark)), "");
}

}  // namespace
}  // namespace engine::testing
