// The drain blast: it strikes once within its first half second, sends its homing particles to
// its user and heals it by half the damage 0.7 s later; unused, it fades out harmless.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/bWazaDrain.h"
#include "game/battle/bWazaDrainBase.h"
#include "tests/game/battle/skillobj_fixture.h"

namespace skillobj_test {
namespace {

// Follows a drain blast from its spawn onwards: the strike, the particles, the delayed heal, and
// the cases with no hit or nobody left to heal. drain() puts the blast on its user's layer and
// gives it its strength and target before any frame runs, because the strike can come in the very
// first step. The tests then advance time and read the fighters' life, the blast's collider and
// its alpha before and after the moments at which something should change.
class DrainTest : public SkillObjTest {
 protected:
  engine::GameObject drain(engine::Vec3 at, engine::GameObject user, float attack) {
    engine::GameObject d = spawn("boxDrainS", at, user.layer());
    of<bWaza>(d).attack = attack;
    of<bWazaDrainBase>(d).trg = user;
    return d;
  }
  static bool armed(engine::GameObject d) {
    auto* box = d.getComponent<engine::BoxCollider2D>();
    return box && box->enabled();
  }
  static float alpha(engine::GameObject d) {
    return d.getComponent<engine::SpriteRenderer>()->color.a;
  }
};

TEST_F(DrainTest, AHitHealsTheUserByHalfOfWhatItTookAfterAMoment) {
  engine::GameObject user = stillPlayer(1, {-2.5f, 0, 0});
  // Two enemies under the blast at once: it strikes one of them only.
  engine::GameObject e1 = stillEnemy({0.2f, 0.15f, 0});
  engine::GameObject e2 = stillEnemy({0.2f, -0.25f, 0});
  // Less life than the attack of 100, so that life lost and damage counted differ: life falls to
  // 30 - 100 = -70, but only the 30 that were there count, and the heal is 15.
  fighter(e1).life = fighter(e2).life = 30;
  step();
  fighter(user).blife = 200;
  fighter(user).life = 50;
  engine::GameObject d = drain({0.2f, 0, 0}, user, 100);
  bWazaDrainBase::SkillParams wz{{"type", 71}, {"defense", 2}};
  of<bWazaDrainBase>(d).wz = wz;
  std::vector<std::pair<int, bWazaDrainBase::SkillParams>> calls;
  of<bWazaDrainBase>(d)._wzCallBack2 = [&](int dmz, const bWazaDrainBase::SkillParams& z) {
    calls.emplace_back(dmz, z);
  };
  size_t mark = soundMark();

  step();

  // Which of the two is struck is left open, so the checks count the losers and look at the lower
  // life.
  int struck = (fighter(e1).life < 30) + (fighter(e2).life < 30);
  EXPECT_EQ(struck, 1) << "a drain strikes once";
  EXPECT_FLOAT_EQ(std::min(fighter(e1).life, fighter(e2).life), -70);
  ASSERT_EQ(calls.size(), 1u) << "the skill's callback at once";
  EXPECT_EQ(calls[0].first, 30) << "the damage is what the foe had";
  EXPECT_EQ(calls[0].second, wz);
  std::vector<std::string> clips = clipsSince(mark);
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/heal02"), clips.end());
  EXPECT_FALSE(armed(d));
  EXPECT_FLOAT_EQ(alpha(d), 0) << "spent, it shows no more";
  std::vector<engine::GameObject> drops = copiesOf("boxdrain");
  ASSERT_EQ(drops.size(), 8u);
  for (engine::GameObject p : drops) EXPECT_EQ(of<bWazaDrain>(p).trg, user);

  runSeconds(0.6);
  EXPECT_FLOAT_EQ(fighter(user).life, 50) << "the heal waits for the particles";
  // Now a little over 0.75 s after the spawn, past the delay of 0.7 s, so life is 50 + 15 = 65.
  runSeconds(0.15);
  EXPECT_FLOAT_EQ(fighter(user).life, 65) << "half of 30";
  runSeconds(0.3);
  EXPECT_FLOAT_EQ(fighter(user).life, 65) << "once";
}

TEST_F(DrainTest, ParticlesFlyOutThenHomeOntoTheUserAndAreGoneAtOnePointOneSeconds) {
  engine::GameObject user = stillPlayer(1, {-1, 0.5f, 0});
  engine::GameObject e = stillEnemy({1, -1, 0});
  step();
  drain({1, -1, 0}, user, 10);
  step();
  std::vector<engine::GameObject> drops = copiesOf("boxdrain");
  ASSERT_EQ(drops.size(), 8u);
  runSeconds(0.3);
  // Flung out all round from the blast.
  float spread = 0;
  for (engine::GameObject p : drops)
    spread = std::max(spread, (p.position() - e.position()).length());
  EXPECT_GT(spread, 0.5f);
  // Blast and user are 2.5 units apart, and half a second of homing covers 5 units, which leaves
  // room for the distance flung out.
  runSeconds(0.7);  // homing from 0.5 s at 10 units a second covers the way back
  for (engine::GameObject p : drops) {
    ASSERT_TRUE(p);
    EXPECT_NEAR((p.position() - user.position()).length(), 0, 1e-3) << "on the user";
  }
  runSeconds(0.15);
  for (engine::GameObject p : drops) EXPECT_FALSE(p);
}

TEST_F(DrainTest, AMissFadesOutHarmlessAtHalfASecondAndIsGoneAtTwo) {
  engine::GameObject user = stillPlayer(1, {-2.5f, 0, 0});
  engine::GameObject e = stillEnemy({0, 3, 0});
  step();
  engine::GameObject d = drain({0, 0, 0}, user, 40);
  runSeconds(0.4);
  EXPECT_TRUE(armed(d));
  EXPECT_FLOAT_EQ(alpha(d), 1);
  runSeconds(0.2);
  EXPECT_FALSE(armed(d));
  EXPECT_FLOAT_EQ(alpha(d), 0);
  // The foe is put onto the blast at 0.6 s, when the collider is already off but the object still
  // exists.
  e.setPosition({0, 0, 0});  // walks in too late
  runSeconds(0.3);
  EXPECT_FLOAT_EQ(fighter(e).life, 100);
  EXPECT_TRUE(copiesOf("boxdrain").empty());
  runSeconds(1.0);
  EXPECT_TRUE(d);
  runSeconds(0.2);
  EXPECT_FALSE(d);
}

TEST_F(DrainTest, AUserGoneBeforeTheHealIsPassedOver) {
  engine::GameObject user = stillPlayer(1, {-2.5f, 0, 0});
  stillEnemy({0, 0, 0});
  step();
  engine::GameObject d = drain({0, 0, 0}, user, 40);
  step();
  ASSERT_EQ(copiesOf("boxdrain").size(), 8u);
  // This comes after the hit but before the heal is due, so the blast and its particles are left
  // with a target that no longer exists.
  user.destroy();
  runSeconds(1.5);  // the heal and the particles' homing find nobody; nothing is logged
  EXPECT_TRUE(copiesOf("boxdrain").empty());
  EXPECT_TRUE(d);
}

}  // namespace
}  // namespace skillobj_test
