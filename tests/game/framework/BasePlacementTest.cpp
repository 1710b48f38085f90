// Angles, facing, the dash push and the number readers for master-table texts.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using engine::GameObject;
using engine::Vec3;

// getRotation is the same angle less 90, because an unturned object points up rather than along x.
// The difference is not wrapped into a fixed range: from (1, 1) to the origin the angle is -135
// and the rotation -225.
TEST(BaseAngleTest, AnglesAreInDegreesFromTheXAxis) {
  struct Case {
    Vec3 from, to;
    float degrees;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 0}, 90},   {{0, 0, 0}, {1, 0, 0}, 0},     {{0, 0, 0}, {-1, 0, 0}, 180},
      {{1, 1, 0}, {0, 0, 0}, -135}, {{2, 3, 9}, {2, -1, -4}, -90},  // z plays no part
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Base::Get角度(c.from, c.to), c.degrees, 1e-4f)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    EXPECT_NEAR(Base::getRotation(c.from, c.to), c.degrees - 90, 1e-4f);
  }
}

// The whole text must be a number: 1.5x answers 0, not 1.5, and a comma is not taken as a decimal
// point. nan and inf answer 0 too, so no such value gets into later sums.
TEST(BaseNumberTest, IcReadsDecimalsAndAnswersZeroForAnythingElse) {
  struct Case {
    std::optional<std::string> text;
    float value;
  };
  const Case cases[] = {
      {"12", 12}, {"1.5", 1.5f}, {"-0.25", -0.25f}, {"word", 0}, {std::nullopt, 0},
      {"", 0},    {"1.5x", 0},   {"nan", 0},        {"inf", 0},  {"1,5", 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Base::ic(c.text), c.value) << c.text.value_or("(none)");
}

TEST(BaseNumberTest, LcReadsWholeNumbersUpToDateStamps) {
  struct Case {
    std::optional<std::string> text;
    int64_t value;
  };
  // The 14-digit stamp needs 64 bits and would lose digits in a float, so it cannot go through ic.
  // A fraction answers 0 instead of being cut to 12, and a number too large for 64 bits answers 0
  // instead of wrapping or clamping.
  const Case cases[] = {
      {"", 0},
      {"   ", 0},
      {std::nullopt, 0},
      {"20240131235959", 20240131235959LL},
      {"20240131", 20240131},
      {"-7", -7},
      {"12.5", 0},
      {"abc", 0},
      {"99999999999999999999", 0},  // beyond 64 bits
  };
  for (const Case& c : cases) EXPECT_EQ(Base::lc(c.text), c.value) << c.text.value_or("(none)");
}

class BasePlacementTest : public FrameworkTest {
 protected:
  GameObject at(const std::string& name, Vec3 p) {
    GameObject g = world().create(name);
    g.setPosition(p);
    return g;
  }
};

// The rotation is the angle to the target less 90. Straight below is -90 - 90 = -180, and a target
// on the object itself has angle 0 and so gives -90.
TEST_F(BasePlacementTest, FacingATargetTurnsTheObjectsUpAxisTowardsIt) {
  GameObject my = at("my", {2, 3, 0});
  struct Case {
    Vec3 target;
    float rotation;
  };
  const Case cases[] = {
      {{2, 10, 0}, 0},   // straight above: no turn
      {{5, 3, 0}, -90},  // to the right
      {{2, -1, 0}, -180},
      {{2, 3, 0}, -90},  // on the object itself: angle 0
  };
  for (const Case& c : cases) {
    // The object keeps its turn from the case before, so these results also show that the rotation
    // is set outright and not added to the old one.
    Base::target向き(my, c.target);
    EXPECT_NEAR(my.localRotation(), c.rotation, 1e-4f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(Base::target向きRotation(my, c.target), c.rotation, 1e-4f);
  }
  // The third argument takes the place of the usual 90: the target lies at angle 0, and 0 - 30 =
  // -30. Added to the normal result of -90 it would have given -60.
  Base::target向き(my, Vec3{5, 3, 0}, 30);
  EXPECT_NEAR(my.localRotation(), -30, 1e-4f);
  Base::target向き(my, at("above", {2, 4, 0}));
  EXPECT_NEAR(my.localRotation(), 0, 1e-4f);
}

// Each part is the power times that axis' distance over |x| + |y|, signs kept. For direction (-1,
// 3) the sum is 4, so the push is 10 * -1 / 4 = -2.5 and 10 * 3 / 4 = 7.5. The sizes of the parts
// add up to the power, not the length of the vector: (2, 2) gives (5, 5). On the same point the
// sum is 0 and must not be divided by.
TEST_F(BasePlacementTest, TheDashPushSplitsItsPowerBetweenXAndY) {
  GameObject g = at("g", {1, 1, 0});
  struct Case {
    Vec3 target;
    Vec3 push;
  };
  const Case cases[] = {
      {{4, 1, 0}, {10, 0, 0}},       {{1, -3, 0}, {0, -10, 0}}, {{2, 2, 0}, {5, 5, 0}},
      {{0, 4, 0}, {-2.5f, 7.5f, 0}},  // direction (-1, 3): a quarter and three quarters
      {{1, 1, 0}, {0, 0, 0}},         // same point: no direction, no push
  };
  for (const Case& c : cases) {
    Vec3 push = Base::AddForceDasyu(g, at("t", c.target), 10);
    EXPECT_NEAR(push.x, c.push.x, 1e-4f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(push.y, c.push.y, 1e-4f) << c.target.x << "," << c.target.y;
    EXPECT_EQ(push.z, 0);
  }
  // An empty target gives no push, and GetPosi answers the origin for an empty handle. For a real
  // object it drops z, so (1, 2, 3) becomes (1, 2, 0).
  EXPECT_EQ(Base::AddForceDasyu(g, GameObject{}, 10), (Vec3{0, 0, 0}));
  EXPECT_EQ(Base::GetPosi(GameObject{}), (Vec3{0, 0, 0}));
  EXPECT_EQ(Base::GetPosi(at("deep", {1, 2, 3})), (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace fwtest
