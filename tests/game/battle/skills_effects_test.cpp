// Skills beyond their plain arithmetic: the revival that only the team's song gives, the
// sacrifice's halves, delayed steps that wait for a knocked-out user, skills that only lock
// (no target, an unknown id, a failing template), and skill objects striking a foe for real.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle/skills_fixture.h"

namespace skills_test {
namespace {

// Setups for skills that meet a knocked-out fighter. Being down takes effect in a step, not when
// life is written, so both helpers run one before they check deadFlg.
class SkillEffects : public SkillTest {
 protected:
  // A team fighter "player3" knocked out beside the others.
  GameObject fallen() {
    GameObject g = player(3, {-3, 2, 0});
    panel(3, g);
    step();
    // Set after the first step, because a fighter takes its starting life as its maximum when it
    // starts and would overwrite an earlier value. The revival test reads half of this 1000.
    fighter(g).blife = kMaxLife;
    fighter(g).life = -1;
    step();
    EXPECT_TRUE(fighter(g).deadFlg);
    return g;
  }
  void knockOutUser() {
    me().life = -1;
    step();
    // A fatal failure here leaves only this helper; the calling test still runs on.
    ASSERT_TRUE(me().deadFlg);
  }
  bool hasError(const std::string& part) const {
    std::vector<std::string> lines = errors();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

struct RevivalCase {
  const char* name;
  int id;
  bool byEnemy;
  bool revives;
};

// Skills 57 and 44 both heal half of recv, so one formula serves every row and only the revival
// tells the two apart.
const RevivalCase kRevivalCases[] = {
    {"song_of_the_team_revives", 57, false, true},
    {"song_of_an_enemy_only_heals", 57, true, false},
    {"a_plain_side_heal_misses_the_fallen", 44, false, false},
};

class Revival : public SkillEffects, public ::testing::WithParamInterface<RevivalCase> {};

TEST_P(Revival, OnlyTheTeamsSongBringsBackItsFallen) {
  const RevivalCase& c = GetParam();
  GameObject down = fallen();
  float allyBefore = fighter(ally_).life;
  GameObject user = c.byEnemy ? foe_ : user_;
  // The fixture gives these numbers to user_ alone, so they are set again for whichever fighter
  // sings. Starting at 500 of 1000 leaves room for the heal of 200 * 0.5 = 100.
  fighter(user).recv = kRecv;
  fighter(user).life = kLife;
  fighter(user).trg = c.byEnemy ? user_ : foe_;
  // use() works on user_ only, so its two steps are repeated here for a user that may be the foe.
  fighter(user).waza1Prm = bPlayer::SkillPrm(shippedSkill(c.id));
  fighter(user).Waza1Click();

  EXPECT_FLOAT_EQ(fighter(user).life, kLife + kRecv * 0.5f) << "the user heals itself";
  EXPECT_FLOAT_EQ(fighter(ally_).life, allyBefore + (c.byEnemy ? 0 : kRecv * 0.5f));
  EXPECT_EQ(fighter(down).deadFlg, !c.revives);
  EXPECT_EQ(down.activeSelf(), c.revives);
  // A revived fighter must also be back in the battle's list of players, not merely active again.
  const std::vector<GameObject>& standing = battle().players;
  EXPECT_EQ(std::find(standing.begin(), standing.end(), down) != standing.end(), c.revives);
  if (c.revives) {
    // 1000 * 0.5 + 200 * 0.5 = 600: the -1 it lay at does not count, and the heal comes on top of
    // the revival.
    EXPECT_FLOAT_EQ(fighter(down).life, kMaxLife * 0.5f + kRecv * 0.5f)
        << "half its maximum, then the song's own heal";
  }
}

INSTANTIATE_TEST_SUITE_P(Skills, Revival, ::testing::ValuesIn(kRevivalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillEffects, TheSacrificeGivesHalfItsLifeAndEachStandingTeammateHalfOfThat) {
  GameObject down = fallen();
  // An odd life shows that the halves are whole numbers: 101 gives up 50 and keeps 51, and half of
  // that 50 is 25. Unrounded halves would leave 50.5 and give 25.25.
  me().life = 101;
  use(shippedSkill(46));
  EXPECT_FLOAT_EQ(me().life, 51);
  EXPECT_FLOAT_EQ(fighter(ally_).life, kAllyLife + 25);
  EXPECT_FLOAT_EQ(fighter(down).life, -1) << "not standing, not in the side";
  EXPECT_FLOAT_EQ(fighter(foe_).life, kMaxLife);
}

TEST_F(SkillEffects, ABeamChargingWhenItsUserFallsFiresOnlyOnceTheUserIsBack) {
  use(shippedSkill(8));
  runSeconds(1);
  knockOutUser();
  runSeconds(5);
  EXPECT_EQ(copiesOf("kousen").size(), 1u) << "the beam waits with its user";
  EXPECT_TRUE(copiesOf("boxnagareru").empty());
  me().DeadLockkCancel();
  // One second was charged before the fall, so 0.8 more makes 1.8 and the next 0.3 passes two. The
  // five seconds spent down count for nothing.
  runSeconds(0.8);
  EXPECT_TRUE(copiesOf("boxnagareru").empty());
  runSeconds(0.3);
  EXPECT_TRUE(copiesOf("kousen").empty());
  EXPECT_EQ(copiesOf("boxnagareru").size(), 1u) << "the two seconds of charge, in the user's time";
}

struct LockOnlyCase {
  const char* name;
  int id;
  bool target;
  const char* error;  // a part of the error line, or nullptr for none
};

const LockOnlyCase kLockOnlyCases[] = {
    {"no_target", 13, false, nullptr},
    {"unknown_id", 999, true, "Waza 999 >- no skill has this id"},
};

class LockOnly : public SkillEffects, public ::testing::WithParamInterface<LockOnlyCase> {};

TEST_P(LockOnly, NothingHappensButTheLock) {
  const LockOnlyCase& c = GetParam();
  // Switched off for both rows, so the test itself checks at its end that the row without a target
  // logs no error.
  checkLog_ = false;
  if (!c.target) me().trg = {};
  // shippedSkill() throws for an id that is not in the table, so the unknown skill is built by
  // hand.
  Skill s = c.id == 999 ? fighter_test::skill(999, 7) : shippedSkill(c.id);
  size_t mark = soundMark();
  use(s);
  // Only the button's click is heard; with a target, skill 13 would add its own Cannon01-1.
  EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/button"});
  EXPECT_FLOAT_EQ(me().wazaDeatTime, s.RFTIME);
  EXPECT_TRUE(locked("waza1"));
  EXPECT_TRUE(locked("waza2"));
  step();
  EXPECT_TRUE(copiesOf("bakuha").empty());
  EXPECT_FLOAT_EQ(me().life, kLife);
  EXPECT_FLOAT_EQ(fighter(foe_).life, kMaxLife);
  if (c.error)
    EXPECT_TRUE(hasError(c.error));
  else
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Skills, LockOnly, ::testing::ValuesIn(kLockOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillEffects, AfterATenSecondSkillBothButtonsWaitTenSeconds) {
  const Skill& s = shippedSkill(13);
  // The times below are written for ten seconds, so a changed table row stops the test here
  // instead of failing the lock checks.
  ASSERT_FLOAT_EQ(s.RFTIME, 10);
  use(s);
  runSeconds(9.9);
  EXPECT_TRUE(locked("waza1"));
  EXPECT_TRUE(locked("waza2"));
  runSeconds(0.2);
  EXPECT_FALSE(locked("waza1"));
  EXPECT_FALSE(locked("waza2"));
}

TEST_F(SkillEffects, ATemplateThatCannotBeLoadedEndsThatSkillOnly) {
  checkLog_ = false;
  std::filesystem::remove(dir_ / "assets/Prefab/bakuha.json");
  std::filesystem::remove(dir_ / "assets/Prefab/boxnagareru.json");
  // SetUp has already scanned the assets, so they are scanned again after the removal and before
  // any skill asks for the templates.
  host_->resources().rescan();

  use(shippedSkill(9));
  EXPECT_TRUE(hasError("Waza 9 >- the template Prefab/bakuha cannot be loaded"));
  EXPECT_FLOAT_EQ(me().wazaDeatTime, shippedSkill(9).RFTIME) << "the lock runs all the same";

  // A delayed step that fails ends there; the user fights on.
  me().wazaDeatTime = 0;
  // Skill 8 spawns kousen at once and boxnagareru only after two seconds, so its failure is met in
  // the delayed step, reached by running 2.1 seconds.
  use(shippedSkill(8));
  runSeconds(2.1);
  EXPECT_TRUE(hasError("Waza 8 >- the template Prefab/boxnagareru cannot be loaded"));
  EXPECT_TRUE(copiesOf("kousen").empty()) << "the beam itself went before the shot failed";

  // Clears the wait left by the last skill instead of running it out.
  me().wazaDeatTime = 0;
  use(shippedSkill(7));
  EXPECT_FLOAT_EQ(me().deffBairt, shippedSkill(7).UPDMG) << "the next skill works";
}

// The foe stands in the user's reach, so the user faces it and its hitbox is on it; neither
// strikes on its own.
struct HitCase {
  const char* name;
  int id;
  bool healsUser;  // the drain: half the damage, 0.7 s after the hit
  bool buffsUser, buffsAlly;
};

const HitCase kHitCases[] = {
    {"blast", 13, false, false, false},
    {"drain_that_buffs", 71, true, true, false},
    {"big_blast_that_buffs_the_side", 65, false, true, true},
};

class Hit : public SkillEffects, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hit, TheFoeLosesTheUsersAttackTimesTheFactorOnceWhateverTheBuffs) {
  const HitCase& c = GetParam();
  const Skill& s = shippedSkill(c.id);
  foe_.setPosition({1.1f, 0, 0});
  me().attackWaitCnt = fighter(foe_).attackWaitCnt = 1e6f;
  step();
  me().trg = foe_;
  me().attackBairt = 3;  // a plain strike's buffs, which skill objects ignore
  me().wzTime = 100;
  // A defence buff on the foe, lasting beyond the test, must not lessen the loss either.
  fighter(foe_).deffBairt = 2;
  fighter(foe_).wzTime = 100;
  use(s);
  runSeconds(0.3);
  float strength = kAttack * s.ATK;
  EXPECT_FLOAT_EQ(fighter(foe_).life, kMaxLife - strength);
  // 0.9 seconds in all, which takes in the drain's heal 0.7 seconds after the hit as well as any
  // second strike.
  runSeconds(0.6);
  EXPECT_FLOAT_EQ(fighter(foe_).life, kMaxLife - strength) << "each object strikes once";
  // Damage is reported as a whole number and halved by integer division: a strength of 75 would
  // give back 37, not 37.5.
  float healed = c.healsUser ? static_cast<float>(static_cast<int>(strength) / 2) : 0;
  EXPECT_FLOAT_EQ(me().life, kLife + healed);
  // The defence buff is the one compared, since the user's attackBairt and wzTime were set by hand
  // above.
  EXPECT_FLOAT_EQ(me().deffBairt, c.buffsUser ? s.UPDMG : 0);
  EXPECT_FLOAT_EQ(fighter(ally_).deffBairt, c.buffsAlly ? s.UPDMG : 0);
}

INSTANTIATE_TEST_SUITE_P(Skills, Hit, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skills_test
