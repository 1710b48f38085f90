#include "engine/core/local_clock.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(LocalClockSetTest, OnlyMomentsThatExistAreAccepted) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"2026-12-23T10:00:00", true},
      {"2024-02-29T00:00:00", true},  // a leap year
      {"2000-02-29T12:00:00", true},  // every 400 years
      {"2026-02-28T23:59:59", true},
      {"2026-04-30T00:00:00", true},
      {"2026-02-30T10:00:00", false},  // would roll over into March
      {"2025-02-29T10:00:00", false},
      {"2100-02-29T10:00:00", false},  // a century is no leap year
      {"2026-04-31T10:00:00", false},
      {"2026-00-10T10:00:00", false},
      {"2026-13-01T00:00:00", false},
      {"2026-01-00T10:00:00", false},
      {"2026-01-32T10:00:00", false},
      {"2026-01-01T24:00:00", false},
      {"2026-01-01T10:60:00", false},
      {"2026-01-01T10:00:60", false},
      {"2026-1-01T10:00:00", false},  // every field has all its digits
      {"2026-01-01T10:00:00Z", false},
      {"2026-01-01 10:00:00", false},
      {"2026-01-01T+1:00:00", false},
      {"2026-01-01T10:00", false},
      {"", false},
  };
  for (const Case& c : cases) {
    LocalClock clock;
    ASSERT_TRUE(clock.set("2030-06-15T08:30:00"));
    EXPECT_EQ(clock.set(c.text), c.accepted) << c.text;
    // A refused text leaves the clock where it was.
    EXPECT_EQ(clock.format("yyyy-MM-ddTHH:mm:ss"), c.accepted ? c.text : "2030-06-15T08:30:00")
        << c.text;
  }
}

}  // namespace
}  // namespace engine::test
