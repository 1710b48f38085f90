/*
 * Checks the random source and the settable local clock, the two inputs that must be repeatable
 * for a run to be repeated. The random tests use fixed seeds, so they draw the same numbers on
 * each run while sampling enough to reach the ends of a range. The clock tests set a moment, move
 * it on with advance and read it back through format.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/local_clock.h"
#include "engine/core/random.h"

namespace engine {
namespace {

TEST(RandomTest, RangesHitBothEndsOrStopShortOfTheUpperOne) {
  struct Case {
    const char* name;
    int low, high;
    bool inclusive;
    std::set<int> expected;
  };
  // A range with nothing to choose from gives its lower bound: 4..4 exclusive gives 4, and the
  // reversed 5..1 gives 5.
  for (const Case& c :
       {Case{"inclusive 1..3", 1, 3, true, {1, 2, 3}},
        Case{"exclusive 0..3", 0, 3, false, {0, 1, 2}},
        Case{"negative inclusive", -2, 0, true, {-2, -1, 0}}, Case{"single value", 4, 4, true, {4}},
        Case{"empty exclusive", 4, 4, false, {4}}, Case{"reversed", 5, 1, true, {5}}}) {
    Random random(7);
    std::set<int> seen;
    // With at most three possible values, 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i)
      seen.insert(c.inclusive ? random.rangeInclusive(c.low, c.high)
                              : random.rangeExclusive(c.low, c.high));
    EXPECT_EQ(seen, c.expected) << c.name;
  }
  Random wide(3);
  // This range holds 2^32 values, a count that fits neither a signed nor an unsigned 32-bit
  // integer.
  for (int i = 0; i < 100; ++i) {
    int v = wide.rangeInclusive(INT32_MIN, INT32_MAX);
    (void)v;  // must not overflow (checked by the undefined-behaviour sanitizer)
  }
}

TEST(RandomTest, DecimalsStayInTheirRange) {
  Random random(11);
  // Each starts at the opposite end of the range so that the draws pull it towards its own end.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    float v = random.value();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float r = random.rangeFloat(-2, 3);
    EXPECT_GE(r, -2);
    EXPECT_LE(r, 3);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 1);
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

TEST(RandomTest, ASeededRunRepeats) {
  auto run = [](Random& r) {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(r.rangeInclusive(0, 1000));
    out.push_back(static_cast<int>(r.rangeFloat(0, 1000)));
    return out;
  };
  Random a(42), b(42), c(43);
  auto first = run(a);
  EXPECT_EQ(first, run(b));
  EXPECT_NE(first, run(c));
  // By now this generator has moved on, so equality shows that seeding resets its whole state.
  a.seed(42);
  EXPECT_EQ(run(a), first);
}

TEST(LocalClockTest, ASetClockFormatsAndRunsOnWithGameTime) {
  LocalClock clock;
  ASSERT_TRUE(clock.set("2024-02-29T23:59:58"));
  EXPECT_TRUE(clock.isFixed());
  EXPECT_EQ(clock.format("yyyyMMddHHmmss"), "20240229235958");
  EXPECT_EQ(clock.format("yyyy/MM/dd HH:mm"), "2024/02/29 23:59");
  // The half second is kept though not shown: 58 + 1.5 reads as 59, and another 1.5 makes 61, one
  // second into 1 March.
  clock.advance(1.5);
  EXPECT_EQ(clock.format("yyyyMMddHHmmss"), "20240229235959");
  clock.advance(1.5);
  EXPECT_EQ(clock.format("yyyyMMddHHmmss"), "20240301000001");
  // tm_mon counts from 0, so 2 is March.
  EXPECT_EQ(clock.now().tm_mon, 2);
  // The leap day is already past, so 365 days lead to the same date a year later.
  clock.advance(365.0 * 24 * 3600);
  EXPECT_EQ(clock.format("yyyyMMdd"), "20250301");
  ASSERT_TRUE(clock.set("2030-01-01T00:00:00"));
  EXPECT_EQ(clock.format("yyyyMMddHHmmss"), "20300101000000") << "setting again restarts";
}

TEST(LocalClockTest, TextsThatAreNotATimeAreRefusedAndChangeNothing) {
  LocalClock clock;
  ASSERT_TRUE(clock.set("2024-05-01T10:00:00"));
  for (const char* bad : {"", "tomorrow", "2024-13-01T00:00:00", "2024-00-10T00:00:00",
                          "2024-05-01T24:00:00", "2024-05-01T10:61:00", "2024-05-01"}) {
    EXPECT_FALSE(clock.set(bad)) << bad;
    EXPECT_EQ(clock.format("yyyyMMddHHmmss"), "20240501100000") << bad;
  }
  clock.useSystem();
  EXPECT_FALSE(clock.isFixed());
  EXPECT_GE(clock.now().tm_year + 1900, 2024);
}

}  // namespace
}  // namespace engine
