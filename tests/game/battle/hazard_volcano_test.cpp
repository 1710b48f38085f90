// A volcano bomb: thrown far, it bursts some five seconds later into ten hopping rocks with a
// bang, but only where the camera sees it; off screen it just goes.
#include <gtest/gtest.h>

#include "game/battle/hazards/bKazanBomb.h"
#include "game/framework/_Bound.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

using VolcanoTest = HazardTest;

TEST_F(VolcanoTest, ItIsThrownFarWhateverItsTemplateSays) {
  engine::GameObject bomb = spawn("boxkzn", {0, 0, 0});
  _Bound& bounce = of<_Bound>(bomb);
  bounce.dedTime = 3;
  bounce.boundVal = 50;
  step(2);  // its start, then the physics step that throws it
  EXPECT_FLOAT_EQ(bounce.dedTime, bKazanBomb::kFlightLife);
  EXPECT_EQ(bounce.boundVal, bKazanBomb::kThrow);
  EXPECT_GT(rigid(bomb).velocity().y, 5) << "2000 to 4000 up on a body weighing 7";
}

struct BurstCase {
  const char* name;
  engine::Vec3 at;
  bool seen;
};

constexpr BurstCase kBursts[] = {
    {"on_camera", {1, 2, 0}, true},
    {"off_camera", {20, 2, 0}, false},
};

class VolcanoBurst : public HazardTest, public ::testing::WithParamInterface<BurstCase> {};

// The bomb's own bounce is switched off, so it bursts where it was put.
TEST_P(VolcanoBurst, FiveToFiveAndAHalfSecondsLaterItBursts) {
  const BurstCase& c = GetParam();
  engine::GameObject bomb = spawn("boxkzn", c.at);
  of<_Bound>(bomb).setEnabled(false);
  size_t mark = soundMark();
  runSeconds(4.95);
  ASSERT_TRUE(bomb) << "not before five seconds";
  EXPECT_TRUE(copiesOf("kznbox").empty());
  runSeconds(0.6);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(played(mark, "Audio/bakuoon"), c.seen ? 1 : 0);
  std::vector<engine::GameObject> rocks = copiesOf("kznbox");
  ASSERT_EQ(rocks.size(), c.seen ? 10u : 0u);
  for (const engine::GameObject& r : rocks) {
    EXPECT_FLOAT_EQ(of<_Bound>(r).dedTime, 1);
    EXPECT_EQ(of<_Bound>(r).boundVal, 100);
  }
  runSeconds(1.1);
  EXPECT_TRUE(copiesOf("kznbox").empty()) << "the rocks are gone after a second";
}

INSTANTIATE_TEST_SUITE_P(Where, VolcanoBurst, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VolcanoTest, TheFuseIsDrawnBetweenFiveAndFiveAndAHalfSeconds) {
  std::vector<engine::GameObject> bombs;
  for (int i = 0; i < 8; ++i) {
    bombs.push_back(spawn("boxkzn", {0, 0, 0}));
    of<_Bound>(bombs.back()).setEnabled(false);
  }
  std::vector<double> gone(bombs.size(), 0);
  double start = now();
  while (now() - start < 6) {
    step();
    for (size_t i = 0; i < bombs.size(); ++i)
      if (!bombs[i] && gone[i] == 0) gone[i] = now() - start;
  }
  double first = *std::min_element(gone.begin(), gone.end());
  double last = *std::max_element(gone.begin(), gone.end());
  EXPECT_GE(first, 5 - kFrame);
  EXPECT_LE(last, 5.5 + 2 * kFrame);
  EXPECT_GT(last - first, 0.1) << "each its own fuse";
}

}  // namespace
}  // namespace hazard_test
