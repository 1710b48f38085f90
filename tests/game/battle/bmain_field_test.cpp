// The battlefield around the fighters: the camera that follows one of them, its switch, and the
// weather of each area.
#include <cmath>

#include "game/framework/Destroy.h"
#include "game/framework/_Bound.h"
#include "tests/game/battle/bmain_fixture.h"

namespace bmain_test {
namespace {

using FieldTest = BattleTest;

// Each row sets camObj by hand before the call, so the rows don't depend on each other; the last
// part instead lets two calls run on from each other.
TEST_F(FieldTest, CamChangeGoesRoundTheStandingTeamAndLeavesTheBossForTheFirstFighter) {
  play(0);
  engine::GameObject p1 = find("player1"), p2 = find("player2"), p3 = find("player3");
  // The first frame run by play() releases a wave, so an enemy is there to take; at() throws if
  // the list is empty.
  engine::GameObject foe = battle().enemys.at(0);
  struct Case {
    const char* label;
    engine::GameObject from;
    engine::GameObject to;
  };
  const Case cases[] = {
      {"next", p1, p2}, {"next again", p2, p3}, {"wraps", p3, p1}, {"from an enemy", foe, p1}};
  for (const Case& c : cases) {
    battle().camObj = c.from;
    battle().CamChange();
    EXPECT_EQ(battle().camObj, c.to) << c.label;
  }
  // A knocked-out fighter is not in the running order: switching from it starts over.
  std::erase(battle().players, p2);
  // Only the players list lost p2, and its object stays in the scene, so it can still be the
  // camera's target. The order is now p1, p3.
  battle().camObj = p2;
  battle().CamChange();
  EXPECT_EQ(battle().camObj, p1);
  battle().CamChange();
  EXPECT_EQ(battle().camObj, p3) << "skips the knocked-out fighter";
}

TEST_F(FieldTest, TheCameraFlies30UnitsASecondToWhatItFollowsAndKeepsItsDepth) {
  play(0);
  engine::GameObject camera = find("Main Camera");
  runSeconds(1);
  // The camera starts at (0, 0, -10) and the team at (0, -8, 0). At 30 units a second the 8 units
  // take about 0.27 s, so one second is ample.
  ASSERT_EQ(camera.position(), (engine::Vec3{0, -8, -10}));
  engine::GameObject mark = host_->world().create("mark");
  // From (0, -8) the way is 6 across and 8 up, hence 10 long, with direction (0.6, 0.8). Three
  // units along it give x = 1.8 and y = -8 + 2.4 = -5.6. The mark's depth of 5 must not reach the
  // camera.
  mark.setPosition({6, 0, 5});  // 10 units away in the plane
  battle().camObj = mark;
  step(3);  // 0.1 s: 3 units along the way
  EXPECT_NEAR(camera.position().x, 1.8f, 1e-4);
  EXPECT_NEAR(camera.position().y, -5.6f, 1e-4);
  EXPECT_EQ(camera.position().z, -10);
  // Eleven frames in all would cover 11 units, so the exact comparison also catches an overshoot.
  step(8);  // past the 10 units: it stops on the mark
  EXPECT_EQ(camera.position(), (engine::Vec3{6, 0, -10}));
}

TEST_F(FieldTest, SnowFallsEveryTickAlongTheWeatherLine) {
  play(22);
  runSeconds(1);  // the camera settles on the team
  size_t before = copiesOf("konayuki").size();
  EXPECT_GT(before, 0u);
  runSeconds(1);
  std::vector<engine::GameObject> flakes = copiesOf("konayuki");
  // A tick is every fourth frame of 1/30 s (the timer must pass 0.1 s).
  EXPECT_GE(flakes.size() - before, 7u);
  // Thirty frames at one tick in four give 7 or 8 flakes; the upper bound leaves a little room.
  EXPECT_LE(flakes.size() - before, 10u);
  float lineY = find("Main Camera/camps1").position().y;
  // Copies come in tree order, so the flakes of the second run are taken from index `before` on.
  // Earlier ones may have been made while the camera was still moving, at another height.
  for (size_t i = before; i < flakes.size(); ++i) {
    engine::Vec3 p = flakes[i].position();
    EXPECT_GE(p.x, -3);
    EXPECT_LE(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, lineY);
    EXPECT_EQ(p.z, 0);
  }
  EXPECT_FALSE(battle().ameFlg);
  EXPECT_TRUE(copiesOf("ame").empty());
}

TEST_F(FieldTest, RainInArea6NeverStopsAndItsThunderboltsArePushedDown) {
  play(27);
  engine::GameObject bolt;
  // Up to 20 s, about 150 ticks, makes a run without a bolt very unlikely. The loop ends on the
  // frame the first bolt appears, so its speed is measured one frame later.
  for (int i = 0; i < 30 * 20 && !bolt; ++i) {
    step();
    std::vector<engine::GameObject> bolts = copiesOf("kaminari");
    if (!bolts.empty()) bolt = bolts.front();
  }
  ASSERT_TRUE(bolt) << "one tick in ten brings a thunderbolt";
  auto* marker = bolt.getComponent<Destroy>();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->FrameOutDest);
  step();
  // The push of (0, -50) over one physics step of 0.02 s on a body of weight 1.
  EXPECT_NEAR(bolt.getComponent<engine::Rigidbody2D>()->velocity().y, -1.0f, 1e-4);

