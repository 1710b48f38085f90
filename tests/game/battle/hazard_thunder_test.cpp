// Thunder: a falling bolt strikes once it is below the middle of the screen; the strike hurts
// both sides without a push, crackles for a second with its parts flickering and sends sparks up
// on its beat.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/hazards/bKaminari.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

using ThunderTest = HazardTest;

TEST_F(ThunderTest, AFallingBoltStrikesWhereItCrossesTheMiddleOfTheScreen) {
  engine::GameObject bolt = spawn("kaminari", {1, 3, 0});
  rigid(bolt).addForce({0, -50});
  float lastY = 3;
  for (int i = 0; i < 60 && bolt; ++i) {
    step();
    std::vector<engine::GameObject> strikes = copiesOf("boxKaminari");
    if (bolt) {
      EXPECT_TRUE(strikes.empty()) << "struck while still above the middle, at y " << lastY;
      lastY = bolt.position().y;
      continue;
    }
    ASSERT_EQ(strikes.size(), 1u);
    engine::Vec3 at = strikes[0].position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_LT(at.y, 0);
    EXPECT_GT(at.y, -0.5f) << "in the frame it crossed";
    EXPECT_GE(lastY, 0);
    EXPECT_FALSE(of<bWaza>(strikes[0]).hajike);
  }
  EXPECT_FALSE(bolt) << "it is used up";
}

TEST_F(ThunderTest, ABoltBelowTheMiddleStrikesOnItsFirstFrame) {
  engine::GameObject bolt = spawn("kaminari", {0, -2, 0});
  step();
  EXPECT_FALSE(bolt);
  ASSERT_EQ(copiesOf("boxKaminari").size(), 1u);
  EXPECT_NEAR(copiesOf("boxKaminari")[0].position().y, -2, 0.05);
}

TEST_F(ThunderTest, TheStrikeHurtsBothSidesForASecondAndThenGoes) {
  engine::GameObject p = stillPlayer(1, {0.5f, 0, 0});
  engine::GameObject e = stillEnemy({-0.5f, 0, 0});
  size_t mark = soundMark();
  engine::GameObject strike = spawn("boxKaminari", {0, 0, 0});
  const float attack = of<bWaza>(strike).attack;
  ASSERT_GT(attack, 0);

  runSeconds(0.9);
  EXPECT_FLOAT_EQ(fighter(p).life, 1000 - attack);
  EXPECT_FLOAT_EQ(fighter(e).life, 1000 - attack) << "struck once, whatever its side";
  EXPECT_FLOAT_EQ(rigid(p).velocity().x, 0);
  EXPECT_EQ(played(mark, "Audio/Thunder-Synthetic01-1"), 1);
  EXPECT_TRUE(strike);
  runSeconds(0.2);
  EXPECT_FALSE(strike);
}

TEST_F(ThunderTest, ItsSparksRiseFromItOnItsBeat) {
  engine::GameObject strike = spawn("boxKaminari", {0.5f, -1, 0});
  std::vector<engine::GameObject> seen;
  for (int i = 0; i < 33; ++i) {
    step();
    for (const char* name : {"boxUp", "boxUp2"})
      for (const engine::GameObject& s : copiesOf(name)) {
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        seen.push_back(s);
        EXPECT_EQ(s.position(), (engine::Vec3{0.5f, -1, 0})) << name << " born at the strike";
      }
  }
  EXPECT_FALSE(strike);
  EXPECT_GE(copiesOf("boxUp").size(), 1u) << "at least one beat in its second";
  EXPECT_EQ(copiesOf("boxUp").size(), copiesOf("boxUp2").size()) << "always as a pair";
}

struct FlickerCase {
  float scale, factor;          // a part's scale and factor before a frame
  float nextScale, nextFactor;  // after it
};

// Parts shrink by 0.9 a frame till below 0.01, then grow by 1.1 till above 0.5, and so on.
constexpr FlickerCase kFlicker[] = {
    {0.0105f, 0.9f, 0.00945f, 1.1f},  // shrinks past the floor: turns
    {0.02f, 0.9f, 0.018f, 0.9f},      // still shrinking
    {0.005f, 1.1f, 0.0055f, 1.1f},    // below the floor but already growing
    {0.47f, 1.1f, 0.517f, 0.9f},      // grows past the ceiling: turns
    {0.6f, 0.9f, 0.54f, 0.9f},        // above the ceiling but already shrinking
    {0.3f, 1.1f, 0.33f, 1.1f},        // still growing
};

TEST_F(ThunderTest, ItsPartsFlickerBetweenAHundredthAndAHalf) {
  engine::GameObject strike = spawn("boxKaminari", {0, 0, 0});
  make("inner", strike.children().front());  // a part's own parts flicker too
  const size_t cases = std::size(kFlicker);
  while (Base::GetAllChild(strike).size() < cases) make("extra", strike);
  step();
  bKaminari& k = of<bKaminari>(strike);
  ASSERT_EQ(k.cld, Base::GetAllChild(strike));
  EXPECT_TRUE(std::all_of(k.sc.begin(), k.sc.end(), [](float f) { return f == 0.9f; }));

  for (size_t i = 0; i < cases; ++i) {
    k.cld[i].setLocalScale({kFlicker[i].scale, kFlicker[i].scale, 1});
    k.sc[i] = kFlicker[i].factor;
  }
  step();
  for (size_t i = 0; i < cases; ++i) {
    EXPECT_NEAR(k.cld[i].localScale().x, kFlicker[i].nextScale, 1e-6) << "case " << i;
    EXPECT_NEAR(k.cld[i].localScale().y, kFlicker[i].nextScale, 1e-6) << "case " << i;
    EXPECT_EQ(k.sc[i], kFlicker[i].nextFactor) << "case " << i;
  }
}

}  // namespace
}  // namespace hazard_test
