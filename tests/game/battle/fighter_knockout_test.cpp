// The knock-out of a team fighter with its 20-second revival, and the panel's clocks: the
// knock-out bar and the skill lock shared by both buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/battle/fighter_fixture.h"

namespace fighter_test {
namespace {

class KnockOut : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    if (HasFatalFailure()) return;
    p_ = player(1, {0, 0, 0});
    pnl_ = panel(1, p_);
    step();
    fighter(p_).blife = 200;
  }
  // What the battle loop does for a fighter that cannot update itself: its panel clocks run.
  void runKnockedOut(double seconds) {
    double end = now() + seconds - kFrame / 2;
    while (now() < end) {
      step();
      if (!p_.activeSelf()) fighter(p_).PlayUpdate();
    }
  }
  void knockOut() {
    fighter(p_).life = -3;
    step();
  }
  bool standing() const {
    const auto& players = bmain_->players;
    return p_.activeSelf() && std::find(players.begin(), players.end(), p_) != players.end();
  }
  engine::GameObject p_, pnl_;
};

TEST_F(KnockOut, TheFighterLeavesTheFieldAndComesBackTwentySecondsLaterAtHalfLife) {
  knockOut();
  EXPECT_FALSE(standing());
  EXPECT_TRUE(fighter(p_).deadFlg);
  ASSERT_TRUE(fighter(p_).DelGo) << "a marker where it fell";
  EXPECT_EQ(fighter(p_).DelGo.position(), p_.position());
  EXPECT_EQ(Base::GetColor(pnl_.findChild("face")).a, 0);
  EXPECT_TRUE(pnl_.findChild("deadimg").activeSelf());

  runKnockedOut(5);
  engine::Vec2 bar = pnl_.findChild("deadimg").findChild("dedbar").size();
  EXPECT_NEAR(bar.x, 15.0f / 20 * 63, 63.0f / 20 * kFrame * 1.5f) << "the bar runs down";
  EXPECT_FLOAT_EQ(bar.y, 8.85f);

  runKnockedOut(14.8);
  EXPECT_FALSE(standing());
  runKnockedOut(0.4);
  EXPECT_TRUE(standing());
  EXPECT_FALSE(fighter(p_).deadFlg);
  EXPECT_FLOAT_EQ(fighter(p_).life, 100) << "half of the maximum, without a floating number";
  EXPECT_TRUE(copiesOf("val").empty());
  EXPECT_FALSE(fighter(p_).DelGo);
  EXPECT_EQ(copiesOf("box2").size(), 20u);
  EXPECT_EQ(Base::GetColor(pnl_.findChild("face")).a, 1);
  EXPECT_FALSE(pnl_.findChild("deadimg").activeSelf());
}

TEST_F(KnockOut, NoRevivalOnceTheDefeatIsHandled) {
  knockOut();
  runKnockedOut(10);
  bmain_->DeadEnd = true;
  runKnockedOut(15);
  EXPECT_FALSE(standing());
  EXPECT_TRUE(fighter(p_).deadFlg);
}

TEST_F(KnockOut, AFighterRevivedEarlyAndKnockedOutAgainStaysDownItsFullTime) {
  knockOut();
  runKnockedOut(5);
  fighter(p_).DeadLockkCancel();  // the revival skill
  ASSERT_TRUE(standing());
  runKnockedOut(3);
  knockOut();
  runKnockedOut(19.5);  // past the first knock-out's twenty seconds
  EXPECT_FALSE(standing());
  runKnockedOut(0.6);
  EXPECT_TRUE(standing());
}

