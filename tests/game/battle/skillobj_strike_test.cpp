// The damage dealer every striking skill object carries: it hurts each fighter of the other side
// once for exactly its strength, spares its own side, pushes back when told to, and reports the
// damage to both callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "tests/game/battle/skillobj_fixture.h"

namespace skillobj_test {
namespace {

struct StrikeCase {
  const char* name;
  int side;  // the layer of the side that spawned the claw
  bool hajike;
};

constexpr StrikeCase kStrikeCases[] = {
    {"team_claw_pushes", kTeam, true},
    {"team_claw_without_push", kTeam, false},
    {"enemy_claw_pushes", kEnemies, true},
    {"enemy_claw_without_push", kEnemies, false},
};

class ClawStrike : public SkillObjTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ClawStrike, HurtsTheOtherSideOnceForItsStrength) {
  const StrikeCase& c = GetParam();
  engine::GameObject p = stillPlayer(1, {-0.5f, 0, 0});
  engine::GameObject e = stillEnemy({0.5f, 0, 0});
  step();
  engine::GameObject foe = c.side == kTeam ? e : p, own = c.side == kTeam ? p : e;
  // The claw covers both fighters.
  engine::GameObject claw = spawn("hikaki", {0, 0, 0}, c.side);
  bWaza& w = of<bWaza>(claw);
  w.attack = 37.5f;
  w.Hajk(c.hajike);
  w.wz = {{"type", 5}, {"attack", 1.5f}};
  std::vector<int> first;
  std::vector<std::pair<int, bWaza::SkillParams>> second;
  w._wzCallBack = [&](int dmz) { first.push_back(dmz); };
  w._wzCallBack2 = [&](int dmz, const bWaza::SkillParams& wz) { second.emplace_back(dmz, wz); };
  size_t mark = soundMark();
  engine::Vec3 foeAt = foe.position();

  step();

  EXPECT_FLOAT_EQ(fighter(foe).life, 62.5f) << "the strength itself, not rounded";
  EXPECT_FLOAT_EQ(fighter(own).life, 100) << "its own side is never struck";
  EXPECT_EQ(first, std::vector<int>{37});
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].first, 37);
  EXPECT_EQ(second[0].second, w.wz);
  EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/atck"});
  ASSERT_EQ(copiesOf("box2").size(), 5u) << "hit particles of its style at the struck body";
  EXPECT_EQ(copiesOf("box2")[0].position().xy(), foeAt.xy()) << "where it stood when struck";

  step();
  engine::Vec2 v = velocity(foe);
  float away = c.side == kTeam ? v.x : -v.x;  // the foe stands on the far side of the claw
  if (c.hajike) {
    EXPECT_GT(away, 1) << "knocked back from the claw";
    EXPECT_FLOAT_EQ(fighter(foe).rStop, 0.3f) << "and the push is let play out";
  } else {
    EXPECT_NEAR(v.length(), 0, 1e-3);
    EXPECT_FLOAT_EQ(fighter(foe).rStop, 0);
  }

  // Staying on the foe, leaving it and coming back: still one strike.
  step(3);
  claw.setPosition({0, 4, 0});
  step(2);
  claw.setPosition(foe.position());
  step(2);
  EXPECT_FLOAT_EQ(fighter(foe).life, 62.5f);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SkillObj, ClawStrike, ::testing::ValuesIn(kStrikeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillObjTest, EachFoeTouchedIsStruckOnceAndTheDamageReportedIsWhatItHad) {
  engine::GameObject e1 = stillEnemy({-1.2f, 0, 0});
  engine::GameObject e2 = stillEnemy({0, 0, 0});
  engine::GameObject e3 = stillEnemy({1.2f, 0, 0});
  fighter(e2).life = 30;
  // A body that is no fighter is passed over.
  engine::GameObject rock = make("rock");
  rock.setLayer(0);
  add<engine::CircleCollider2D>(rock)->radius = 0.3f;
  rock.setPosition({0, -0.8f, 0});
  step();
  engine::GameObject blast = spawn("bakuha", {0, 0, 0}, kTeam);
  blast.setLocalScale({0.3f, 0.3f, 0.3f});  // wide enough for all three
  bWaza& w = of<bWaza>(blast);
  w.attack = 100;
  w.Hajk(false);
  std::vector<int> reported;
  w._wzCallBack = [&](int dmz) { reported.push_back(dmz); };

  step(6);

  EXPECT_FLOAT_EQ(fighter(e1).life, 0);
  EXPECT_FLOAT_EQ(fighter(e2).life, -70) << "the whole strength lands";
  EXPECT_FLOAT_EQ(fighter(e3).life, 0);
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<int>{30, 100, 100})) << "but no more than it had is reported";
  EXPECT_EQ(w.objtbl.size(), 3u);
}

TEST_F(SkillObjTest, AFighterAlreadyDownGivesTheCallbacksNothing) {
  engine::GameObject e = stillEnemy({0, 0, 0});
  fighter(e).life = -5;  // knocked to nothing earlier in the same step
  step();
  engine::GameObject claw = spawn("hikaki", {0, 0, 0}, kTeam);
  of<bWaza>(claw).attack = 20;
  std::vector<int> reported;
  of<bWaza>(claw)._wzCallBack = [&](int dmz) { reported.push_back(dmz); };
  step();
  EXPECT_FLOAT_EQ(fighter(e).life, -25);
  EXPECT_EQ(reported, std::vector<int>{0}) << "a drain must not take life from its user";
}

TEST_F(SkillObjTest, AStrikingObjectOutOfTheCameraIsGoneAndItsSoundPlaysAtItsStart) {
  size_t mark = soundMark();
  engine::GameObject inView = spawn("babaku", {0, 0, 0}, kTeam);
  engine::GameObject outside = spawn("hikaki", {30, 0, 0}, kTeam);
  step();
  EXPECT_TRUE(inView);
  EXPECT_FALSE(outside);
  EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/hanabi"});
  step(3);
  EXPECT_EQ(clipsSince(mark).size(), 1u) << "once";
}

}  // namespace
}  // namespace skillobj_test
