// The values the insect list shows and sorts by, and the skill panel's parameter line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/framework/Base.h"
#include "game/scenes/team/tCharPnl.h"
#include "game/scenes/team/tMain.h"

namespace {

// The tests build master rows, insects and skills by hand and compare the numbers and texts made
// from them. A sort key picks level, life, attack, recovery or rarity, and the value and the label
// are checked from the same input so that they cannot drift apart. The skill line is read through
// Base's static message table, which has to be set before and reset after.
dDataBeetle::BugInfo row(const char* base, const char* add, const char* rare = "3") {
  dDataBeetle::BugInfo bi;
  bi.BASE_STMN = bi.BASE_OFFE = bi.BASE_RECV = base;
  bi.ADD_STMN = bi.ADD_OFFE = bi.ADD_RECV = add;
  bi.RARE = rare;
  return bi;
}

TEST(TeamCard, SortKeysAndLabels) {
  struct Case {
    const char* name;
    dDataBeetle::BugInfo bi;
    int lvl, bonus, key;
    int value;
    std::optional<std::string> label;
  };
  // Life is 250 + 83 x 12 + 9 = 1255. Recovery cuts 3.9 to 3 and 0.5 x 3 to 1, giving 4, where
  // cutting the sum 5.4 would give 5.
  const Case cases[] = {
      {"level", row("250", "83"), 12, 0, 0, 12, "L.12"},
      {"life with its bonus and thousands separators", row("250", "83"), 12, 9, 1, 1255, "1,255"},
      // 0.7f x 10 is 7 in single precision (a double product would cut to 6).
      {"attack multiplied in single precision", row("10", "0.7"), 10, 0, 2, 17, "17"},
      {"recovery cuts the base and the product apart", row("3.9", "0.5"), 3, 0, 3, 4, "4"},
      {"a column that is no number reads as 0", row("abc", "2"), 5, 1, 1, 11, "11"},
      {"rarity shows its text as stored", row("1", "1", "3"), 1, 0, 4, 3, "3"},
      {"a key outside 0 to 4 leaves the label", row("1", "1"), 1, 0, 5, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dDataBeetle::MyBugs mb;
    mb.lvl = c.lvl;
    // All three bonuses get the same number, as row() does with the columns, so a case's result
    // depends on the key's formula alone.
    mb.bonusStmn = mb.bounsAtck = mb.bounsRecv = c.bonus;
    EXPECT_EQ(tCharPnl::KeyValue(mb, c.bi, c.key), c.value);
    EXPECT_EQ(tCharPnl::KeyLabel(mb, c.bi, c.key), c.label);
  }
}

TEST(TeamCard, SkillParameterLineListsTheNonZeroValuesInOrder) {
  struct Case {
    const char* name;
    float atk, upatk, updmg, lftime, rftime;
    const char* line;
  };
  // With an empty message table the labels read as their ids.
  Base::_msgTbl.emplace();
  const Case cases[] = {
      {"attack and wait only", 1.5f, 0, 0, 0, 20, "WPN1:1.5 WPN4:20 "},
      {"attack and its rise share a label", 2, 0.25f, 0, 0, 0, "WPN1:2 WPN1:0.25 "},
      {"guard and duration", 0, 0, 0.5f, 12, 0, "WPN2:0.5 WPN3:12 "},
      {"nothing set", 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dDataBeetle::SkillInfo skill;
    skill.ATK = c.atk;
    skill.UPATK = c.upatk;
    skill.UPDMG = c.updmg;
    skill.LFTIME = c.lftime;
    skill.RFTIME = c.rftime;
    // Every entry ends with a space, the last one too, and a zero value leaves out its label as
    // well.
    EXPECT_EQ(tMain::ParamLine(skill), c.line);
  }
  // The table is static, so without this later tests in the same process would read ids instead of
  // texts.
  Base::ResetStatics();
}

}  // namespace