  std::vector<engine::GameObject> drops = copiesOf("ame");
  ASSERT_FALSE(drops.empty());
  for (const engine::GameObject& drop : drops) {
    ASSERT_NE(drop.getComponent<Destroy>(), nullptr);
    EXPECT_TRUE(drop.getComponent<Destroy>()->FrameOutDest);
  }
  // Fifteen seconds outlast the ten-second shower of area 10, so rain still falling here is not on
  // that timer.
  runSeconds(15);
  EXPECT_TRUE(battle().ameFlg);
}

TEST_F(FieldTest, ShowersInArea10StartByChanceAndStopAfterTenSeconds) {
  play(47);
  double started = -1;
  // The limit is 120 s, about 900 ticks; `started` stays at -1 until the flag is first seen.
  for (int i = 0; i < 30 * 120 && started < 0; ++i) {
    step();
    if (battle().ameFlg) started = now();
  }
  ASSERT_GE(started, 0) << "one tick in a hundred starts a shower";
  step();
  EXPECT_FALSE(copiesOf("ame").empty());
  // The wait counts from the start of the shower, not from now, because a frame has already been
  // spent. The two checks fall at about 9.9 s and 10.1 s.
  runSeconds(started + 9.9 - now());
  EXPECT_TRUE(battle().ameFlg);
  runSeconds(0.2);
  EXPECT_FALSE(battle().ameFlg) << "ten seconds of rain";
  size_t drops = copiesOf("ame").size();
  step(4);
  // Drops may disappear during these frames, so the count may shrink but must not grow.
  EXPECT_LE(copiesOf("ame").size(), drops) << "no drop falls between showers";
}

TEST_F(FieldTest, VolcanoBombsDropAtTheCraterOnceASecondInArea9Only) {
  for (int index : {40, 2}) {
    SCOPED_TRACE("stage index " + std::to_string(index));
    play(index);
    runSeconds(3.05);
    std::vector<engine::GameObject> bombs = copiesOf("boxkzn");
    // The scene holds "kznpos" for this stage too, so the lack of bombs comes from the stage and
    // not from a missing object.
    if (index == 2) {
      EXPECT_TRUE(bombs.empty());
      continue;
    }
    EXPECT_GE(bombs.size(), 2u);
    EXPECT_LE(bombs.size(), 3u);
    for (const engine::GameObject& bomb : bombs)
      EXPECT_EQ(bomb.position(), find("kznpos").position());
  }
}

TEST_F(FieldTest, NoWeatherWhileTheWholeTeamIsDown) {
  play(22);
  runSeconds(0.5);
  battle().players.clear();
  // No frame runs between emptying the team and this count. Stage 22 would otherwise add at least
  // seven flakes in the next second.
  size_t flakes = copiesOf("konayuki").size();
  runSeconds(1);
  EXPECT_EQ(copiesOf("konayuki").size(), flakes);
}

TEST_F(FieldTest, ATreeDropsACoconutThatBouncesFarAndLong) {
  play(12);
  engine::GameObject tree = find("palm");
  // Calling the drop directly avoids waiting for one, and the position is read before any frame
  // can move the coconut.
  battle().CocoNatsu(tree);
  std::vector<engine::GameObject> coconuts = copiesOf("yashi");
  ASSERT_EQ(coconuts.size(), 1u);
  EXPECT_EQ(coconuts[0].position(), tree.position());
  auto* bounce = coconuts[0].getComponent<_Bound>();
  EXPECT_EQ(bounce->DedTime(), 10);
  EXPECT_EQ(bounce->BoundVal(), 300);
}

TEST_F(FieldTest, TheCountersShowTheNutsAndLeavesPickedUp) {
  play(0);
  // The label shows the number of entries, 3, and not their sum of 5 or the two distinct values.
  battle().kinomiLst = {1, 1, 3};
  battle().leafCount = 2;
  // The labels are refreshed by a frame, even while stopFlg holds the fighters.
  step();
  EXPECT_EQ(find("Canvas/knCount").getComponent<engine::Text>()->text, "3");
  EXPECT_EQ(find("Canvas/lfCount").getComponent<engine::Text>()->text, "2");
}

}  // namespace
}  // namespace bmain_test
