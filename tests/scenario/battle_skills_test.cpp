// A battle fought with skills, through the driver on the shipped scenes: the last stage of the
// tenth area, where the script presses a skill button of each standing fighter whenever its lock
// is over (the two buttons in turn) and the enemies use their skills on their own. It reaches the
// results without a broken line in the log, and a second run of the same seed fights the same
// battle. A picture of skills in flight goes to <build>/test-pictures/skills_stage49.png.
#include <gtest/gtest.h>

#include <algorithm>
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
  SkillBattle a = fight(49, picturePath("skills_stage49.png"));
  EXPECT_TRUE(a.cleared) << "no victory";
  EXPECT_GE(a.presses, 10) << "the team used its skills";
  EXPECT_EQ(a.problems, "");

  SkillBattle b = fight(49);
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (size_t i = 0; i < a.trace.size(); ++i)
    EXPECT_EQ(a.trace[i], b.trace[i]) << "second " << i + 1;
}

// Every skill of the shipped table, used once from the first fighter's panel in a real battle:
// the press takes, locks both buttons for the skill's wait time and leaves no broken line in the
// log, whatever the skill spawns or does to either side.
TEST(BattleSkillsTest, EverySkillOfTheTableTakesFromItsButtonInABattle) {
  BattleGame g(73);
  g.saveTeam(20);
  Json skills = g.callStatic("dDataBeetle", "MyLoad")["Skills"];
  ASSERT_EQ(skills.size(), 73u);
  g.start(0, 1);
  g.step(2);
  size_t mark = g.host->log().lines().size();
  auto set = [&](const std::string& field, Json value) {
    g.ok({{"cmd", "set"},
          {"path", "player1"},
          {"component", "bPlayer"},
          {"field", field},
          {"value", std::move(value)}});
  };
  for (const Json& row : skills) {
    const int id = row["SKILL_ID"];
    SCOPED_TRACE("skill " + std::to_string(id));
    // A fresh, standing user with a foe in front of it: the last use may have knocked it out,
    // moved it or used up the wave.
    if (g.fighter("player1", "bPlayer", "deadFlg") == true)
      g.ok({{"cmd", "call"},
            {"path", "player1"},
            {"component", "bPlayer"},
            {"method", "DeadLockkCancel"},
            {"args", Json::array()}});
    std::vector<std::string> foes = g.paths("enemys");
    for (int i = 0; i < 300 && foes.empty(); ++i, foes = g.paths("enemys")) g.step();
    ASSERT_FALSE(foes.empty()) << "no foe to aim at";
    for (const std::string& foe : foes)  // the wave stays: it is the target of every skill
      for (const char* field : {"blife", "life"})
        g.ok({{"cmd", "set"},
              {"path", foe},
              {"component", "bEnemy"},
              {"field", field},
              {"value", 1e7}});
    set("blife", 1e7);
    set("life", 1e7);
    set("trg", Json{{"path", foes.front()}});
    set("wazaDeatTime", 0);
    g.ok({{"cmd", "call"},
          {"path", "player1"},
          {"component", "bPlayer"},
          {"method", "PanelLockCancel"},
          {"args", Json::array()}});
    set("waza1Prm", Json{{"type", id},
                         {"attack", row["ATK"]},
                         {"attackD", row["UPATK"]},
                         {"waittime", row["RFTIME"]},
                         {"defense", row["UPDMG"]},
                         {"wzTime", row["LFTIME"]}});
    g.ok({{"cmd", "click"}, {"path", "pnl1/waza1"}});
    // The lock's full length is the wait time; the press's own frame has run a little of it.
    EXPECT_NEAR(g.fighter("player1", "bPlayer", "wazaDeatTime2").get<double>(),
                row["RFTIME"].get<double>(), 1e-4);
    EXPECT_GT(g.fighter("player1", "bPlayer", "wazaDeatTime").get<double>(),
              row["RFTIME"].get<double>() - 0.1);
    g.advance(1.5);  // what it spawned strikes, flies and goes
  }
  EXPECT_EQ(joinLines(problemsSince(g.host->log(), mark)), "");
  // Each family was heard: claws, blasts, pincers, whirls, drains and heals.
  std::vector<std::string> played = g.clips();
  for (const char* clip : {"Audio/zasyu", "Audio/Cannon01-1", "Audio/zusya", "Audio/mukukukuku",
                           "Audio/dadann", "Audio/heal02", "Audio/bakuoon"})
    EXPECT_NE(std::find(played.begin(), played.end(), clip), played.end()) << clip;
}

}  // namespace
}  // namespace engine::testing
