// Stats of both sides: a team fighter from its owned insect, leaves, birth bonus and home ground;
// an enemy from its row, scaled by stage and boss.
#include <gtest/gtest.h>

#include "game/framework/_Animation.h"
#include "tests/game/battle/fighter_fixture.h"

namespace fighter_test {
namespace {

// Growth in decimals (the fighter reads the master numbers as decimals and cuts each part).
dDataBeetle::BugInfo growingRow(const std::string& type) {
  dDataBeetle::BugInfo r = row(0, 0, 0, type);
  r.BASE_STMN = "100";
  r.ADD_STMN = "2.5";
  r.BASE_OFFE = "20.9";
  r.ADD_OFFE = "1.5";
  r.BASE_RECV = "10";
  r.ADD_RECV = "0.5";
  return r;
}

// An insect of level 3 with three leaf slots, a leaf in two of them and a birth bonus.
struct Team {
  dDataBeetle db;
  dDataBeetle::MyBugs mb;
  Team() {
    mb.idx = 4;
    mb.lvl = 3;
    mb.Leafs.resize(3);
    mb.Leafs[2].op = true;  // open or closed, every slot counts in battle
    mb.bonusStmn = 3;
    mb.bounsAtck = 2;
    mb.bounsRecv = 1;
    auto leaf = [](int type, int power, int mbIdx, int slot) {
      dDataBeetle::Leaf l;
      l.type = type;
      l.power = power;
      l.mbIdx = mbIdx;
      l.mbLeafIndex = slot;
      return l;
    };
    db.Leafs = {
        leaf(0, 5, 4, 0),    // life
        leaf(1, 7, 4, 1),    // attack
        leaf(2, 100, 4, 1),  // a second leaf claiming slot 1: the first counts
        leaf(0, 50, 4, 3),   // a slot the insect does not have
        leaf(1, 80, 9, 0),   // another insect's
    };
  }
};

struct TeamCase {
  const char* name;
  int stageIndex;
  const char* insectType;
  float life, attack, recv;
};

// Without a home bonus: L 100 + 7 + 5 + 3, A 20 + 4 + 7 + 2, R 10 + 1 + 1. At home: L x 2,
// A x 1.1 and R x 1.5, each cut.
constexpr TeamCase kTeamCases[] = {
    {"area1_type1_away", 0, "1", 115, 33, 12},    {"area1_type3_home", 2, "3", 230, 36, 18},
    {"area2_type1_home", 5, "1", 230, 36, 18},    {"stage10_type2_home", 10, "2", 230, 36, 18},
    {"stage10_type3_away", 10, "3", 115, 33, 12}, {"stage17_type3_home", 17, "3", 230, 36, 18},
    {"stage17_type1_away", 17, "1", 115, 33, 12}, {"stage44_type2_home", 44, "2", 230, 36, 18},
    {"stage45_type3_none", 45, "3", 115, 33, 12}, {"stage45_type1_none", 45, "1", 115, 33, 12},
    {"stage45_type2_none", 45, "2", 115, 33, 12},
};

class TeamStats : public ::testing::TestWithParam<TeamCase> {
 protected:
  void TearDown() override { bMain::ResetStatics(); }
};

TEST_P(TeamStats, FromLevelLeavesBonusAndHomeGround) {
  const TeamCase& c = GetParam();
  bMain::stageIndex = c.stageIndex;
  Team team;
  bPlayer f;
  f.SetData(team.db, team.mb, growingRow(c.insectType), skill(16, 10), std::nullopt);
  EXPECT_FLOAT_EQ(f.life, c.life);
  EXPECT_FLOAT_EQ(f.blife, c.life);
  EXPECT_FLOAT_EQ(f.attack, c.attack);
  EXPECT_FLOAT_EQ(f.recv, c.recv);
}

INSTANTIATE_TEST_SUITE_P(Fighter, TeamStats, ::testing::ValuesIn(kTeamCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FighterSkills, SetDataFillsBothSkillMapsAndLeavesAMissingSecondEmpty) {
  Team team;
  bPlayer f;
  dDataBeetle::SkillInfo first = skill(16, 10);
  f.SetData(team.db, team.mb, growingRow("1"), first, std::nullopt);
  bPlayer::SkillParams want = {{"type", 16},     {"attack", 1.5f}, {"attackD", 2},
                               {"waittime", 10}, {"defense", 3},   {"wzTime", 8}};
  EXPECT_EQ(f.waza1Prm, want);
  EXPECT_TRUE(f.waza2Prm.empty());

  f.SetData(team.db, team.mb, growingRow("1"), first, skill(45, 4));
  EXPECT_EQ(f.waza2Prm.at("type"), 45);
  EXPECT_EQ(f.waza2Prm.at("waittime"), 4);
}

struct EnemyCase {
  const char* name;
  int stageIndex;
  bool boss;
  float life, attack;
};

// One row, L 120 and O 50.
constexpr EnemyCase kEnemyCases[] = {
    {"stage0_ordinary", 0, false, 120, 10},   {"stage0_boss", 0, true, 120, 3},
    {"stage14_ordinary", 14, false, 120, 10}, {"stage14_boss", 14, true, 120, 3},
    {"stage15_ordinary", 15, false, 240, 12}, {"stage20_ordinary", 20, false, 240, 12},
    {"stage20_boss", 20, true, 1200, 4},      {"stage29_boss", 29, true, 1200, 4},
    {"stage30_ordinary", 30, false, 360, 16}, {"stage30_boss", 30, true, 3600, 16},
    {"stage54_ordinary", 54, false, 360, 16},
};

class EnemyStats : public FighterTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyStats, ScaleWithStageAndBoss) {
  const EnemyCase& c = GetParam();
  bMain::stageIndex = c.stageIndex;
  bEnemy& e = foe(enemy({0, 0, 0}, c.boss));
  e.SetData(row(120, 50, 30), 5, skill(29, 6));
  EXPECT_FLOAT_EQ(e.life, c.life);
  EXPECT_FLOAT_EQ(e.blife, c.life);
  EXPECT_FLOAT_EQ(e.attack, c.attack);
  EXPECT_FLOAT_EQ(e.recv, 30);
}

INSTANTIATE_TEST_SUITE_P(Fighter, EnemyStats, ::testing::ValuesIn(kEnemyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterTest, EnemyWalksWithItsInsectsFramesAndKeepsOneSkill) {
  engine::GameObject g = enemy({0, 0, 0});
  bEnemy& e = foe(g);
  e.SetData(row(120, 50), 2, skill(29, 6));
  auto* walk = g.findChild("img").getComponent<_Animation>();
  ASSERT_NE(walk, nullptr);
  ASSERT_EQ(walk->sprites.size(), 2u);
  EXPECT_EQ(walk->sprites[0].path, "Image/kabuto_001");
  EXPECT_EQ(walk->sprites[1].path, "Image/kabuto_002");
  EXPECT_EQ(e.waza1Prm.at("type"), 29);
  EXPECT_TRUE(e.waza2Prm.empty());
  // Start keeps the stats: the maximum is the life SetData gave.
  step();
  EXPECT_FLOAT_EQ(e.blife, 120);
}

}  // namespace
}  // namespace fighter_test
