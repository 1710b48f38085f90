// Seaweed lets a bubble go on two seconds in three while it is on screen; the bubble starts at
// the seaweed's position scaled by one factor from 0.9 to 1.1, at 0.5 to 1.1 of its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/hazards/bSeaKusa.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

class SeaweedTest : public HazardTest {
 protected:
  engine::GameObject seaweed(engine::Vec3 at) {
    engine::GameObject g = make("seaweed");
    g.setPosition(at);
    add<bSeaKusa>(g);
    return g;
  }
  struct Bubble {
    engine::GameObject g;
    engine::Vec3 at, scale;  // as first seen
  };
  std::vector<Bubble> bubblesDuring(double seconds) {
    std::vector<Bubble> out;
    double end = now() + seconds;
    while (now() < end - kFrame / 2) {
      step();
      for (const engine::GameObject& b : copiesOf("awa"))
        if (std::none_of(out.begin(), out.end(), [&](const Bubble& s) { return s.g == b; }))
          out.push_back({b, b.position(), b.localScale()});
    }
    return out;
  }
};

TEST_F(SeaweedTest, OnScreenItBubblesOnTwoSecondsInThree) {
  const engine::Vec3 at{2, 3, 0};
  seaweed(at);
  const float templateScale = host_->templates().load("Prefab/awa").localScale().x;
  std::vector<Bubble> bubbles = bubblesDuring(31);  // thirty beats
  EXPECT_GT(bubbles.size(), 10u);
  EXPECT_LT(bubbles.size(), 30u) << "some beats pass without one";
  for (const Bubble& b : bubbles) {
    float f = b.at.x / at.x;
    EXPECT_NEAR(b.at.y / at.y, f, 1e-5) << "one factor for every coordinate";
    EXPECT_GE(f, 0.9f - 1e-5f);
    EXPECT_LE(f, 1.1f + 1e-5f);
    float s = b.scale.x / templateScale;
    EXPECT_GE(s, 0.5f - 1e-5f);
    EXPECT_LE(s, 1.1f + 1e-5f);
    EXPECT_FLOAT_EQ(b.scale.y, b.scale.x);
  }
  // They rise and go.
  EXPECT_FALSE(bubbles.front().g);
  EXPECT_LE(copiesOf("awa").size(), 4u);
}

TEST_F(SeaweedTest, OffScreenItStaysStill) {
  seaweed({20, 3, 0});
  EXPECT_TRUE(bubblesDuring(6).empty());
}

}  // namespace
}  // namespace hazard_test
