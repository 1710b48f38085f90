// The snowman keeps the fighters standing in its area and throws a snowball a second at one of
// them; a snowball hurts whoever it meets, of either side, by 100, without a push.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/battle/hazards/bYukidaruma.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

// Runs the yukidama template at the origin against still fighters and reads the outcome from its
// public state, from the fighters' life and from the snowballs found in the world. The snowman
// exists before any fighter is placed, so each test adds its own and then lets time pass through
// throwsDuring, which both advances the world and collects the throws. Tests of a single fighter
// take its layer as the parameter; the others set up their own sides and must not call GetParam.
class SnowmanTest : public HazardTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    if (HasFatalFailure()) return;
    snowman_ = spawn("yukidama", {0, 0, 0});
  }
  bYukidaruma& snowman() { return of<bYukidaruma>(snowman_); }

  struct Throw {
    engine::GameObject ball;
    engine::Vec2 velocity;  // after its first physics step
  };
  // Runs for `seconds` and answers the snowballs thrown meanwhile.
  std::vector<Throw> throwsDuring(double seconds) {
    // A ball is first noted in fresh and recorded one step later, when the force on it has become
    // velocity; one that vanishes in between, or first shows up in the last step, is left out.
    std::vector<Throw> out;
    std::vector<engine::GameObject> fresh;
    double end = now() + seconds;
    // The half-frame margin keeps rounding in the summed clock from adding an extra frame.
    while (now() < end - kFrame / 2) {
      step();
      for (const engine::GameObject& b : fresh)
        if (b) out.push_back({b, rigid(b).velocity()});
      fresh.clear();
      for (const engine::GameObject& b : copiesOf("yuki"))
        if (std::none_of(out.begin(), out.end(), [&](const Throw& t) { return t.ball == b; }))
          fresh.push_back(b);
    }
    return out;
  }
  engine::GameObject snowman_;
};

TEST_F(SnowmanTest, AnEmptyAreaGetsNoSnowballs) {
  // At one throw a second, 3.5 seconds would have shown three.
  EXPECT_TRUE(throwsDuring(3.5).empty());
  EXPECT_FALSE(snowman().stayOn);
}

TEST_P(SnowmanTest, OneFighterInsideGetsASnowballASecond) {
  engine::GameObject f = stillOf(GetParam(), {2, 0, 0});
  std::vector<Throw> balls = throwsDuring(1.1);
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_TRUE(snowman().stayOn);
  // Comparing the whole list also proves that the fighter is entered just once.
  EXPECT_EQ(snowman().lst, std::vector<engine::GameObject>{f});

  engine::GameObject ball = balls[0].ball;
  bWaza& w = of<bWaza>(ball);
  EXPECT_FALSE(w.hajike);
  EXPECT_EQ(w.boxStyl, "box4");
  EXPECT_FLOAT_EQ(w.attack, 100);
  // 500 straight at the fighter on a body weighing 1, for one 0.02 s step.
  EXPECT_NEAR(balls[0].velocity.x, 10, 1e-3);
  EXPECT_NEAR(balls[0].velocity.y, 0, 1e-3);

  // Long enough for the ball to land, yet short of the next throw, which would spoil the exact
  // counts below.
  step(8);
  EXPECT_FLOAT_EQ(fighter(f).life, 900);
  EXPECT_FLOAT_EQ(rigid(f).velocity().x, 0) << "no push";
  EXPECT_EQ(copiesOf("box4").size(), 5u);

  EXPECT_EQ(throwsDuring(2.2).size(), 2u);
  EXPECT_FLOAT_EQ(fighter(f).life, 700);
}

// These are the layer numbers stillOf compares with kTeam, which is protected in the fixture and
// out of reach here.
INSTANTIATE_TEST_SUITE_P(Sides, SnowmanTest, ::testing::Values(8, 9),
                         [](const auto& info) { return info.param == 8 ? "team" : "enemy"; });

TEST_F(SnowmanTest, WithTwoInsideEachThrowGoesAtEitherOne) {
  engine::GameObject p = stillPlayer(1, {2, 0, 0});
  engine::GameObject e = stillEnemy({-2, 0, 0});
  std::vector<Throw> balls = throwsDuring(10.4);
  std::set<int> ways;
  // The fighters stand on opposite sides of the snowman, so the sign of x tells which one was the
  // target.
  for (const Throw& t : balls) ways.insert(t.velocity.x > 0 ? 1 : -1);
  step(10);
  EXPECT_EQ(balls.size(), 10u) << "one a second, not one per fighter";
  EXPECT_EQ(ways, (std::set<int>{-1, 1})) << "both are aimed at";
  // How the hits are shared out varies, so only the sum is fixed: ten balls leave 2000 - 1000 =
  // 1000.
  EXPECT_FLOAT_EQ(fighter(p).life + fighter(e).life, 2000 - 100 * static_cast<float>(balls.size()));
}

TEST_F(SnowmanTest, AFighterThatLeavesOrFallsIsNoLongerAimedAt) {
  engine::GameObject walker = stillPlayer(1, {2, 0, 0});
  engine::GameObject faller = stillEnemy({-2, 0, 0});
  step(3);
  // Both must be listed first, or the empty list at the end would prove nothing.
  ASSERT_EQ(snowman().lst.size(), 2u);
  walker.setPosition({12, 0, 0});
  faller.setActive(false);
  EXPECT_TRUE(throwsDuring(3.5).empty());
  EXPECT_FALSE(snowman().stayOn);
  EXPECT_TRUE(snowman().lst.empty());
}

}  // namespace
}  // namespace hazard_test
