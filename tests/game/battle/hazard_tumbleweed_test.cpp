// The desert's tumbleweed: shoved once a second along a diagonal of random signs, and hurting
// every fighter it rolls into, of either side, each time it meets one.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/battle/hazards/bGmicTanbr.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

struct RollCase {
  const char* name;
  int side;
  float x;  // where the meeting happens: on camera or far off it
  bool heard;
};

constexpr RollCase kRollCases[] = {
    {"team_fighter_on_camera", 8, 0, true},
    {"enemy_on_camera", 9, 0, true},
    {"team_fighter_off_camera", 8, 30, false},
    {"enemy_off_camera", 9, 30, false},
};

class TumbleweedHit : public HazardTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(TumbleweedHit, EveryMeetingCostsTheFighterAHundred) {
  const RollCase& c = GetParam();
  engine::GameObject f = stillOf(c.side, {c.x, 0, 0});
  engine::GameObject weed = spawn("tanburu", {c.x - 2, 0, 0});
  rigid(weed).setVelocity({6, 0});
  size_t mark = soundMark();

  runSeconds(0.5);  // before its first shove

  EXPECT_FLOAT_EQ(fighter(f).life, 900);
  EXPECT_FLOAT_EQ(fighter(f).rStop, bGmicTanbr::kStop);
  EXPECT_EQ(copiesOf("box3").size(), 5u) << "a burst of particles at the fighter";
  EXPECT_EQ(played(mark, "Audio/bishi"), c.heard ? 1 : 0);

  // Knocked apart and rolled in again: a second meeting, a second hundred.
  f.setPosition({c.x, 0, 0});
  rigid(f).setVelocity({0, 0});
  weed.setPosition({c.x - 2, 0, 0});
  rigid(weed).setVelocity({6, 0});
  runSeconds(0.45);
  EXPECT_FLOAT_EQ(fighter(f).life, 800);
}

INSTANTIATE_TEST_SUITE_P(Sides, TumbleweedHit, ::testing::ValuesIn(kRollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without its drag, every change of its velocity is a shove: 100 on a body weighing 1 for one
// 0.02 s physics step is 2 units a second, on each axis.
TEST_F(HazardTest, TumbleweedIsShovedOnceASecondByAHundredEachWay) {
  engine::GameObject weed = spawn("tanburu", {0, 0, 0});
  rigid(weed).linearDrag = 0;
  std::vector<double> at;
  std::set<std::pair<int, int>> signs;
  engine::Vec2 last{0, 0};
  while (now() < 12.5) {
    step();
    engine::Vec2 v = rigid(weed).velocity(), d = v - last;
    last = v;
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) continue;
    at.push_back(now());
    EXPECT_NEAR(std::fabs(d.x), 2, 1e-3) << "at " << now();
    EXPECT_NEAR(std::fabs(d.y), 2, 1e-3) << "at " << now();
    signs.insert({d.x > 0 ? 1 : -1, d.y > 0 ? 1 : -1});
  }
  ASSERT_EQ(at.size(), 12u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 1, 0.07) << i;
  std::set<int> xs, ys;
  for (auto [x, y] : signs) {
    xs.insert(x);
    ys.insert(y);
  }
  EXPECT_EQ(xs.size(), 2u) << "both ways across";
  EXPECT_EQ(ys.size(), 2u) << "both ways up and down";
}

}  // namespace
}  // namespace hazard_test