TEST_F(KnockOut, SkillLockCoversBothButtonsAndRunsDownWhileKnockedOut) {
  fighter(p_).waza1Prm = bPlayer::SkillPrm(skill(16, 10));
  fighter(p_).waza2Prm = bPlayer::SkillPrm(skill(45, 4));
  engine::GameObject b1 = pnl_.findChild("waza1"), b2 = pnl_.findChild("waza2");
  size_t mark = soundMark();

  fighter(p_).Waza1Click();  // no foe on the field: the skill finds no target, the lock runs
  EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/button"});
  EXPECT_FLOAT_EQ(fighter(p_).wazaDeatTime, 10);
  for (engine::GameObject b : {b1, b2}) {
    EXPECT_FALSE(b.getComponent<engine::Button>()->interactable) << b.name();
    EXPECT_TRUE(b.findChild("lockimg").activeSelf());
    EXPECT_EQ(b.findChild("lockimg").size(), (engine::Vec2{70, 70}));
  }
  fighter(p_).Waza1Click();  // still locked: nothing
  EXPECT_EQ(clipsSince(mark).size(), 1u);

  runKnockedOut(3);
  knockOut();  // the lock goes on running while the fighter is down
  runKnockedOut(1);
  fighter(p_).Waza1Click();
  fighter(p_).Waza2Click();
  EXPECT_EQ(clipsSince(mark).size(), 1u) << "a knocked-out fighter uses no skill";
  float shade = b2.findChild("lockimg").size().y;
  EXPECT_NEAR(shade, 6.0f / 10 * 70, 70.0f / 10 * kFrame * 1.5f) << "the shade shrinks";

  runKnockedOut(5.9);
  EXPECT_FALSE(b1.getComponent<engine::Button>()->interactable);
  runKnockedOut(0.3);
  EXPECT_TRUE(b1.getComponent<engine::Button>()->interactable);
  EXPECT_TRUE(b2.getComponent<engine::Button>()->interactable);
}

TEST_F(KnockOut, TheSecondSkillLocksBothButtonsForItsOwnTime) {
  fighter(p_).waza1Prm = bPlayer::SkillPrm(skill(16, 10));
  fighter(p_).waza2Prm = bPlayer::SkillPrm(skill(45, 4));
  fighter(p_).Waza2Click();
  EXPECT_FLOAT_EQ(fighter(p_).wazaDeatTime2, 4);
  EXPECT_FALSE(pnl_.findChild("waza1").getComponent<engine::Button>()->interactable);
  runKnockedOut(4.2);
  EXPECT_TRUE(pnl_.findChild("waza1").getComponent<engine::Button>()->interactable);
}

TEST_F(KnockOut, WithNoFoeTheFighterStandsStillWhileItsBuffRunsOut) {
  fighter(p_).attackBairt = 1.5f;
  fighter(p_).deffBairt = 2;
  fighter(p_).wzTime = 2;
  engine::Vec3 at = p_.position();
  runKnockedOut(1.5);
  EXPECT_FLOAT_EQ(fighter(p_).attackBairt, 1.5f);
  runKnockedOut(0.6);
  EXPECT_EQ(fighter(p_).attackBairt, 0);
  EXPECT_EQ(fighter(p_).deffBairt, 0);
  EXPECT_EQ(p_.position(), at);
  EXPECT_FALSE(fighter(p_).trg);
}

// A skill map without an id (an insect without that skill) or with an id no skill has is
// harmless: the lock runs, nothing else happens.
TEST_F(KnockOut, AnEmptyOrUnknownSkillOnlyLocks) {
  engine::GameObject e = enemy({0.5f, 0, 0});
  foe(e).stayTime = 100;
  fighter(p_).waza1Prm = bPlayer::SkillPrm(skill(999, 2));
  expectedLog_ = {"Waza 999 >- no skill has this id"};
  step();
  fighter(p_).trg = e;
  float foeLife = fighter(e).life, ownLife = fighter(p_).life;
  fighter(p_).Waza1Click();
  EXPECT_FLOAT_EQ(fighter(p_).wazaDeatTime, 2);
  fighter(p_).wazaDeatTime = 0;
  fighter(p_).Waza2Click();  // no second skill: a lock of no time
  step();
  EXPECT_FLOAT_EQ(fighter(e).life, foeLife);
  EXPECT_FLOAT_EQ(fighter(p_).life, ownLife);
  EXPECT_TRUE(fighter(p_).waza2Prm.empty());
  EXPECT_TRUE(pnl_.findChild("waza1").getComponent<engine::Button>()->interactable);
}

}  // namespace
}  // namespace fighter_test
