// Strikes of both sides: reach, damage with buffs, knock-back, the hitbox, and the floating
// number that every change of life shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/battle/fighter_fixture.h"

namespace fighter_test {
namespace {

// Follows a strike from the decision to its visible results, for team fighters and enemies alike.
// Some tests call Attack or Life directly to check damage, side rules and floating numbers; others
// let the simulation run so that reach, waiting time and the hitbox lead to the strike. Fighters
// that should not interfere are held back by a long stayTime or attackWaitCnt. Values are usually
// set after a first step, and the outcome is read from life, sounds, particle copies and velocity.
struct DamageCase {
  const char* name;
  bool enemyStrikes;  // else a team fighter strikes an enemy
  float attack, attackBairt, deffBairt;
  float lost;
};

// A factor of 0 means no buff or guard and is left out of the sum, neither multiplied nor divided
// by. The result is cut, not rounded: 41 x 1.5 = 61.5 takes 61, 41 / 2 = 20.5 takes 20, and 10 / 3
// takes 3.
constexpr DamageCase kDamageCases[] = {
    {"team_both_buffs", false, 41, 1.5f, 2, 30},  // trunc(41 x 1.5 / 2)
    {"team_no_buff", false, 41, 0, 0, 41},
    {"team_guarded_target", false, 41, 0, 2, 20},
    {"team_boosted", false, 41, 1.5f, 0, 61},
    {"enemy_both_buffs", true, 41, 1.5f, 2, 30},
    {"enemy_small_attack_guarded", true, 10, 0, 3, 3},
};

class StrikeDamage : public FighterTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StrikeDamage, IsAttackTimesBuffOverGuardCut) {
  const DamageCase& c = GetParam();
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject e = enemy({1, 0, 0});
  foe(e).stayTime = 100;
  step();
  // An enemy is also reachable as a bPlayer, so one test body serves both directions.
  bPlayer& striker = c.enemyStrikes ? fighter(e) : fighter(p);
  bPlayer& target = c.enemyStrikes ? fighter(p) : fighter(e);
  striker.attack = c.attack;
  striker.attackBairt = c.attackBairt;
  target.deffBairt = c.deffBairt;
  target.wzTime = 5;  // keeps the guard on through the next step
  // Set by hand so that the strike has a target to drop.
  striker.trg = target.gameObject();
  size_t mark = soundMark();

  striker.Attack(target.gameObject());

