// Enemies: what they drop when they fall, the boss's burst of rewards, waking up through the
// search area, and choosing whom to chase.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/framework/_Bound.h"
#include "tests/game/battle/fighter_fixture.h"

namespace fighter_test {
namespace {

// Reduces a drop list to the kinds that occur in it, so order and repeats don't matter when a test
// compares it with an expected set.
std::set<int> kindsOf(const std::vector<int>& list) { return {list.begin(), list.end()}; }

// One stage and the exact set of nut kinds its ordinary enemies may drop. The name becomes the
// suffix of the test's name, so it must be unique and hold only letters, digits and underscores.
struct NutCase {
  const char* name;
  int stageIndex;
  std::set<int> kinds;
};

// Each index lies in a block of five stages, and index / 5 + 1 gives the area in the name: 7 / 5 +
// 1 = 2, 52 / 5 + 1 = 11. Area 10 is the one row with several kinds.
const NutCase kNutCases[] = {
    {"area1", 3, {1}},  {"area2", 7, {2}},         {"area3", 12, {3}},  {"area4", 17, {4}},
    {"area5", 22, {5}}, {"area6", 27, {6}},        {"area7", 32, {4}},  {"area8", 37, {5}},
    {"area9", 42, {6}}, {"area10", 47, {4, 5, 6}}, {"area11", 52, {1}},
};

class NutDrop : public FighterTest, public ::testing::WithParamInterface<NutCase> {};

TEST_P(NutDrop, AFallenEnemyDropsOneNutOfItsStagesKind) {
  const NutCase& c = GetParam();
  bMain::stageIndex = c.stageIndex;
  constexpr int kCount = 24;
  std::vector<engine::GameObject> fallen;
  for (int i = 0; i < kCount; ++i) {
    fallen.push_back(enemy({static_cast<float>(i) * 2, 0, 0}));
    foe(fallen.back()).stayTime = 100;
  }
  // The enemies get a frame on the field before their life is zeroed. The fall itself is noticed
  // in the next frame, which also removes them, so their handles test false afterwards.
  step();
  for (engine::GameObject e : fallen) fighter(e).life = 0;
  step();

  EXPECT_TRUE(bmain_->enemys.empty());
  for (engine::GameObject e : fallen) EXPECT_FALSE(e) << "gone at the end of the frame";
  ASSERT_EQ(bmain_->kinomiLst.size(), static_cast<size_t>(kCount)) << "one nut each";
  // The sets must be equal, not merely overlap: for area 10 the 24 drops have to include 4, 5 and
  // 6 at least once each, and nothing else.
  EXPECT_EQ(kindsOf(bmain_->kinomiLst), c.kinds);
  std::vector<engine::GameObject> nuts = copiesOf("kinomi");
  ASSERT_EQ(nuts.size(), static_cast<size_t>(kCount));
  for (size_t i = 0; i < nuts.size(); ++i) {
    // Pairs the i-th nut in the scene with the i-th entry of the list, which relies on both being
    // in the order the nuts were dropped.
    EXPECT_EQ(nuts[i].getComponent<engine::SpriteRenderer>()->sprite.path,
              "Sprites/kinomi" + std::to_string(bmain_->kinomiLst[i]));
    auto* bounce = nuts[i].getComponent<_Bound>();
    EXPECT_FLOAT_EQ(bounce->dedTime, 2);
    EXPECT_EQ(bounce->boundVal, 100);
  }
  // Ten pieces for each fallen enemy, so 240 for the 24.
  EXPECT_EQ(copiesOf("box3").size(), static_cast<size_t>(10 * kCount));
}

INSTANTIATE_TEST_SUITE_P(Fighter, NutDrop, ::testing::ValuesIn(kNutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterTest, ANutLandsWithTheBattlesSoundAfterItsEnemyIsGone) {
  engine::GameObject e = enemy({0, 0, 0});
  foe(e).stayTime = 100;
  step();
  fighter(e).life = 0;
  size_t mark = soundMark();
  // Stops just short of the 2 seconds that the drop test finds in dedTime. The enemy is gone after
  // the first frame, so the landing sound has to come from something that outlives it.
  runSeconds(1.9);
  std::vector<std::string> played = clipsSince(mark);
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/peko"), 1) << "once, on landing";
}

TEST_F(FighterTest, AFallenBossBurstsIntoItsRewardsAndWinsTheBattle) {
  // Stage 20 opens the block of area 5 (20 / 5 + 1), which is why the five stage nuts below are of
  // kind 5.
  bMain::stageIndex = 20;
  engine::GameObject boss = enemy({2, 1, 0}, true);
  foe(boss).stayTime = 100;
  step();
  size_t mark = soundMark();
  fighter(boss).life = 0;
  step();

  EXPECT_TRUE(bmain_->bossClear);
  EXPECT_EQ(bmain_->camObj, boss) << "the camera flies to it";
  EXPECT_TRUE(bmain_->enemys.empty());
  ASSERT_TRUE(boss) << "it stays on the field while it swells";
  auto* hum = boss.getComponent<engine::AudioSource>();
  ASSERT_NE(hum, nullptr);
  EXPECT_TRUE(hum->loop);
  std::vector<engine::PlayRecord> plays = host_->audio().playedSince(mark);
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.back().clip, "Audio/puni");
  EXPECT_TRUE(plays.back().loop);
  EXPECT_TRUE(bmain_->kinomiLst.empty()) << "the rewards come with the burst";

  runSeconds(2.1);
  EXPECT_FALSE(boss);
  // Five nuts of the stage, then the kind-7 nut; the kind-8 one is a chance.
  ASSERT_GE(bmain_->kinomiLst.size(), 6u);
  // Only the first six entries are compared, because a kind-8 nut may follow them. The size check
  // above must stay an ASSERT: with fewer entries, begin() + 6 would run past the end.
  EXPECT_EQ(std::vector<int>(bmain_->kinomiLst.begin(), bmain_->kinomiLst.begin() + 6),
            (std::vector<int>{5, 5, 5, 5, 5, 7}));
  EXPECT_EQ(bmain_->leafCount, 1);
  std::vector<engine::GameObject> leaves = copiesOf("kinomiLeaf");
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].getComponent<_Bound>()->boundVal, 200);
  // Five times the pieces of an ordinary enemy, which leaves ten.
  EXPECT_EQ(copiesOf("box3").size(), 50u);
  std::vector<std::string> played = clipsSince(mark);
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/pppn"), 1);
}

