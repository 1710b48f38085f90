// A battle fought with skills, through the driver on the shipped scenes: the last stage of the
// tenth area, where the script presses a skill button of each standing fighter whenever its lock
// is over (the two buttons in turn) and the enemies use their skills on their own. It reaches the
// results without a broken line in the log, and a second run of the same seed fights the same
// battle. A picture of skills in flight goes to /tmp/skills_stage49.png.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int kStageIndex = 49;  // area 10, its fifth stage

struct SkillBattle {
  std::vector<std::string> trace;  // one line a second
  int presses = 0;                 // presses that started a lock
  bool cleared = false;
  std::string problems;
};

// Presses one skill button of every standing fighter whose lock is over; answers the fighters
// whose press took.
std::vector<std::string> pressFreeSkills(BattleGame& g, std::map<std::string, int>& turns) {
  std::vector<std::string> took;
  for (const std::string& p : g.paths("players")) {
    if (g.fighter(p, "bPlayer", "wazaDeatTime").get<double>() > 0) continue;
    Json panel = g.fighter(p, "bPlayer", "Panel");
    if (!panel.is_object() || !panel.contains("path")) continue;
    std::string pnl = panel["path"];
    // Either button locks both: the second skill gets its turn when the fighter has one.
    int& turn = turns[p];
    std::string button = pnl + (turn % 2 == 0 ? "/waza1" : "/waza2");
    if (!g.shown(button)) button = pnl + "/waza1";
    ++turn;
    g.ok({{"cmd", "click"}, {"path", button}});
    if (g.fighter(p, "bPlayer", "wazaDeatTime").get<double>() > 0) took.push_back(p);
  }
  return took;
}

SkillBattle fight(uint64_t seed, const std::string& picture = "") {
  SkillBattle out;
  BattleGame g(seed);
  // Starters are common insects: against the tenth area's rare ones they need many levels (at
  // 740 they lose one battle in four or so; at 900 none of a handful of seeds).
  int stageLvl = mapStageLevel(10, 5);
  g.saveTeam(900);
  size_t mark = g.host->log().lines().size();
  g.start(kStageIndex, stageLvl);
  std::map<std::string, int> turns;
  bool pictured = false;
  int frame = 0;
  for (double t = 0; t < 900 && !out.cleared; t += kFrame, ++frame) {
    if (frame % 3 == 0) {
      std::vector<std::string> took = pressFreeSkills(g, turns);
      out.presses += static_cast<int>(took.size());
      // Skills in flight: a few frames after the whole team pressed at once.
      if (!pictured && took.size() == 3) {
        g.step(2);  // in both runs, so that they stay in step
        if (!picture.empty()) g.screenshot(picture);
        pictured = true;
      }
    }
    g.step();
    if (frame % 30 == 29) out.trace.push_back(g.traceLine());
    out.cleared = g.main("ClearFlg") == true;
    if (g.main("DeadEnd") == true) break;  // lost
  }
  out.problems = joinLines(problemsSince(g.host->log(), mark));
  return out;
}

TEST(BattleSkillsTest, ABattleFoughtWithSkillsReachesItsResultsAndRepeatsWithItsSeed) {
  SkillBattle a = fight(49, "/tmp/skills_stage49.png");
  EXPECT_TRUE(a.cleared) << "no victory";
  EXPECT_GE(a.presses, 10) << "the team used its skills";
  EXPECT_EQ(a.problems, "");

  SkillBattle b = fight(49);
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (size_t i = 0; i < a.trace.size(); ++i)
    EXPECT_EQ(a.trace[i], b.trace[i]) << "second " << i + 1;
}

}  // namespace
}  // namespace engine::testing
