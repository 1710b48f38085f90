// What skills build on: the enemy's choice between its skill and a strike, the hit callbacks
// that buff, the dash vector, and the evasion record kept when a fighter meets a tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/battle/fighter_fixture.h"

namespace fighter_test {
namespace {

// Pins down the pieces that skills rest on, mostly by calling them directly so that no hit has to
// land first. The enemy's choice is the exception: it runs live for ninety seconds and is judged
// by the sounds played and the life lost. Callbacks are checked through the buff fields and the
// marker copies they leave, while the dash and evasion rules run as tables of positions with
// expected results. Where a test steps the simulation, it does so before the direct call, so that
// the result is read with no further frame in between.
TEST_F(FighterTest, AnEnemyInReachUsesItsSkillOrStrikesEachTurn) {
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject e = enemy({1.2f, 0, 0});
  fighter(p).attackWaitCnt = 1e6f;  // the team fighter holds back
  // Both fields are raised because blife is the maximum: 90 seconds of strikes at 5 each stay far
  // from felling the fighter.
  fighter(p).blife = fighter(p).life = 1e5f;
  foe(e).SetData(row(100, 25), 1, skill(999, 0));  // attack 5, a skill that only locks
  // The id matches no skill, so choosing it logs this line and costs no life, which leaves the
  // strikes as the only source of damage.
  expectedLog_ = {"Waza 999 >- no skill has this id"};
  size_t mark = soundMark();
  runSeconds(90);
  std::vector<std::string> played = clipsSince(mark);
  long skills = std::count(played.begin(), played.end(), "Audio/button");
  long strikes = std::count(played.begin(), played.end(), "Audio/atck");
  // Only lower bounds are set, since the test does not fix how the turns divide between the two
  // actions.
  EXPECT_GE(skills, 4);
  EXPECT_GE(strikes, 4);
  // Ties sound to damage: 10 strikes heard must leave exactly 99950, so a strike that sounds
  // without hitting, or hits twice, fails here.
  EXPECT_FLOAT_EQ(fighter(p).life, 1e5f - 5 * static_cast<float>(strikes));
}

TEST_F(FighterTest, TheBigBlastsCallbackBuffsTheWholeSideTheDrainsOnlyItsUser) {
  engine::GameObject p1 = player(1, {0, 0, 0});
  engine::GameObject p2 = player(2, {3, 1, 0});
  engine::GameObject e = enemy({8, 0, 0});
  foe(e).stayTime = 100;
  step();
  bPlayer::SkillParams wz = bPlayer::SkillPrm(skill(65, 10));

  // Read after the step, because p2 may have walked from its starting point by then.
  engine::Vec3 at2 = p2.position();
  fighter(p1).wzCallBack_Tsunoori(40, wz);
  for (engine::GameObject g : {p1, p2}) {
    EXPECT_FLOAT_EQ(fighter(g).attackBairt, 2) << g.name();
    EXPECT_FLOAT_EQ(fighter(g).deffBairt, 3);
    EXPECT_FLOAT_EQ(fighter(g).wzTime, 8);
  }
  EXPECT_EQ(fighter(e).attackBairt, 0) << "the other side is left alone";
  std::vector<engine::GameObject> markers = copiesOf("boxpwup");
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[1].position(), (engine::Vec3{at2.x, at2.y - 0.5f, 0})) << "under the fighter";
  EXPECT_EQ(markers[1].layer(), 8);