  EXPECT_FLOAT_EQ(target.life, 100 - c.lost);
  EXPECT_FALSE(striker.trg) << "a strike that connects drops the target";
  EXPECT_FLOAT_EQ(target.rStop, 0.3f) << "the push is kept for a moment";
  EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/atck"});
  // Particles of the striker's side at the struck body.
  std::string particle = c.enemyStrikes ? "box3" : "box2";
  ASSERT_EQ(copiesOf(particle).size(), 5u);
  EXPECT_EQ(copiesOf(particle)[0].position(), target.gameObject().position());
  // Knock-back along the line from striker to target (the enemy stands to the right).
  step();
  engine::Vec2 v = target.gameObject().getComponent<engine::Rigidbody2D>()->velocity();
  // The enemy stands at x = 1, so a struck enemy flies to positive x and a struck team fighter to
  // negative x; the sign is turned to compare both alike.
  EXPECT_GT(c.enemyStrikes ? -v.x : v.x, 1) << "pushed away from the striker";
  EXPECT_NEAR(v.y, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Fighter, StrikeDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterTest, TeamStrikeSparesItsOwnSideAndWhatIsNoFighterButEnemiesStrikeAnyFighter) {
  engine::GameObject p1 = player(1, {0, 0, 0});
  engine::GameObject p2 = player(2, {0, 3, 0});
  engine::GameObject e1 = enemy({5, 0, 0});
  engine::GameObject e2 = enemy({5, 3, 0});
  engine::GameObject rock = make("rock");
  rock.setLayer(0);
  for (engine::GameObject e : {e1, e2}) foe(e).stayTime = 100;
  step();

  // Three targets a team strike must ignore: a fighter of its own side, an object without a
  // fighter behaviour, and an empty object.
  fighter(p1).Attack(p2);
  fighter(p1).Attack(rock);
  fighter(p1).Attack({});
  EXPECT_FLOAT_EQ(fighter(p2).life, 100);
  // No particles either, so a refused strike leaves no trace of a hit.
  EXPECT_TRUE(copiesOf("box2").empty());

  // The enemy's strike has no side test: what its hitbox meets is struck.
  fighter(e1).attack = 7;
  fighter(e1).Attack(e2);
  EXPECT_FLOAT_EQ(fighter(e2).life, 93);
  fighter(e1).Attack(rock);  // no fighter behaviour: nothing
  // The five come from the hit on e2; the rock adds none.
  EXPECT_EQ(copiesOf("box3").size(), 5u);
}

struct ReachCase {
  const char* name;
  bool boss;
  float distance;
  int moveMode;
};

// The distances lie 0.05 to either side of the limits, 1.5 for an ordinary enemy and 2 for a boss.
constexpr ReachCase kReachCases[] = {
    {"ordinary_inside", false, 1.45f, 1},
    {"ordinary_outside", false, 1.55f, 0},
    {"boss_inside", true, 1.95f, 1},
    {"boss_outside", true, 2.05f, 0},
};

class StrikeReach : public FighterTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(StrikeReach, IsLongerAgainstABoss) {
  const ReachCase& c = GetParam();
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject e = enemy({c.distance, 0, 0}, c.boss);
  foe(e).stayTime = 100;
  // One step is all the outside cases allow: it lasts a thirtieth of a second, and walking at 2
  // units a second turns 1.55 into about 1.48, which is within reach.
  step();
  // The foe is targeted from outside reach too, so moveMode alone tells the cases apart.
  EXPECT_EQ(fighter(p).trg, e);
  EXPECT_EQ(fighter(p).moveMode, c.moveMode);
  // The foe lies straight along x, at angle 0, hence -90.
  if (c.moveMode == 1) {
    // In reach the sprite turns to face the foe (pictures point up: angle - 90).
    EXPECT_NEAR(p.findChild("img").localRotation(), -90, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Fighter, StrikeReach, ::testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterTest, InReachTheFighterLungesAfterItsWaitAndItsHitboxStrikesOnce) {
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject e = enemy({1.2f, 0, 0});
  fighter(p).attack = 30;
  foe(e).attackWaitCnt = 100;  // the enemy holds back
  engine::GameObject atbase = p.findChild("img").findChild("atbase");
  step();
  EXPECT_FALSE(atbase.activeSelf()) << "the hitbox is off until a strike";
  size_t mark = soundMark();

  // With the step above this makes about 0.93 s, just short of the first strike.
  runSeconds(0.9);
  EXPECT_FLOAT_EQ(fighter(e).life, 100) << "the first strike waits one second";
  // Now at about 2.1 s: the first strike has landed and the second is not yet due, so life must
  // show a single loss of 30.
  runSeconds(1.2);
  EXPECT_FLOAT_EQ(fighter(e).life, 70) << "one strike, one hit";
  EXPECT_FALSE(atbase.activeSelf());
  std::vector<std::string> played = clipsSince(mark);
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/atck"), 1);
  EXPECT_GT(e.position().x, 2) << "knocked back";
  // About 1.1 s of the three have run since the first strike, leaving a little under 2.
  EXPECT_GT(fighter(p).attackWaitCnt, 1.5f) << "the next strike waits three seconds";
}

TEST_F(FighterTest, AFighterDoesNotStrikeBeforeItHasStarted) {
  // The enemy stands where the team fighter's hitbox is in its template.
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject e = enemy({0, 0.8f, 0});
  foe(e).stayTime = 100;
  // The hitbox and the enemy overlap from the very first frame, and that contact must not count as
  // a hit.
  step();
  EXPECT_FLOAT_EQ(fighter(e).life, 100);
  EXPECT_FLOAT_EQ(fighter(p).life, 100);
}

TEST_F(FighterTest, AnEnemysHitboxStrikesAsAnEnemy) {
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject e = enemy({0, 1, 0});
  foe(e).stayTime = 100;
  fighter(e).attack = 12;
  // Keeps the enemy from striking by itself, so the hitbox switched on below is the sole cause of
  // damage.
  fighter(e).attackWaitCnt = 100;
  step();
  // The hitbox stands in front of the enemy's sprite; facing down, it covers the fighter.
  e.findChild("img").setLocalRotation(180);
  e.findChild("img").findChild("atbase").setActive(true);
  step(2);
  EXPECT_FLOAT_EQ(fighter(p).life, 88);
  EXPECT_EQ(copiesOf("box3").size(), 5u) << "the enemy's own sparks";
  // The hitbox switches itself off after its hit, which keeps one strike from hitting again.
  EXPECT_FALSE(e.findChild("img").findChild("atbase").activeSelf());
}

struct NumberCase {
  const char* name;
  bool team;
  float life, blife, set;
  float lifeAfter;
  const char* text;
  const char* colour;  // nullptr: the template's own
};

// The number shows the change asked for, not the change made: from 180 to 250 reads 70 although
// the cap of 200 allows only 20. Fractions are cut, so a loss of 0.5 reads 0. Life is not stopped
// at zero, and a blife of 0 sets no cap. Healing has its own colour on both sides, damage just for
// the team.
constexpr NumberCase kNumberCases[] = {
    {"team_heal_over_the_top", true, 180, 200, 250, 200, "70", "#FF007F"},
    {"team_damage", true, 100, 200, 58, 58, "42", "#FF0000"},
    {"team_falls_below_zero", true, 10, 200, -15, -15, "25", "#FF0000"},
    {"team_fraction_shows_zero", true, 100, 200, 99.5f, 99.5f, "0", "#FF0000"},
    {"enemy_damage_keeps_colour", false, 100, 200, 58, 58, "42", nullptr},
    {"enemy_heal", false, 100, 200, 130, 130, "30", "#FF007F"},
    {"no_maximum_yet_keeps_the_value", false, 100, 0, 130, 130, "30", "#FF007F"},
};

class LifeNumber : public FighterTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(LifeNumber, ShowsTheChangeAskedForAndCapsAtTheMaximum) {
  const NumberCase& c = GetParam();
  engine::GameObject g = c.team ? player(1, {1, 2, 0}) : enemy({1, 2, 0});
  if (!c.team) foe(g).stayTime = 100;
  step();
  bPlayer& f = fighter(g);
  f.blife = c.blife;
  // Writing the field directly shows no number, so the single copy found below comes from the call
  // to Life.
  f.life = c.life;

  f.Life(c.set);

  EXPECT_FLOAT_EQ(f.life, c.lifeAfter);
  std::vector<engine::GameObject> numbers = copiesOf("val");
  ASSERT_EQ(numbers.size(), 1u);
  engine::GameObject number = numbers[0];
  EXPECT_EQ(number.parent(), canvas_);
  auto* text = number.getComponent<engine::Text>();
  EXPECT_EQ(text->text, c.text);
  // White is the colour of the template, expected where the case names none.
  engine::Color want = engine::Color{1, 1, 1, 1};
  if (c.colour) want = Base::toColor(c.colour, 1);
  EXPECT_EQ(text->color, want);
  // Over the fighter on screen: 100 canvas pixels a unit under the fixture's camera.
  EXPECT_NEAR(number.localPosition().x, 100, 0.5);
  EXPECT_NEAR(number.localPosition().y, 200, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Fighter, LifeNumber, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterTest, LifeBarFollowsLifeAndAFighterAtZeroFalls) {
  engine::GameObject p = player(1, {0, 0, 0});
  step();
  fighter(p).life = 25;
  step();
  engine::Vec3 bar = p.findChild("lbar").localScale();
  // A full bar is 0.9 wide, so 25 of 100 life gives 0.225; the height stays the same.
  EXPECT_NEAR(bar.x, 0.25f * 0.9f, 1e-5);
  EXPECT_NEAR(bar.y, 0.09f, 1e-6);
  fighter(p).life = 0;
  // The fall happens in the fighter's own update, not when life is written. The object is only
  // switched off, so its bar can still be read.
  step();
  EXPECT_FLOAT_EQ(p.findChild("lbar").localScale().x, 0);
  EXPECT_FALSE(p.activeSelf());
}

}  // namespace
}  // namespace fighter_test
