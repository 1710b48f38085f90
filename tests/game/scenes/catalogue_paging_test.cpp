// The encyclopedia's and the skill list's paging, rarity stars and found counter.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/catalogue/CataloguePage.h"
#include "game/scenes/catalogue/chMain.h"
#include "game/scenes/catalogue/wzMain.h"

namespace {

TEST(CataloguePaging, PagesWrapAtBothEnds) {
  // Pages count from 0, so last is one less than the number of pages. pgIdx is the page asked for,
  // possibly one step outside the range, and shown is the page it should become.
  struct Case {
    const char* name;
    int rows, perPage, pgIdx;
    int last, shown;
  };
  const Case cases[] = {
      {"87 insects: nine pages, on from the last is the first", 87, chMain::kPageSize, 9, 8, 0},
      {"87 insects: back from the first is the last", 87, chMain::kPageSize, -1, 8, 8},
      {"87 insects: the last page stays", 87, chMain::kPageSize, 8, 8, 8},
      {"a full last page is not followed by an empty one", 90, chMain::kPageSize, 9, 8, 0},
      {"one row past a full page opens another", 91, chMain::kPageSize, 9, 9, 9},
      {"25 skills: five pages", 25, wzMain::kPageSize, 5, 4, 0},
      {"25 skills: back from the first", 25, wzMain::kPageSize, -1, 4, 4},
      {"a single page wraps onto itself", 6, wzMain::kPageSize, 1, 0, 0},
      {"an empty table keeps page 0 both ways", 0, chMain::kPageSize, -1, 0, 0},
      {"an empty table, forward", 0, wzMain::kPageSize, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CataloguePage::Last(c.rows, c.perPage), c.last);
    // Past the last page leads to 0 and below 0 leads to the last. With no rows both are page 0,
    // so the result is never negative.
    EXPECT_EQ(CataloguePage::Wrap(c.pgIdx, c.rows, c.perPage), c.shown);
  }
}

TEST(CataloguePaging, RarityStars) {
  // For 2.5 the steps 0, 1 and 2 lie below the rarity, which makes three stars. Text that is no
  // number, infinity and values of 0 or less give none, and 1e9 stops at 20.
  struct Case {
    const char* rare;
    int stars;
  };
  // One star for every whole step below the rarity; fractions round up.
  const Case cases[] = {{"3", 3},  {"1", 1}, {"9", 9},   {"2.5", 3}, {"0.1", 1},  {"0", 0},
                        {"-2", 0}, {"", 0},  {"abc", 0}, {" 4 ", 4}, {"1e9", 20}, {"inf", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rare);
    // Built by appending because the star takes several bytes in UTF-8 and cannot be repeated as a
    // single char.
    std::string expected;
    for (int i = 0; i < c.stars; ++i) expected += "★";
    EXPECT_EQ(chMain::Stars(c.rare), expected);
  }
}

TEST(CataloguePaging, FoundCounterCountsMarkedRows) {
  dDataBeetle db;
  EXPECT_EQ(chMain::Found(db), "0/0");
  // Two of the five rows are marked, so the counter should read marked rows, a slash and all rows.
  for (bool flg : {true, false, false, true, false}) {
    dDataBeetle::BugInfo row;
    row.FLG = flg;
    db.Master.push_back(row);
  }
  EXPECT_EQ(chMain::Found(db), "2/5");
}

}  // namespace