  // The same parameters now go to the drain's callback; the marker count rising from two to three
  // shows that just the user got one.
  fighter(e).wzCallBack_DrainUp(40, wz);
  EXPECT_FLOAT_EQ(fighter(e).attackBairt, 2);
  EXPECT_EQ(copiesOf("boxpwup").size(), 3u);
  EXPECT_EQ(copiesOf("boxpwup")[2].layer(), 9);
  // This marker sits right on the user, without the half unit drop of the other callback.
  EXPECT_EQ(copiesOf("boxpwup")[2].position(), e.position());
}

struct DashCase {
  const char* name;
  engine::Vec3 from, to;
  float power;
  engine::Vec3 want;
};

// The power is shared by |x| and |y| over their sum, keeping the signs: (1, 3) with power 4 gives
// 4 x 1/4 = 1 and 4 x 3/4 = 3. The shares add up to the power, which is therefore not the vector's
// length. At one point the sum is zero and the result must be the zero vector.
const DashCase kDashCases[] = {
    {"along_x", {0, 0, 0}, {4, 0, 0}, 10, {10, 0, 0}},
    {"diagonal_splits_evenly", {1, 1, 0}, {-2, -2, 0}, 8, {-4, -4, 0}},
    {"steeper_leans_to_y", {0, 0, 0}, {1, 3, 0}, 4, {1, 3, 0}},
    {"same_point_no_push", {2, 2, 0}, {2, 2, 0}, 10, {0, 0, 0}},
};

class Dash : public FighterTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(Dash, SplitsThePowerOverXAndYByTheirShares) {
  const DashCase& c = GetParam();
  engine::GameObject a = make("a"), b = make("b");
  a.setPosition(c.from);
  b.setPosition(c.to);
  engine::Vec3 v = bPlayer::DasyuRg(a, b, c.power);
  EXPECT_NEAR(v.x, c.want.x, 1e-5);
  EXPECT_NEAR(v.y, c.want.y, 1e-5);
  EXPECT_EQ(v.z, 0);
  EXPECT_EQ(bPlayer::DasyuRg(a, {}, c.power), (engine::Vec3{}));
  // Dasyu moves its first object itself, so it comes after the vector checks that need a at its
  // starting point.
  bPlayer::Dasyu(a, b);
  engine::Vec3 moved = a.position() - c.from;
  EXPECT_NEAR(std::fabs(moved.x) + std::fabs(moved.y), c.from == c.to ? 0 : 0.5f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Fighter, Dash, ::testing::ValuesIn(kDashCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EvasionCase {
  const char* name;
  engine::Vec3 target;
  const char* chosen;  // nullptr: no child qualifies
};

// The fighter at the origin, a tree with five children around it. Coming vertically the
// candidates are on the target's side in x; otherwise on its side in y.
const EvasionCase kEvasionCases[] = {
    {"vertical_right", {1, 5, 0}, "right_near"},
    {"vertical_left", {-1, 5, 0}, "bottom"},
    {"sideways_up", {5, 1, 0}, "left"},
    {"sideways_down", {5, -1, 0}, "bottom"},
    {"straight_up_has_no_side", {0, 5, 0}, nullptr},
};

class Evasion : public FighterTest, public ::testing::WithParamInterface<EvasionCase> {};

// For the target (1, 5) the children with positive x are right_far, right_near and top, at about
// 3.6, 1.4 and 2.1 from the fighter, so right_near wins. Distance counts from the fighter: top is
// closer to the target and still loses.
TEST_P(Evasion, TakesTheNearestChildOnTheTargetsSide) {
  const EvasionCase& c = GetParam();
  engine::GameObject p = player(1, {0, 0, 0});
  engine::GameObject target = make("goal");
  target.setPosition(c.target);
  engine::GameObject tree = make("tree");
  for (auto [name, at] :
       {std::pair{"right_far", engine::Vec3{3, 2, 0}},
        std::pair{"right_near", engine::Vec3{1, 1, 0}},
        std::pair{"left", engine::Vec3{-1, 0.5f, 0}}, std::pair{"top", engine::Vec3{0.5f, 2, 0}},
        std::pair{"bottom", engine::Vec3{-0.3f, -0.5f, 0}}})
    make(name, tree).setPosition(at);
  step();
  bPlayer& f = fighter(p);
  f.trg = target;
  f.MoveKaihi(tree);
  // An empty object has an empty name, which stands for the case where no child qualifies.
  EXPECT_EQ(f.MVKaihObj.name(), c.chosen ? c.chosen : "");
  EXPECT_EQ(f.nwKaih, f.MVKaihObj);
  if (!c.chosen) return;
  // Once chosen the record stays.
  target.setPosition({-c.target.x, -c.target.y, 0});
  // The mirrored target would change a fresh choice: for vertical_right it lies at (-1, -5), whose
  // side offers bottom.
  f.MoveKaihi(tree);
  EXPECT_EQ(f.MVKaihObj.name(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Fighter, Evasion, ::testing::ValuesIn(kEvasionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fighter_test
