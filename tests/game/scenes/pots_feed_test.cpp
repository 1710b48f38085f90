// The feeding rules of the pot scene: what the nuts add to the draw, the tiers and the pot level
// they need, the pot's level-up, nuts dropped into the slots, and the feed on a loaded record.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/scenes/pots/tbFeed.h"

namespace {

// The tests run the feeding rules on records and plain maps built in memory, without loading a
// scene. Small helpers build pots, nut lists and a master table, and multisets are compared after
// sorting, so the order in which a rule adds its entries does not matter. The rules are checked
// one by one first: the weighted pools, the tiers, the paid level-up and the slot drops. Feed then
// joins them on a whole record, once over many seeds for its outcome and once over many draws for
// its weighting.
int count(const std::vector<int>& v, int x) {
  return static_cast<int>(std::count(v.begin(), v.end(), x));
}

// Takes the vector by value, so the caller's pool or nut list keeps its own order.
std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Sets only the state and the level; the other fields keep their defaults. In these tests state 0
// is locked, 1 can be fed and 2 is growing.
dDataBeetle::Tsubo pot(int st, int lvl) {
  dDataBeetle::Tsubo p;
  p.st = st;
  p.lvl = lvl;
  return p;
}

// Writes out each pair as that many copies of the kind: {{1, 2}, {5, 1}} becomes 1, 1, 5. The same
// helper also builds the expected type and rarity lists.
std::vector<int> nuts(std::initializer_list<std::pair<int, int>> kindsAndCounts) {
  std::vector<int> out;
  for (auto [kind, n] : kindsAndCounts) out.insert(out.end(), n, kind);
  return out;
}

// Each case starts from a new pool, whose types and rarities are both 1, 2, 3. Kinds 1 to 6 add
// five entries of one type, and 4 to 6 also add rarities 4 and 5. Kinds 7 and 8 take the rarities
// 1 to 3 away and add 4 to 7 or 4 to 9. Kinds 0 and 9 change nothing.
TEST(PotFeed, NutKindsWeighTypeAndRarity) {
  struct Case {
    const char* name;
    std::vector<int> kinds;
    std::vector<int> T, R;  // compared sorted
  };
  // The parentheses matter: this is twenty elements of value 1, while braces would give the two
  // elements 20 and 1.
  const std::vector<int> twentyOnes(20, 1);
  auto plus = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"four of kind 1: type 1 is 21 of 23", {1, 1, 1, 1}, plus({1, 2, 3}, twentyOnes), {1, 2, 3}},
      {"4, 7, 1, 1: the common rarities go once a 7 comes",
       {4, 7, 1, 1},
       plus({1, 2, 3}, std::vector<int>(15, 1)),
       {4, 4, 5, 5, 6, 7}},
      {"four of kind 8: rarities 4 to 9 four times each, types untouched",
       {8, 8, 8, 8},
       {1, 2, 3},
       nuts({{4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}})},
      {"kinds 3 and 6 favour type 3 (remainder 0)",
       {3, 6, 2, 5},
       plus({1, 2, 3}, nuts({{3, 10}, {2, 10}})),
       {1, 2, 3, 4, 4, 5, 5}},
      {"a 4 after a 7 brings rarities 4 and 5 back, the 1 to 3 stay gone",
       {7, 4, 9, 0},
       plus({1, 2, 3}, std::vector<int>(5, 1)),
       {4, 4, 5, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tbFeed::Pool pool;
    for (int k : c.kinds) tbFeed::AddNut(k, pool);
    EXPECT_EQ(sorted(pool.T), sorted(c.T));
    EXPECT_EQ(sorted(pool.R), sorted(c.R));
  }
  // Four nuts of five entries each on top of the starting 1 make 21, and the untouched 2 and 3
  // bring the total to 23. The weighting test at the end expects this same 21 in 23.
  tbFeed::Pool ones;
  for (int i = 0; i < 4; ++i) tbFeed::AddNut(1, ones);
  EXPECT_EQ(count(ones.T, 1), 21);
  EXPECT_EQ(ones.T.size(), 23u);
}

// Stepping goes one tier past what the pot level allows, so the blocked tier can be shown with its
// price, and then wraps to tier 1. At pot level 1 that is 1, 5 (blocked, 5000), 1. At level 4
// nothing is blocked and the wrap comes after 30.
TEST(PotFeed, TiersFollowThePotLevel) {
  struct Case {
    int potLvl;
    std::vector<int> tiers;         // from tier 1, TsuboNext after TsuboNext
    std::vector<bool> blocked;      // per tier above
    std::vector<int> levelUpPrice;  // shown while blocked, 0 otherwise
  };
  const Case cases[] = {
      {1, {1, 5, 1}, {false, true, false}, {0, 5000, 0}},
      {2, {1, 5, 10, 1}, {false, false, true, false}, {0, 0, 20000, 0}},
      {3, {1, 5, 10, 30, 1}, {false, false, false, true, false}, {0, 0, 0, 45000, 0}},
      {4, {1, 5, 10, 30, 1}, {false, false, false, false, false}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pot level " + std::to_string(c.potLvl));
    int tier = 1;
    for (size_t i = 0; i < c.tiers.size(); ++i) {
      // Stops the test on a mismatch, since the blocked and price columns are matched to the tier
      // by position. The last entry of each list is the 1 that proves the wrap.
      ASSERT_EQ(tier, c.tiers[i]) << "step " << i;
      EXPECT_EQ(tbFeed::TierBlocked(tier, c.potLvl), c.blocked[i]) << "tier " << tier;
      // The price is compared only for a blocked tier, so the zeros in the table are fillers and
      // not expected results.
      if (c.blocked[i]) {
        EXPECT_EQ(tbFeed::LevelUpPrice(c.potLvl), c.levelUpPrice[i]);
      }
      tier = tbFeed::NextTier(tier, c.potLvl);
    }
  }
  struct Range {
    int tier, low, high;
  };
  // Both ends belong to the range: the feed test accepts an insect of level 3 as well as 6 for
  // tier 1.
  for (const Range r : {Range{1, 3, 6}, Range{5, 11, 13}, Range{10, 21, 29}, Range{30, 40, 44}})
    EXPECT_EQ(tbFeed::LevelRange(r.tier), std::make_pair(r.low, r.high)) << r.tier;
}

// A paid level-up takes the price for the current level and raises the pot by one; a refused one
// changes neither coins nor level. The last case pins the end of int: the price is paid, but the
// level stays at the maximum instead of wrapping to a negative number.
TEST(PotFeed, LevelUpIsPaidOrRefused) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    int potLvl, coin;
    bool paid;
    int lvlAfter, coinAfter;
  };
  const Case cases[] = {
      {"level 1 for exactly 5000", 1, 5000, true, 2, 0},
      {"one coin short", 1, 4999, false, 1, 4999},
      {"level 3 costs 45000", 3, 50000, true, 4, 5000},
      // A stored pot level far past the game's: its price stops at the end of int.
      {"level 1000 is beyond any purse", 1000, 1'000'000'000, false, 1000, 1'000'000'000},
      {"the last level costs every coin", kMax, kMax, true, kMax, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dDataBeetle db;
    // The pot under test sits at index 1, so a level-up that ignored its index would show on the
    // first pot.
    db.TsuboList = {pot(1, 1), pot(1, c.potLvl)};
    db.coin = c.coin;
    const dDataBeetle before = db;
    EXPECT_EQ(tbFeed::LevelUp(db, 1), c.paid);
    EXPECT_EQ(db.TsuboList[1].lvl, c.lvlAfter);
    EXPECT_EQ(db.coin, c.coinAfter);
    EXPECT_EQ(db.TsuboList[0], before.TsuboList[0]) << "only the pot being fed";
  }
  // With an empty pot list index 0 is already out of range. The purse holds plenty, so the refusal
  // can only come from the missing pot.
  dDataBeetle none;
  none.coin = 100000;
  EXPECT_FALSE(tbFeed::LevelUp(none, 0)) << "no pot, nothing paid";
  EXPECT_EQ(none.coin, 100000);
}

// Dropping first returns the slot's old nuts to the shelf and then tries to take the tier's number
// of the new kind. If the shelf has too few, the slot's entry is removed and the drop reports
// false.
TEST(PotFeed, DropsFillReplaceAndEmptySlots) {
  struct Step {
    const char* name;
    int slot, kind;
    bool filled;
    std::map<int, int> slots, shelf;  // after the drop
  };
  // Tier 5, a shelf of 12 of kind 1 and 5 of kind 2.
  const Step steps[] = {
      {"five of kind 1 into slot 1", 1, 1, true, {{1, 1}}, {{1, 7}, {2, 5}}},
      {"five more into slot 2", 2, 1, true, {{1, 1}, {2, 1}}, {{1, 2}, {2, 5}}},
      {"kind 2 replaces slot 1: its five go back first",
       1,
       2,
       true,
       {{1, 2}, {2, 1}},
       {{1, 7}, {2, 0}}},
      {"too few of kind 2 left: slot 2 is emptied and stays empty",
       2,
       2,
       false,
       {{1, 2}},
       {{1, 12}, {2, 0}}},
      {"a kind the shelf never had", 3, 6, false, {{1, 2}}, {{1, 12}, {2, 0}}},
  };
  // The steps share these maps and each starts where the last one ended, so reordering them breaks
  // the expected numbers. Kind 1 runs 12, 7, 2, then 7 and 12 as the two slots give their five
  // back. A kind used up keeps an entry of 0, while a kind never held gets no entry.
  std::map<int, int> slots, shelf{{1, 12}, {2, 5}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(tbFeed::Drop(slots, shelf, s.slot, s.kind, 5), s.filled);
    EXPECT_EQ(slots, s.slots);
    EXPECT_EQ(shelf, s.shelf);
  }
}

// A master table with one row for each type and rarity given, named "t<type>r<rarity>".
std::vector<dDataBeetle::BugInfo> master(int maxRare) {
  std::vector<dDataBeetle::BugInfo> rows;
  for (int t = 1; t <= 3; ++t)
    for (int r = 1; r <= maxRare; ++r) {
      dDataBeetle::BugInfo row;
      row.INSEC_TYPE = std::to_string(t);
      row.RARE = r == 2 ? "2.0" : std::to_string(r);  // read as numbers, not as text
      row.TYPE_ID = "t" + std::to_string(t) + "r" + std::to_string(r);
      rows.push_back(row);
    }
  return rows;
}

// Feed must either complete the whole change or leave the record equal to what it was. A fed tier
// takes its number from the shelf for each of the four slots: tier 5 uses 4 x 5 = 20, so 22 nuts
// of kind 7 leave 2.
TEST(PotFeed, FeedDecidesTheInsectOrChangesNothing) {
  struct Case {
    const char* name;
    std::vector<int> kinomis;
    std::map<int, int> slots;
    int tier, potLvl, potSt, index, maxRare, tutrial;
    tbFeed::Outcome outcome;
    std::vector<int> kinomisAfter;  // compared sorted, when fed
    int lvlLow, lvlHigh;
    std::vector<int> rarities;  // the rarities the drawn row may have
    int tutrialAfter;
  };
  using O = tbFeed::Outcome;
  const std::map<int, int> ones{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  const std::map<int, int> sevens{{1, 7}, {2, 7}, {3, 7}, {4, 7}};
  const std::map<int, int> eights{{1, 8}, {2, 8}, {3, 8}, {4, 8}};
  // The values follow the order of the fields in Case. For refused outcomes the columns after the
  // outcome are fillers, because the loop compares the whole record with its copy instead. "No
  // such pot" asks for index 4 where the list ends at 3.
  const Case cases[] = {
      {"tier 1, four of kind 1",
       nuts({{1, 6}, {2, 2}}),
       ones,
       1,
       1,
       1,
       0,
       9,
       3,
       O::Fed,
       nuts({{1, 2}, {2, 2}}),
       3,
       6,
       {1, 2, 3},
       3},
      {"tier 5 takes twenty of one kind",
       nuts({{7, 22}, {2, 3}}),
       sevens,
       5,
       2,
       1,
       0,
       9,
       2,
       O::Fed,
       nuts({{7, 2}, {2, 3}}),
       11,
       13,
       {4, 5, 6, 7},
       3},
      {"tier 30 at the top pot level",
       nuts({{8, 120}}),
       eights,
       30,
       4,
       1,
       0,
       9,
       3,
       O::Fed,
       {},
       40,
       44,
       {4, 5, 6, 7, 8, 9},
       3},
      {"fewer nuts than the slots ask: all of them go",
       nuts({{1, 3}, {5, 1}}),
       ones,
       1,
       1,
       1,
       0,
       9,
       3,
       O::Fed,
       nuts({{5, 1}}),
       3,
       6,
       {1, 2, 3},
       3},
      {"an empty slot refuses",
       nuts({{1, 6}}),
       {{1, 1}, {2, 1}, {4, 1}},
       1,
       1,
       1,
       0,
       9,
       3,
       O::EmptySlot,
       {},
       0,
       0,
       {},
       0},
      {"no master row for the drawn rarity",
       nuts({{8, 8}}),
       eights,
       1,
       1,
       1,
       0,
       3,
       2,
       O::NoCandidate,
       {},
       0,
       0,
       {},
       0},
      {"a growing pot keeps its insect",
       nuts({{1, 6}}),
       ones,
       1,
       1,
       2,
       0,
       9,
       3,
       O::PotNotEmpty,
       {},
       0,
       0,
       {},
       0},
      {"a locked pot is not fed",
       nuts({{1, 6}}),
       ones,
       1,
       1,
       0,
       0,
       9,
       3,
       O::PotNotEmpty,
       {},
       0,
       0,
       {},
       0},
      {"no such pot", nuts({{1, 6}}), ones, 1, 1, 1, 4, 9, 3, O::NoPot, {}, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Twenty seeds for each case, each on a new record, because the outcome must not depend on
    // which type, rarity or level happens to be drawn.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      dDataBeetle db;
      db.Master = master(c.maxRare);
      db.Kinomis = c.kinomis;
      db.TsuboList = {pot(c.potSt, c.potLvl), pot(0, 1), pot(0, 1), pot(0, 1)};
      db.coin = 777;
      db.tutrial = c.tutrial;
      const dDataBeetle before = db;
      engine::Random random(seed);
      ASSERT_EQ(tbFeed::Feed(db, c.index, c.slots, c.tier, random), c.outcome) << "seed " << seed;
      if (c.outcome != O::Fed) {
        // This matters most for the missing master row: the draw has failed by then, yet no nut
        // may be gone.
        EXPECT_TRUE(db == before) << "the pot, the nuts and the rest stay as they were";
        continue;
      }
      // From here to the end of the loop body this name hides the helper pot(), so pots have to be
      // built above it.
      const dDataBeetle::Tsubo& pot = db.TsuboList[0];
      EXPECT_EQ(pot.st, 2);
      EXPECT_EQ(pot.BTLCOUNT, 3);
      EXPECT_EQ(pot.lvl, c.potLvl);
      EXPECT_GE(pot.INSECT_LVL, c.lvlLow);
      EXPECT_LE(pot.INSECT_LVL, c.lvlHigh);
      const auto row = std::find_if(db.Master.begin(), db.Master.end(),
                                    [&](const auto& r) { return r.TYPE_ID == pot.TYPE_ID; });
      ASSERT_NE(row, db.Master.end()) << pot.TYPE_ID;
      // Reads the column as a number before comparing, because master() stores rarity 2 as "2.0".
      const int rare = static_cast<int>(dDataBeetle::fc(row->RARE));
      EXPECT_NE(std::find(c.rarities.begin(), c.rarities.end(), rare), c.rarities.end())
          << pot.TYPE_ID;
      EXPECT_EQ(sorted(db.Kinomis), sorted(c.kinomisAfter));
      EXPECT_EQ(db.tutrial, c.tutrialAfter);
      EXPECT_EQ(db.coin, 777);
      EXPECT_TRUE(db.TsuboList[1] == before.TsuboList[1]);
    }
  }
}

// Over many feeds of kind 1 the drawn type is mostly 1, as its 21 entries of 23 say.
TEST(PotFeed, TheTypeIsDrawnByItsWeight) {
  int typeOne = 0;
  const int feeds = 2000;
  // One generator serves all the feeds. Seeding it inside the loop would repeat the same draw 2000
  // times.
  engine::Random random(5);
  for (int i = 0; i < feeds; ++i) {
    // The record is built anew each time, since a fed pot is growing and would refuse the next
    // feed.
    dDataBeetle db;
    db.Master = master(9);
    db.Kinomis = nuts({{1, 4}});
    db.TsuboList = {pot(1, 1)};
    ASSERT_EQ(tbFeed::Feed(db, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 1, random),
              tbFeed::Outcome::Fed);
    typeOne += db.TsuboList[0].TYPE_ID.starts_with("t1");
  }
  // 21 / 23 is about 0.913. Over 2000 draws the standard deviation is about 0.006, so 0.03 leaves
  // room for almost five of them and still catches an even draw of one in three.
  EXPECT_NEAR(static_cast<double>(typeOne) / feeds, 21.0 / 23.0, 0.03);
}

}  // namespace
