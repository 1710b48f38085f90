/*
 * Tests how insects grow: experience and level rules, leaf slots, stats with bonus and leaves,
 * bought levels, and the creation of new insects and the starter team. The rule tests work on
 * objects in memory. The GrowthTest fixture stores a record made from small tables, and its tests
 * load that record, act on it and often load it again to see what was saved. Many cases use the
 * ends of int, where sums must stop and not wrap.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/data/DataError.h"
#include "tests/game/data/DataTestSupport.h"

using fixture::InsectRow;
using fixture::SkillRow;

namespace {

using MyBugs = dDataBeetle::MyBugs;
using Tsubo = dDataBeetle::Tsubo;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(LevelRulesTest, ThresholdsPricesAndBattleExperience) {
  // The thresholds agree with 100 * (rarity + 10) * level: 100 * 13 * 5 = 6500, and 100 * 12.5 * 5
  // = 6250.
  EXPECT_EQ(dDataBeetle::ExpThreshold("3", 5), 6500);
  EXPECT_EQ(dDataBeetle::ExpThreshold("3", 6), 7800);
  EXPECT_EQ(dDataBeetle::ExpThreshold("3", 0), 0);
  EXPECT_EQ(dDataBeetle::ExpThreshold("2.5", 5), 6250);  // decimal reading of the rarity
  // The prices agree with 200 * rarity * (level + 1): 200 * 3 * 6 = 3600. A rarity that is no
  // number counts as 0, which makes the price 0.
  EXPECT_EQ(dDataBeetle::LevelPrice("3", 5), 3600);
  EXPECT_EQ(dDataBeetle::LevelPrice("1", 0), 200);
  EXPECT_EQ(dDataBeetle::LevelPrice("x", 9), 0);

  struct Case {
    // Up to the stage's own number an insect gets the full 1000 * stage. Above it the amount is
    // divided by 4 times the difference: stage 3 at level 6 gives 3000 / 12 = 250, and stage 2 at
    // level 9 gives 2000 / 28, cut to 71.
    int stage, lvl, exp;
  } cases[] = {{3, 6, 250}, {3, 3, 3000}, {3, 1, 3000}, {5, 7, 625}, {2, 9, 71}};
  for (const Case& c : cases) {
    EXPECT_EQ(dDataBeetle::BattleExp(c.stage, c.lvl), c.exp) << c.stage << " " << c.lvl;
  }
}

TEST(LevelRulesTest, LevelStatReadsDecimalsAndCutsEachTerm) {
  EXPECT_EQ(dDataBeetle::LevelStat("2.5", "1", 3), 5);       // recovery of 25 stored as 2.5
  EXPECT_EQ(dDataBeetle::LevelStat("100", "10.5", 3), 131);  // 100 + cut(31.5)
  // Cutting the sum 10.4 would give 10, so this case tells the two orders apart.
  EXPECT_EQ(dDataBeetle::LevelStat("9.9", "0.5", 1), 9);     // cut(9.9) + cut(0.5)
  EXPECT_EQ(dDataBeetle::LevelStat("x", "2", 4), 8);
}

// A stored level or a master number far past the game's range stops at the end of int.
TEST(LevelRulesTest, RulesStopAtTheEndsOfIntOnHugeNumbers) {
  EXPECT_EQ(dDataBeetle::LevelStat("250", "83", kMax), kMax);
  EXPECT_EQ(dDataBeetle::LevelStat("3e9", "3e9", 2), kMax);  // both terms at the end
  EXPECT_EQ(dDataBeetle::LevelStat("-3e9", "1", -kMax), kMin);
  EXPECT_EQ(dDataBeetle::ExpThreshold("1e30", 5), kMax);
  EXPECT_EQ(dDataBeetle::LevelPrice("-1e30", 5), kMin);
  EXPECT_EQ(dDataBeetle::LevelPrice("1", kMax), kMax);
  EXPECT_EQ(dDataBeetle::BattleExp(3'000'000, 1), kMax);
  // The divisor grows with the level, so the far end gives 0 and not a negative amount.
  EXPECT_EQ(dDataBeetle::BattleExp(3, kMax), 0);

  // Filled by hand and passed to the stat methods, so no stored record is needed.
  dDataBeetle db;
  dDataBeetle::BugInfo master;
  master.IMG = "kabuto";
  master.BASE_STMN = "250";
  master.ADD_STMN = "83";
  master.BASE_OFFE = "-2000000000";
  master.ADD_OFFE = "-2000000000";
  db.Master.push_back(master);
  MyBugs bug;
  bug.idx = 1;
  bug.keyIMG = "kabuto";
  bug.lvl = kMax;
  bug.bonusStmn = kMax;
  bug.Leafs.assign(8, dDataBeetle::LeafInfo{true, 0, 0});
  // Two life leaves in slots 0 and 1 of insect 1, each at the end of int, so adding them up must
  // stop as well.
  db.Leafs = {{1, 0, kMax, 1, 0}, {2, 0, kMax, 1, 1}};
  EXPECT_EQ(bug.LifeBase(db), kMax);
  EXPECT_EQ(bug.LifeLeaf(db), kMax);
  EXPECT_EQ(bug.Life(db), kMax);
  // Both attack cells are negative, so the level term runs far past the lower end and the sum
  // stays there.
  EXPECT_EQ(bug.Attack(db), kMin);
}

// Makes an insect with eight slots, of which the first openSlots are open. The closed ones keep
// the starting kaiho of 8, and the level keeps its default unless the test sets it.
MyBugs BugWithSlots(int idx, const std::string& key, int openSlots) {
  MyBugs bug;
  bug.idx = idx;
  bug.keyIMG = key;
  bug.Leafs.resize(8);
  for (int i = 0; i < openSlots; ++i) bug.Leafs[i].op = true;
  return bug;
}

TEST(LeafSlotTest, EachLevelMovesTheFirstClosedSlot) {
  MyBugs bug = BugWithSlots(1, "k", 2);
  // The count falls from 8 to 1 in seven steps while the slot stays closed. The return value is
  // the index of the slot that moved.
  for (int step = 1; step <= 7; ++step) EXPECT_EQ(bug.LeafSlotStep(), 2);
  EXPECT_EQ(bug.Leafs[2].kaiho, 1);
  EXPECT_FALSE(bug.Leafs[2].op);
  EXPECT_EQ(bug.LeafSlotStep(), 2);  // the eighth level-up opens it
  EXPECT_TRUE(bug.Leafs[2].op);
  // With slot 2 open, the next step goes to slot 3 and takes it from 8 to 7.
  EXPECT_EQ(bug.LeafSlotStep(), 3);
  EXPECT_EQ(bug.Leafs[3].kaiho, 7);

  MyBugs open = BugWithSlots(1, "k", 8);
  // With no closed slot left the answer is -1 and the insect stays as it was.
  EXPECT_EQ(open.LeafSlotStep(), -1);
  EXPECT_EQ(open, BugWithSlots(1, "k", 8));
}

TEST(LevelByExperienceTest, CarriesTheRestAndUsesTheNewThreshold) {
  dDataBeetle::BugInfo master;
  master.RARE = "3";
  MyBugs bug = BugWithSlots(1, "k", 2);
  bug.lvl = 5;
  bug.nextLevel = 1000;
  bug.nextLevelBs = 6500;
  // 1000 gathered plus 6000 makes 7000. The threshold of 6500 is paid for one level and 500 is
  // left, now measured against the 7800 of level 6.
  EXPECT_EQ(bug.GainExp(6000, master), 1);
  EXPECT_EQ(bug.lvl, 6);
  EXPECT_EQ(bug.nextLevel, 500);
  EXPECT_EQ(bug.nextLevelBs, 7800);
  EXPECT_EQ(bug.Leafs[2].kaiho, 7);

  EXPECT_EQ(bug.GainExp(7299, master), 0);  // one short of the threshold
  EXPECT_EQ(bug.nextLevel, 7799);
  // 7799 gathered plus this sum is exactly 7800 + 9100 + 10400, the thresholds of levels 6, 7 and
  // 8, so three levels leave nothing over.
  EXPECT_EQ(bug.GainExp(1 + 9100 + 10400, master), 3);  // several levels at once
  EXPECT_EQ(bug.lvl, 9);
  EXPECT_EQ(bug.nextLevel, 0);
  // Three more levels move the same slot from 7 to 4.
  EXPECT_EQ(bug.Leafs[2].kaiho, 4);

  MyBugs starter = BugWithSlots(1, "k", 2);  // starters begin with a threshold of 0
  starter.lvl = 4;
  // Even 0 experience reaches a threshold of 0, so the first battle pays one level and then sets a
  // real threshold.
  EXPECT_EQ(starter.GainExp(0, master), 1);
  EXPECT_EQ(starter.lvl, 5);
  EXPECT_EQ(starter.nextLevelBs, 6500);

  dDataBeetle::BugInfo broken;
  broken.RARE = "-10";  // a threshold of 0 at every level must not pay levels forever
  MyBugs stuck = BugWithSlots(1, "k", 2);
  EXPECT_EQ(stuck.GainExp(100, broken), 1);
}

// A hostile or damaged save may hold any int: experience and levels stop at the ends of int
// instead of wrapping round to a negative level or experience.
TEST(LevelByExperienceTest, SumsStopAtTheEndsOfIntWhateverTheSaveHolds) {
  struct Case {
    const char* name;
    const char* rare;
    int lvl, nextLevel, nextLevelBs, exp;
    // The sum is limited before the threshold is taken off: kMax - 1 plus 2 stops at kMax, and
    // paying kMax leaves 0. A level already at kMax stays there though one level is still counted
    // as gained. A first threshold of 0 or less pays one level, but a next one of 0 or less pays
    // no more, which ends the last two cases at one.
    int gained, lvlAfter, nextLevelAfter, nextLevelBsAfter;
  } cases[] = {
      {"gathered and gained past the end", "3", 5, kMax, kMax, kMax, 1, 6, 0, 7800},
      {"huge experience at the level cap", "3", kMax, 0, kMax, kMax, 1, kMax, 0, kMax},
      {"a little past the end at the cap", "3", kMax, kMax - 1, kMax, 2, 1, kMax, 0, kMax},
      {"negative gathered experience", "3", 5, kMin, 6500, 3000, 0, 5, kMin + 3000, 6500},
      {"both negative", "3", 5, kMin, 0, kMin, 0, 5, kMin, 0},
      {"threshold below zero", "-10", 5, kMax, kMin, 1, 1, 6, kMax, 0},
      {"level below zero", "3", kMin, 0, 0, 10, 1, kMin + 1, 10, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dDataBeetle::BugInfo master;
    master.RARE = c.rare;
    MyBugs bug = BugWithSlots(1, "k", 2);
    bug.lvl = c.lvl;
    bug.nextLevel = c.nextLevel;
    bug.nextLevelBs = c.nextLevelBs;
    EXPECT_EQ(bug.GainExp(c.exp, master), c.gained);
    EXPECT_EQ(bug.lvl, c.lvlAfter);
    EXPECT_EQ(bug.nextLevel, c.nextLevelAfter);
    EXPECT_EQ(bug.nextLevelBs, c.nextLevelBsAfter);
  }

  // A closed slot stored far below zero still opens with its next level-up.
  MyBugs bug = BugWithSlots(1, "k", 2);
  // The count is not lowered below kMin, where it would wrap to a large positive number and keep
  // the slot closed.
  bug.Leafs[2].kaiho = kMin;
  EXPECT_EQ(bug.LeafSlotStep(), 2);
  EXPECT_TRUE(bug.Leafs[2].op);
  EXPECT_EQ(bug.Leafs[2].kaiho, kMin);
}

// A threshold of a point or two (a rarity just above -10) and experience near the end of int
// would pay millions of levels in one battle; a hundred are paid and the rest waits.
TEST(LevelByExperienceTest, OneBattlePaysAHundredLevelsAtMost) {
  dDataBeetle::BugInfo master;
  master.RARE = "-9.99995";
  MyBugs bug = BugWithSlots(1, "k", 2);
  bug.lvl = 1000;
  // The rarity is 0.00005 above -10, which makes about 0.00005 * 100 * 1000 = 5 points. The
  // assertions allow for rounding but insist that it is neither 0 nor large.
  bug.nextLevelBs = dDataBeetle::ExpThreshold(master.RARE, bug.lvl);
  ASSERT_GT(bug.nextLevelBs, 0);
  ASSERT_LT(bug.nextLevelBs, 10);
  EXPECT_EQ(bug.GainExp(kMax, master), MyBugs::kMostLevelsAtOnce);
  EXPECT_EQ(bug.lvl, 1000 + MyBugs::kMostLevelsAtOnce);
  // More than a threshold is left over, so it was the limit that stopped the levels and not a lack
  // of experience.
  EXPECT_GT(bug.nextLevel, bug.nextLevelBs);
  EXPECT_EQ(bug.GainExp(0, master), MyBugs::kMostLevelsAtOnce) << "the rest, next battle";
}

TEST(LevelByExperienceTest, EachLevelGainedIsReportedWithWhatItTook) {
  dDataBeetle::BugInfo master;
  master.RARE = "3";
  MyBugs bug = BugWithSlots(1, "k", 2);
  bug.lvl = 5;
  bug.nextLevelBs = 6500;
  std::vector<std::pair<int, int>> seen;
  EXPECT_EQ(bug.GainExp(6500 + 7800 + 1, master,
                        [&](int need, int slot) {
                          // Collects the experience each level cost and the slot it moved. The
                          // check inside shows that level and threshold are already the new ones
                          // when the callback runs.
                          seen.emplace_back(need, slot);
                          EXPECT_EQ(bug.nextLevelBs, dDataBeetle::ExpThreshold("3", bug.lvl));
                        }),
            2);
  // Level 5 costs 6500 and level 6 costs 7800. Both move slot 2, which needs eight steps to open.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{6500, 2}, {7800, 2}}));
  EXPECT_EQ(bug.nextLevel, 1);
}

class GrowthTest : public DataTest {
 protected:
  // Stored record: master rows "kabuto" (recovery 25 stored as 2.5, added 1) and "kuwa"
  // (life 100 + 10.5 per level), skills 1 and 2 for style 1, skill 3 for style 2.
  void SetUp() override {
    // Must run first, as it creates the root and the store that the lines below write to.
    DataTest::SetUp();
    WriteResource(
        "Data/INSEC_MASTER.txt",
        std::string(fixture::kInsectHeader) + "\n" +
            InsectRow("kabuto", {{"BASE_RECV", "25"},
                                 {"ADD_RECV", "1"},
                                 {"BASE_STMN", "100.5"},
                                 {"ADD_STMN", "10"}}) +
            "\n" +
            InsectRow(
                "kuwa",
                {{"TYPE_ID", "K"}, {"BASE_STMN", "100"}, {"ADD_STMN", "10.5"}, {"BTL_TYPE", "2"}}) +
            "\n" + InsectRow("lonely", {{"TYPE_ID", "L"}, {"BTL_TYPE", "3"}}) + "\n");
    WriteResource("Data/SKILL.txt", std::string(fixture::kSkillHeader) + "\n" +
                                        SkillRow(1, 1, 0, 1, 9) + "\n" + SkillRow(2, 1, 1, 1, 9) +
                                        "\n" + SkillRow(3, 2, 0, 1, 9) + "\n");
    // The loaded object is dropped; the call is made for the record it leaves in the store, which
    // later loads in the tests read.
    dDataBeetle().MyLoad();
  }

  // Adds one insect to the stored record by loading, appending and saving, so repeated calls build
  // up a collection.
  void StoreBug(MyBugs bug) {
    dDataBeetle db = dDataBeetle().MyLoad();
    db.myBugs.push_back(std::move(bug));
    db.MySave();
  }
};

TEST_F(GrowthTest, OwnedStatsUseTheWholeReadingOfTheStoredMaster) {
  MyBugs bug = BugWithSlots(1, "kabuto", 2);
  bug.lvl = 3;
  bug.bonusStmn = 4;
  bug.bounsRecv = 2;
  StoreBug(bug);
  EXPECT_EQ(bug.RecvBase(), 0 + 1 * 3);  // whole("2.5") is 0
  // The static rule reads the same two cells as decimals and gets 2 + 3, where the stored insect
  // above gets 0 + 3.
  EXPECT_EQ(dDataBeetle::LevelStat("2.5", "1", 3), 5);
  EXPECT_EQ(bug.LifeBase(), 0 + 10 * 3);  // whole("100.5") is 0 too
  EXPECT_EQ(bug.AtkBase(), 20 + 2 * 3);
  // Recv adds the bonus of 2 to the base of 3, and Recv2 leaves it out.
  EXPECT_EQ(bug.Recv(), 5);
  EXPECT_EQ(bug.Recv2(), 3);
  // Base 30 plus bonus 4, with no leaf set.
  EXPECT_EQ(bug.Life(), 34);
  EXPECT_EQ(bug.Hoshi(), "★★★");

  MyBugs orphan = BugWithSlots(2, "nobody", 2);
  // No master row has this key, so there is nothing to count from and the call throws.
  EXPECT_THROW(orphan.LifeBase(), DataError);
}

TEST_F(GrowthTest, LeavesCountForTheirInsectAndOpenSlotsOnly) {
  dDataBeetle db = dDataBeetle().MyLoad();
  db.myBugs = {BugWithSlots(1, "kabuto", 2), BugWithSlots(2, "kabuto", 2)};
  // Each leaf gives its number, its type (0 life, 1 attack), its amount, the insect it is set into
  // and the slot there.
  db.Leafs = {
      {1, 0, 50, 2, 1},  // life into slot 1 of insect 2
      {2, 1, 30, 2, 0},  // attack into slot 0 of insect 2
      {3, 0, 99, 2, 1},  // a second leaf claiming slot 1: the first one counts
      {4, 1, 70, 2, 5},  // attack into closed slot 5
      {5, 0, 11, 0, 0},  // set into no insect
  };
  // The stat calls without an argument read the stored record, so the leaves must be saved before
  // they can count.
  db.MySave();
  const MyBugs& two = db.myBugs[1];
  EXPECT_EQ(two.LifeLeaf(), 50);
  EXPECT_EQ(two.AtkLeaf(), 30);
  // Level 1 is the default, so this is 20 + 2 + 30 = 52.
  EXPECT_EQ(two.Attack2(), 20 + 2 * 1 + 30);
  EXPECT_EQ(db.myBugs[0].LifeLeaf(), 0);
  EXPECT_EQ(db.myBugs[0].AtkLeaf(), 0);
  auto every = two.Leaves(db, false);  // as a fighter counts them
  EXPECT_EQ(every.life, 50);
  // False also counts closed slots, so the 70 in slot 5 joins the 30. Life stays at 50 because the
  // second leaf in slot 1 is passed over either way.
  EXPECT_EQ(every.attack, 100);

  db.Leafs.clear();  // the methods without a record read the stored leaves, not this copy
  EXPECT_EQ(two.LifeLeaf(), 50);
  EXPECT_EQ(two.Leaves(db, true).life, 0);
}

TEST_F(GrowthTest, HoshiNeedsAWholeRarity) {
  dDataBeetle db = dDataBeetle().MyLoad();
  // Changes the loaded copy only, which is why db is passed to Hoshi here.
  db.BugInf("kabuto")->RARE = "2.5";
  EXPECT_THROW(BugWithSlots(1, "kabuto", 2).Hoshi(db), DataError);
  db.BugInf("kabuto")->RARE = "0";
  EXPECT_EQ(BugWithSlots(1, "kabuto", 2).Hoshi(db), "");
}

TEST_F(GrowthTest, LookupsAndNewNumbers) {
  dDataBeetle db = dDataBeetle().MyLoad();
  EXPECT_EQ(db.NewLeafIdx(), 1);
  db.Leafs = {{4, 0, 1, 0, 0}, {9, 0, 1, 0, 0}, {2, 0, 1, 0, 0}};
  // One more than the largest number and not the count plus one, so the order of the list and gaps
  // in it don't matter.
  EXPECT_EQ(db.NewLeafIdx(), 10);
  db.myBugs = {BugWithSlots(5, "kabuto", 2), BugWithSlots(5, "kuwa", 2)};
  // Two insects share number 5, and the first in the list is the one found.
  EXPECT_EQ(db.GetMyBug(5)->keyIMG, "kabuto");
  EXPECT_EQ(db.GetMyBug(6), nullptr);
}

TEST_F(GrowthTest, BuyingALevelCostsCoinsAndDropsGatheredExperience) {
  MyBugs bug = BugWithSlots(1, "kabuto", 2);
  bug.lvl = 5;
  bug.nextLevel = 700;
  bug.nextLevelBs = 6500;
  StoreBug(bug);

  dDataBeetle poor = dDataBeetle().MyLoad();
  // One coin short of 200 * 3 * 6 = 3600. A refused purchase must change neither the object nor
  // the store.
  poor.coin = 3599;
  poor.MySave();
  std::string before = Stored();
  EXPECT_FALSE(poor.BuyLevel(1));
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(poor.GetMyBug(1)->lvl, 5);

  dDataBeetle rich = dDataBeetle().MyLoad();
  rich.coin = 4000;
  EXPECT_TRUE(rich.BuyLevel(1));
  dDataBeetle stored = dDataBeetle().MyLoad();
  EXPECT_EQ(stored, rich);  // the purchase is stored at once
  const MyBugs& bought = *stored.GetMyBug(1);
  EXPECT_EQ(bought.lvl, 6);
  // The 700 gathered points are lost and not carried over, unlike a level gained in battle.
  EXPECT_EQ(bought.nextLevel, 0);
  EXPECT_EQ(bought.nextLevelBs, 7800);
  // A bought level moves the leaf slot just as one gained in battle does.
  EXPECT_EQ(bought.Leafs[2].kaiho, 7);
  EXPECT_EQ(stored.coin, 400);
  EXPECT_THROW(rich.BuyLevel(42), DataError);
}

// Coins and levels of a hostile save stop at the ends of int: a rarity below zero prices a
// level below zero, and coins at the end stay there rather than wrap round to a debt.
TEST_F(GrowthTest, BuyingALevelStopsAtTheEndsOfInt) {
  struct Case {
    const char* name;
    const char* rare;
    int coin, lvl;
    bool bought;
    // Paying takes the price off the coins. At rarity -3 and level 5 the price is -3600, which
    // would add coins past the end. A price stopped at kMin turns 0 coins into kMax, and one at
    // kMax uses up a full purse.
    int coinAfter, lvlAfter;
  } cases[] = {
      {"every coin, a price below zero", "-3", kMax, 5, true, kMax, 6},
      {"a level at the cap costs every coin", "3", kMax, kMax, true, 0, kMax},
      {"coins below zero", "3", kMin, 5, false, kMin, 5},
      {"a level below zero", "3", 0, kMin, true, kMax, kMin + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A purchase is saved at once, so the record is dropped to keep one case from reaching the
    // next.
    prefs_->deleteKey("dDataBeetle");
    dDataBeetle db = dDataBeetle().MyLoad();
    db.BugInf("kabuto")->RARE = c.rare;
    MyBugs bug = BugWithSlots(1, "kabuto", 2);
    bug.lvl = c.lvl;
    db.myBugs = {bug};
    db.coin = c.coin;
    EXPECT_EQ(db.BuyLevel(1), c.bought);
    EXPECT_EQ(db.coin, c.coinAfter);
    EXPECT_EQ(db.GetMyBug(1)->lvl, c.lvlAfter);
  }
}

TEST_F(GrowthTest, NewInsectSlotsFollowItsBirthLevel) {
  struct Case {
    int lvl;
    int openSlots;
    // Each 8 birth levels open one slot beyond the first two, and the rest shortens the next
    // count: 17 is 2 * 8 + 1, so 4 slots are open and the fifth stands at 8 - 1 = 7. Level 64
    // would give 10 and stops at 8, so -1 marks that no closed slot is left.
    int nextKaiho;
  } cases[] = {{17, 4, 7}, {20, 4, 4}, {7, 2, 1}, {3, 2, 5}, {8, 3, 8}, {64, 8, -1}, {0, 2, 8}};
  for (const Case& c : cases) {
    dDataBeetle db = dDataBeetle().MyLoad();
    MyBugs bug = db.NewBug(Tsubo{2, 1, 0, "T_kabuto", c.lvl}, false);
    ASSERT_EQ(bug.Leafs.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(bug.Leafs[i].op, i < c.openSlots) << "level " << c.lvl << " slot " << i;
      EXPECT_TRUE(bug.Leafs[i].type == 0 || bug.Leafs[i].type == 1);
    }
    if (c.nextKaiho >= 0) {
      EXPECT_EQ(bug.Leafs[c.openSlots].kaiho, c.nextKaiho) << c.lvl;
    }
    // Levels work on one closed slot at a time, so the ones behind it still have their full count.
    for (int i = c.openSlots + 1; i < 8; ++i) EXPECT_EQ(bug.Leafs[i].kaiho, 8);
  }
}

TEST_F(GrowthTest, NewInsectGetsSkillsBonusAndTheNextNumber) {
  // Number 4 is stored before 2, so taking the last insect's number plus one would give 3 instead
  // of 5.
  StoreBug(BugWithSlots(4, "kabuto", 2));
  StoreBug(BugWithSlots(2, "kabuto", 2));
  std::set<int> secondSkills;
  for (int round = 0; round < 40; ++round) {
    dDataBeetle db = dDataBeetle().MyLoad();
    int largest = 0;
    for (const MyBugs& owned : db.myBugs) largest = std::max(largest, owned.idx);
    // Both values of the flag are tried in turn, and the checks below must hold for either.
    MyBugs bug = db.NewBug(Tsubo{3, 1, 0, "T_kabuto", 5}, round % 2 == 0);
    EXPECT_EQ(bug.idx, largest + 1);
    EXPECT_EQ(bug.keyIMG, "kabuto");
    EXPECT_TRUE(bug.SKILL_ID1 == 1 || bug.SKILL_ID1 == 2);
    EXPECT_NE(bug.SKILL_ID2, bug.SKILL_ID1);
    secondSkills.insert(bug.SKILL_ID2);
    EXPECT_EQ(bug.lvl, 5);
    EXPECT_EQ(bug.nextLevel, 0);
    EXPECT_EQ(bug.nextLevelBs, 6500);
    // The stored 100.5 is cut to 100, and five levels add 50, so the bonus is 75.
    EXPECT_EQ(bug.bonusStmn, (100 + 50) / 2);  // half the level stat by the decimal reading
    EXPECT_EQ(bug.bounsAtck, (20 + 10) / 2);
    // The recovery is stored as 2.5 and cut to 2. With 5 for the levels that makes 7, and whole
    // division leaves 3.
    EXPECT_EQ(bug.bounsRecv, (2 + 5) / 2);
    dDataBeetle stored = dDataBeetle().MyLoad();
    EXPECT_TRUE(stored.BugInf("kabuto")->FLG);
    // NewBug marks the insect's master row and saves by itself, so a fresh load equals the object
    // in hand.
    EXPECT_EQ(stored, db);
  }
  // 0 means no second skill. The fixture seeds the random source, so the forty rounds draw the
  // same way on each run.
  EXPECT_EQ(secondSkills, (std::set<int>{0, 1, 2}));  // none half of the time

  dDataBeetle db = dDataBeetle().MyLoad();
  MyBugs kuwa = db.NewBug(Tsubo{3, 1, 0, "K", 3}, true);
  EXPECT_EQ(kuwa.SKILL_ID1, 3);  // the only fitting skill
  // A second skill must differ from the first, and with one fitting skill there is none to give.
  EXPECT_EQ(kuwa.SKILL_ID2, 0);
  EXPECT_EQ(kuwa.bonusStmn, 131 / 2);
}

TEST_F(GrowthTest, NewInsectWithoutTypeOrSkillChangesNothing) {
  std::string before = Stored();
  dDataBeetle db = dDataBeetle().MyLoad();
  // The throw must come before the master row is marked and before anything is saved, which the
  // checks below confirm.
  EXPECT_THROW(db.NewBug(Tsubo{3, 1, 0, "L", 5}, true), DataError);  // no skill of style 3
  EXPECT_THROW(db.NewBug(Tsubo{3, 1, 0, "missing", 5}, true), DataError);
  EXPECT_FALSE(db.BugInfT("L")->FLG);
  EXPECT_TRUE(db.myBugs.empty());
  EXPECT_EQ(Stored(), before);
}

TEST_F(GrowthTest, NewInsectDrawsRepeatWithTheSeed) {
  auto draw = [&] {
    // Seeding inside the lambda starts both draws from the same state, whichever argument is
    // evaluated first.
    random_.seed(99);
    return dDataBeetle().MyLoad().NewBug(Tsubo{3, 1, 0, "T_kabuto", 9}, false);
  };
  EXPECT_EQ(draw(), draw());
}

TEST_F(GrowthTest, StarterTeam) {
  // The starters are named by fixed keys, so the tables need rows for these three insects in place
  // of the usual ones.
  WriteResource("Data/INSEC_MASTER.txt", std::string(fixture::kInsectHeader) + "\n" +
                                             InsectRow("btl42") + "\n" + InsectRow("kwg29") + "\n" +
                                             InsectRow("btf1") + "\n");
  // The record stored by SetUp still holds the old master rows, so it has to go before the new
  // table is loaded.
  prefs_->deleteKey("dDataBeetle");
  dDataBeetle db = dDataBeetle().MyLoad();
  db.AddStarterTeam();
  ASSERT_EQ(db.myBugs.size(), 3u);
  EXPECT_EQ(db.TeamIDs, (std::vector<int>{1, 2, 3}));
  const char* keys[] = {"btl42", "kwg29", "btf1"};
  int skills[] = {1, 16, 56};
  for (int i = 0; i < 3; ++i) {
    const MyBugs& bug = db.myBugs[i];
    EXPECT_EQ(bug.keyIMG, keys[i]);
    EXPECT_EQ(bug.idx, i + 1);
    // Skills 16 and 56 have no row in this table; the starters carry their fixed numbers all the
    // same.
    EXPECT_EQ(bug.SKILL_ID1, skills[i]);
    EXPECT_EQ(bug.SKILL_ID2, 0);
    EXPECT_EQ(bug.lvl, 4);
    // The threshold of 0 is what gives a starter its first level in the next battle, whatever
    // experience that brings.
    EXPECT_EQ(bug.nextLevelBs, 0);
    EXPECT_EQ(bug.bonusStmn, 0);
    ASSERT_EQ(bug.Leafs.size(), 8u);
    for (int s = 0; s < 8; ++s) {
      EXPECT_EQ(bug.Leafs[s].op, s < 2);
      EXPECT_EQ(bug.Leafs[s].kaiho, 8);
      // Only the first starter is held to life slots throughout; the slot types of the other two
      // are left open here.
      if (i == 0) {
        EXPECT_EQ(bug.Leafs[s].type, 0);
      }
    }
    EXPECT_TRUE(db.BugInf(keys[i])->FLG);
  }
}

}  // namespace