struct JackpotCase {
  const char* name;
  int stageIndex;
  bool mayDrop;
};

// Stages 14 and 15 sit on either side of the threshold; 10 and 47 check that the rule holds away
// from it.
constexpr JackpotCase kJackpotCases[] = {
    {"stage10_never", 10, false},
    {"stage14_never", 14, false},
    {"stage15_sometimes", 15, true},
    {"stage47_sometimes", 47, true},
};

class Jackpot : public FighterTest, public ::testing::WithParamInterface<JackpotCase> {};

TEST_P(Jackpot, TheKindEightNutFallsOneBossInFiveFromStageFifteen) {
  const JackpotCase& c = GetParam();
  bMain::stageIndex = c.stageIndex;
  constexpr int kBosses = 60;
  std::vector<engine::GameObject> bosses;
  for (int i = 0; i < kBosses; ++i) {
    bosses.push_back(enemy({static_cast<float>(i) * 3, 0, 0}, true));
    foe(bosses.back()).stayTime = 100;
  }
  step();
  for (engine::GameObject b : bosses) fighter(b).life = 0;
  // Long enough for the bosses to swell and burst, since the rewards come only with the burst and
  // not when life reaches zero.
  runSeconds(2.2);
  const std::vector<int>& nuts = bmain_->kinomiLst;
  long eights = std::count(nuts.begin(), nuts.end(), 8);
  // The kind-7 nut and the leaf don't depend on chance, so 60 bosses must give exactly 60 of each.
  EXPECT_EQ(std::count(nuts.begin(), nuts.end(), 7), kBosses);
  EXPECT_EQ(bmain_->leafCount, kBosses);
  if (c.mayDrop) {
    // One in five of 60 bosses would be 12. The strict bounds are 6 and 24, so 7 to 23 kind-8 nuts
    // pass.
    EXPECT_GT(eights, kBosses / 10);
    EXPECT_LT(eights, kBosses * 2 / 5);
  } else {
    EXPECT_EQ(eights, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fighter, Jackpot, ::testing::ValuesIn(kJackpotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the enemy's search collider stays on, and the value of bEnemy's step expected
// afterwards: 0 while it wanders, 1 once it is awake and chasing.
struct WakeCase {
  const char* name;
  bool searchNotices;
  int step;
};

constexpr WakeCase kWakeCases[] = {
    {"search_area_wakes", true, 1},
    {"body_contact_alone_does_not", false, 0},
};

class Wake : public FighterTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(Wake, OnlyTheSearchAreaWakesAWanderer) {
  const WakeCase& c = GetParam();
  engine::GameObject e = enemy({0, 0, 0});
  foe(e).stayTime = 100;
  if (!c.searchNotices)
    e.findChild("search").getComponent<engine::CircleCollider2D>()->setEnabled(false);
  engine::GameObject p = player(1, {-0.6f, 0, 0});  // bodies touching
  step(15);
  EXPECT_EQ(foe(e).step, c.step);
  // Shows that the contact really took place, so a step of 0 in the second case can't come from
  // the two simply missing each other.
  EXPECT_EQ(fighter(p).trg, e) << "they did meet";
}

INSTANTIATE_TEST_SUITE_P(Fighter, Wake, ::testing::ValuesIn(kWakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterTest, OnlyTheFirstWakeOfTheTutorialPausesTheBattle) {
  bMain::ttStep = 1;
  engine::GameObject ttpnl = make("ttpnl", canvas_);
  ttpnl.setActive(false);
  engine::GameObject first = enemy({0, 0, 0});
  // Thirty units away, so the fighter at x = 2 wakes only the first enemy. Moving it to x = 28
  // later puts it at the same distance of 2 from this one.
  engine::GameObject second = enemy({30, 0, 0});
  for (engine::GameObject e : {first, second}) foe(e).stayTime = 100;
  engine::GameObject p = player(1, {2, 0, 0});
  size_t mark = soundMark();
  step(2);
  EXPECT_EQ(foe(first).step, 1);
  EXPECT_EQ(bMain::ttStep, 2);
  EXPECT_TRUE(bMain::stopFlg);
  EXPECT_TRUE(ttpnl.activeSelf());
  EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/puni"});

  // The tutorial panel's button resumes the battle.
  bMain::stopFlg = false;
  ttpnl.setActive(false);
  p.setPosition({28, 0, 0});
  step(2);
  EXPECT_EQ(foe(second).step, 1);
  // The step stays at 2 after the second wake, and with it the flag and the panel stay off. The
  // clip count still runs from the first mark, so a single clip means the second wake was silent.
  EXPECT_EQ(bMain::ttStep, 2);
  EXPECT_FALSE(bMain::stopFlg);
  EXPECT_FALSE(ttpnl.activeSelf());
  EXPECT_EQ(clipsSince(mark).size(), 1u);
}

TEST_F(FighterTest, AChasingEnemyWhoseTargetFallsPicksAnotherStandingFighter) {
  engine::GameObject p1 = player(1, {0, 0, 0});
  engine::GameObject p2 = player(2, {0, 2, 0});
  engine::GameObject e = enemy({2, 0, 0});
  step();
  bEnemy& chaser = foe(e);
  ASSERT_EQ(chaser.step, 1) << "woken by the fighters next to it";
  // Set by hand, because both fighters are near enough to be chosen and the test needs the one
  // that is about to fall.
  chaser.trg = p1;
  fighter(p1).life = 0;
  for (int i = 0; i < 3; ++i) {
    step();
    EXPECT_NE(chaser.trg, p1) << "frame " << i;
  }
  EXPECT_EQ(chaser.trg, p2);

  // With nobody standing it waits where it is.
  fighter(p2).life = 0;
  // These two frames let the second fighter's fall take effect before the position is recorded;
  // the ten after it must then leave the enemy exactly there.
  step(2);
  engine::Vec3 at = e.position();
  step(10);
  EXPECT_EQ(e.position(), at);
}

TEST_F(FighterTest, AnEnemyWearsItsInsectsNameWhichGoesWithIt) {
  // The parent the enemy's name label is expected under; it has to be in the scene before the
  // enemy's first frame.
  engine::GameObject labels = make("pCanvas");
  add<engine::Canvas>(labels);
  engine::GameObject e = enemy({1, 2, 0});
  foe(e).stayTime = 100;
  // row() fills in both a Japanese and an English type name, and the label is expected to show the
  // English one.
  foe(e).SetData(row(100, 25), 1, std::nullopt);
  engine::GameObject p = player(1, {-5, 0, 0});
  step(2);
  engine::GameObject label = fighter(e).prm;
  ASSERT_TRUE(label);
  EXPECT_EQ(label.parent(), labels);
  EXPECT_EQ(label.findChild("Text").getComponent<engine::Text>()->text, "Beetle");
  EXPECT_EQ(label.position(), e.position());
  EXPECT_FALSE(fighter(p).prm) << "the team wears none";
  fighter(e).life = 0;
  step(2);
  EXPECT_FALSE(label);
}

TEST_F(FighterTest, AWandererStandsAWhileOrWalksToAWanderPointNearby) {
  engine::GameObject e = enemy({0, 0, 0});
  e.setLocalScale({0.2f, 0.2f, 1});  // a small insect: its wander points are out of its reach
  foe(e).dummyRadius = 2;
  float farthest = 0;
  // 300 frames of 1/30 second make ten seconds of wandering, with the greatest distance from the
  // origin kept along the way.
  for (int i = 0; i < 300; ++i) {
    step();
    farthest = std::max(farthest, e.position().length());
  }
  std::vector<engine::GameObject> points = copiesOf("dummy");
  ASSERT_FALSE(points.empty());
  for (engine::GameObject d : points) {
    // A wander point lies within dummyRadius of where the enemy stood when it was placed, not of
    // the origin. If the enemy got 1.5 away, a point may be up to 2 + 1.5 = 3.5 out on either
    // axis.
    EXPECT_LE(std::fabs(d.position().x), 2 + farthest);
    EXPECT_LE(std::fabs(d.position().y), 2 + farthest);
  }
  EXPECT_GT(farthest, 0.1f) << "it walked";
  EXPECT_EQ(foe(e).step, 0);
}

}  // namespace
}  // namespace fighter_test
