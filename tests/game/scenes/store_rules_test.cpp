// The store's rules: nut prices and purchases refused when the coins are short, and the hourly
// free coins across the hour, the day and the year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/local_clock.h"
#include "game/scenes/store/stMain.h"
#include "game/services/AdStamp.h"

namespace {

TEST(StoreRules, ANutIsBoughtOnlyWithEnoughCoins) {
  struct Case {
    const char* name;
    int coin, kind;
    bool bought;
    int left;
  };
  const Case cases[] = {
      {"999 coins buy a 100 nut", 999, 3, true, 899},
      {"999 coins do not reach a 1,000 nut", 999, 4, false, 999},
      {"exactly the price leaves nothing", 1000, 4, true, 0},
      {"kind 1 at 100", 100, 1, true, 0},
      {"one short of kind 1", 99, 1, false, 99},
      {"kind 6 at 1,000", 1500, 6, true, 500},
      {"kind 7 at 3,000", 3000, 7, true, 0},
      {"one short of kind 7", 2999, 7, false, 2999},
      {"kind 8 at 5,000", 5000, 8, true, 0},
      {"one short of kind 8", 4999, 8, false, 4999},
      {"no coins at all", 0, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dDataBeetle db;
    db.coin = c.coin;
    db.Kinomis = {2, 2};
    EXPECT_EQ(stMain::Buy(db, c.kind), c.bought);
    EXPECT_EQ(db.coin, c.left);
    std::vector<int> nuts{2, 2};
    if (c.bought) nuts.push_back(c.kind);
    EXPECT_EQ(db.Kinomis, nuts);
  }
  // Kinds outside the shelf fall back to the cheapest price.
  EXPECT_EQ(stMain::Price(0), 100);
  EXPECT_EQ(stMain::Price(9), 100);
}

TEST(StoreRules, FreeCoinsComeBackAnHourAfterTheyWerePaid) {
  struct Case {
    const char* name;
    const char* watched;  // when the advertisement paid
    const char* opened;   // when the store is opened again
    bool offered;
  };
  const Case cases[] = {
      {"ten minutes later", "2026-12-23T10:00:00", "2026-12-23T10:10:00", false},
      {"a second short of the hour", "2026-12-23T10:00:00", "2026-12-23T10:59:59", false},
      {"on the hour", "2026-12-23T10:00:00", "2026-12-23T11:00:00", true},
      {"later the same day", "2026-12-23T10:00:00", "2026-12-23T15:00:00", true},
      {"across midnight, early", "2026-12-23T23:30:00", "2026-12-24T00:29:59", false},
      {"across midnight, on time", "2026-12-23T23:30:00", "2026-12-24T00:30:00", true},
      {"across the year, early", "2026-12-31T23:45:00", "2027-01-01T00:15:00", false},
      {"across the year, on time", "2026-12-31T23:45:00", "2027-01-01T00:45:00", true},
      {"the clock put back before the watch", "2026-12-23T10:00:00", "2026-12-23T09:00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LocalClock clock;
    ASSERT_TRUE(clock.set(c.watched));
    const std::string nowdate = AdStamp(&clock, stMain::kFreeCoinsEvery);
    ASSERT_TRUE(clock.set(c.opened));
    EXPECT_EQ(stMain::FreeCoinsOffered(nowdate, AdStamp(&clock)), c.offered) << nowdate;
  }
}

TEST(StoreRules, AStampThatIsNoTimeOffersTheFreeCoins) {
  // A first visit has no stamp; a damaged one reads as 0 rather than locking the offer away.
  for (const char* nowdate : {"", "not a date", "2026-12-23 10:00"}) {
    SCOPED_TRACE(nowdate);
    EXPECT_TRUE(stMain::FreeCoinsOffered(nowdate, "20261223100000"));
  }
}

}  // namespace
