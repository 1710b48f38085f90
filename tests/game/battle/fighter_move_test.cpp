// Moving on the field: a team fighter walks the navigation mesh to a foe, and fighters of one
// side that stand on each other drift apart.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/battle/fighter_fixture.h"

namespace fighter_test {
namespace {

// Only the fighters' trigger areas, so that the drift alone separates them.
void keepOnlyTheTrigger(engine::GameObject g) {
  for (auto* c : g.getComponentsInChildren<engine::CircleCollider2D>())
    if (c->gameObject() == g && !c->isTrigger) c->setEnabled(false);
}

struct DriftCase {
  const char* name;
  bool firstIsEnemy, secondIsEnemy;
  float gap;
  float growthIn100ms;  // how much farther apart they are 0.1 s later
};

// Each of two same-side fighters moves 2 units a second away from the other.
constexpr DriftCase kDriftCases[] = {
    {"two_team_fighters", false, false, 0.2f, 0.4f},
    {"two_enemies", true, true, 0.2f, 0.4f},
    {"opposite_sides_stay", false, true, 0.2f, 0},
    {"one_spot_stays", false, false, 0, 0},
};

class Drift : public FighterTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(Drift, SameSideFightersDriftApartAtTwoUnitsASecond) {
  const DriftCase& c = GetParam();
  auto make = [&](bool isEnemy, engine::Vec3 at, int n) {
    engine::GameObject g = isEnemy ? enemy(at) : player(n, at);
    if (isEnemy) foe(g).stayTime = 100;
    keepOnlyTheTrigger(g);
    return g;
  };
  engine::GameObject a = make(c.firstIsEnemy, {0, 0, 0}, 1);
  engine::GameObject b = make(c.secondIsEnemy, {c.gap, 0, 0}, 2);
  step(3);  // the areas have met
  float before = (b.position() - a.position()).length();
  step(3);  // 0.1 s: five physics steps
  float after = (b.position() - a.position()).length();
  EXPECT_NEAR(after - before, c.growthIn100ms, 1e-4);
  EXPECT_NEAR(a.position().y, 0, 1e-5) << "straight apart";
  EXPECT_NEAR(b.position().y, 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Fighter, Drift, ::testing::ValuesIn(kDriftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A field 12 x 8 with a wall across its middle, open only at the top.
class Walk : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(host_->navigation().bake({{-6, -4}, {6, -4}, {6, 4}, {-6, 4}},
                                         {{{-0.5f, -4}, {0.5f, -4}, {0.5f, 2.5f}, {-0.5f, 2.5f}}}));
  }
  static bool inWall(engine::Vec3 p) { return std::fabs(p.x) < 0.5f && p.y < 2.5f; }
};

TEST_F(Walk, TheFighterWalksAroundTheWallToItsFoeAndStopsInReach) {
  engine::GameObject p = player(1, {-4, 0, 0});
  engine::GameObject e = enemy({4, 0, 0});
  foe(e).stayTime = 1000;
  e.findChild("search").setActive(false);  // the foe stays put
  float highest = 0;
  double reached = -1;
  while (now() < 12) {
    step();
    ASSERT_FALSE(inWall(p.position()))
        << "walked through the wall at " << p.position().x << ", " << p.position().y;
    highest = std::max(highest, p.position().y);
    if (fighter(p).moveMode == 1) {
      reached = now();
      break;
    }
  }
  ASSERT_GT(reached, 0) << "never reached the foe; stopped at " << p.position().x << ", "
                        << p.position().y;
  EXPECT_GT(highest, 2.5f) << "went round by the gap";
  EXPECT_LT((e.position() - p.position()).length(), bPlayer::kStrikeRange);
  // About 10 units of path at 2 units a second.
  EXPECT_GT(reached, 4);
  EXPECT_LT(reached, 7);
}

TEST_F(Walk, TheFighterFollowsAFoeThatMovedWhenItAsksForItsPathAgain) {
  engine::GameObject p = player(1, {-4, -2, 0});
  engine::GameObject e = enemy({-4, 3, 0});
  foe(e).stayTime = 1000;
  e.findChild("search").setActive(false);
  step();
  ASSERT_EQ(fighter(p).trg, e);
  e.setPosition({4, -2, 0});  // behind the wall now
  while (now() < 14 && fighter(p).moveMode == 0) step();
  EXPECT_EQ(fighter(p).moveMode, 1);
  EXPECT_GT(p.position().x, 0.5f) << "reached it on the other side";
}

}  // namespace
}  // namespace fighter_test
