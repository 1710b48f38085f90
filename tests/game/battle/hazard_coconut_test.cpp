// A fallen coconut goes off when a fighter bumps into it. The blast takes the bumper's layer: it
// spares the bumper's side and deals 200, with a push of 10, to the other side's fighters near.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/_Bound.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

class CoconutTest : public HazardTest, public ::testing::WithParamInterface<int> {
 protected:
  // A coconut that lies still where it is put (its bounce switched off).
  engine::GameObject coconut(engine::Vec3 at) {
    engine::GameObject nut = spawn("yashi", at);
    of<_Bound>(nut).setEnabled(false);
    return nut;
  }
  engine::GameObject stillMate(int side, engine::Vec3 at) {
    return still(side == kTeam ? player(2, at) : enemy(at));
  }
  // Steps until the blast is there (it goes once its frames have played).
  engine::GameObject blastWithin(int frames) {
    for (int i = 0; i < frames; ++i) {
      step();
      if (!copiesOf("bakuha").empty()) return copiesOf("bakuha").front();
    }
    return {};
  }
};

TEST_P(CoconutTest, TheBumpersSideIsSparedAndTheOtherTakesTwoHundred) {
  const int side = GetParam(), other = side == kTeam ? kEnemies : kTeam;
  engine::GameObject nut = coconut({0, 0, 0});
  engine::GameObject bumper = stillOf(side, {0.5f, 0, 0});  // overlapping: they meet at once
  engine::GameObject mate = stillMate(side, {0, -0.8f, 0});
  engine::GameObject foe = stillOf(other, {-0.8f, 0, 0});
  size_t mark = soundMark();

  engine::GameObject blast = blastWithin(3);
  ASSERT_TRUE(blast);
  EXPECT_FALSE(nut) << "the coconut is used up";
  EXPECT_EQ(copiesOf("bakuha").size(), 1u);
  EXPECT_EQ(played(mark, "Audio/Cannon01-1"), 1);
  EXPECT_LT(blast.position().length(), 0.2f) << "where the coconut lay";
  EXPECT_EQ(blast.localScale(), (engine::Vec3{0.1f, 0.1f, 0}));
  for (const engine::GameObject& g : Base::GetMyChild(blast))
    EXPECT_EQ(g.layer(), side) << g.path();
  EXPECT_FLOAT_EQ(of<bWaza>(blast).attack, 200);
  EXPECT_FLOAT_EQ(of<bWaza>(blast).impulseMagnitude, 10);

  step(3);
  EXPECT_FLOAT_EQ(fighter(foe).life, 800);
  EXPECT_LT(rigid(foe).velocity().x, 0) << "pushed away from the blast";
  EXPECT_FLOAT_EQ(fighter(bumper).life, 1000);
  EXPECT_FLOAT_EQ(fighter(mate).life, 1000);
}

INSTANTIATE_TEST_SUITE_P(Bumpers, CoconutTest, ::testing::Values(8, 9),
                         [](const auto& info) { return info.param == 8 ? "team" : "enemy"; });

TEST_F(CoconutTest, TwoFightersBumpingItAtOnceSetItOffOnce) {
  coconut({0, 0, 0});
  stillPlayer(1, {0.5f, 0, 0});
  stillEnemy({-0.5f, 0, 0});
  size_t mark = soundMark();
  ASSERT_TRUE(blastWithin(3));
  step(2);
  EXPECT_EQ(played(mark, "Audio/Cannon01-1"), 1);
  EXPECT_LE(copiesOf("bakuha").size(), 1u);
}

TEST_F(CoconutTest, WhatIsNoFighterRollsItAside) {
  engine::GameObject nut = coconut({0, 0, 0});
  engine::GameObject weed = spawn("tanburu", {-1.5f, 0, 0});
  rigid(weed).setVelocity({6, 0});
  runSeconds(0.5);
  EXPECT_TRUE(nut);
  EXPECT_TRUE(copiesOf("bakuha").empty());
}

}  // namespace
}  // namespace hazard_test
