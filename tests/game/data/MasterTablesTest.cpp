/*
 * Checks how the tab- or comma-separated master tables become rows of a dDataBeetle, and how
 * single texts are read as keys and numbers. Tests on the MasterTablesTest fixture write a table
 * as a resource first, then call the loader on a fresh record and inspect its rows or the
 * DataError it throws. The insect loader rejects a table it cannot use, while the skill loader
 * turns unreadable numbers into 0. ImageKey, ic, fc and SkillFits are called directly, without
 * resources.
 */
#include <gtest/gtest.h>

#include "game/data/DataError.h"
#include "tests/game/data/DataTestSupport.h"

using fixture::InsectRow;
using fixture::SkillRow;

namespace {

class MasterTablesTest : public DataTest {
 protected:
  void WriteInsects(const std::string& rows) {
    WriteResource("Data/INSEC_MASTER.txt", std::string(fixture::kInsectHeader) + "\n" + rows);
  }
};

// The directory part goes first and the rest is cut at its first dot, so "a/b.c/kab.to.png" gives
// "kab": the dot in "b.c" must not count. A path ending in a slash leaves an empty key.
TEST(ImageKeyTest, TakesTheFileNameWithoutExtensions) {
  struct Case {
    const char* path;
    const char* key;
  } cases[] = {
      {"a/b/kabuto.png", "kabuto"},     {"kabuto", "kabuto"},
      {"kabuto.png", "kabuto"},         {"a/b.c/kab.to.png", "kab"},
      {"Image/btl42_001", "btl42_001"}, {"dir/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dDataBeetle::ImageKey(c.path), c.key) << c.path;
}

// The whole reading takes a text only if it is entirely an integer that fits, so "2.5" and "1e3"
// give 0 rather than 2 and 1. The decimal reading accepts both, yet reads "nan", "inf" and
// trailing letters as 0.
TEST(NumberReadingTest, WholeAndDecimalReadings) {
  struct Case {
    const char* text;
    int whole;
    float decimal;
  } cases[] = {
      {"25", 25, 25.0f},
      {"2.5", 0, 2.5f},
      {"04", 4, 4.0f},
      {" 7 ", 7, 7.0f},
      {"-3", -3, -3.0f},
      {"+3", 3, 3.0f},
      {"1e3", 0, 1000.0f},
      {"abc", 0, 0.0f},
      {"", 0, 0.0f},
      {"3x", 0, 0.0f},
      {"nan", 0, 0.0f},
      {"inf", 0, 0.0f},
      {"99999999999", 0, 99999999999.0f},
      {"--1", 0, 0.0f},
      {".5", 0, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dDataBeetle::ic(c.text), c.whole) << c.text;
    EXPECT_EQ(dDataBeetle::fc(c.text), c.decimal) << c.text;
  }
}

TEST_F(MasterTablesTest, InsectRowsAreReadAsTheGameUsesThem) {
  WriteInsects(
      InsectRow("kabuto",
                {{"IMG_PATH", "a/b/kabuto.png"}, {"BASE_RECV", "25"}, {"ADD_RECV", "1.50"}}) +
      "\r\n" + InsectRow("gone", {{"INSEC_TYPE", "4"}}) + "\r" +
      "\n\n" +  // blank lines are skipped
      InsectRow("kept", {{"INSEC_TYPE", "04"}, {"BASE_RECV", "20"}}) + "\n" +
      InsectRow("kabuto", {{"TYPE_ID", "second"}}) + "\n");
  dDataBeetle db;
  db.DataLoad();
  // Four rows go in and "gone" drops out, so the indexes below are 0 for the first kabuto, 1 for
  // kept and 2 for the second kabuto.
  ASSERT_EQ(db.Master.size(), 3u);
  const auto& first = db.Master[0];
  EXPECT_EQ(first.IMG, "kabuto");
  EXPECT_EQ(first.BASE_RECV, "2.5");  // stored divided by 10
  EXPECT_EQ(first.ADD_RECV, "1.5");   // rewritten, not divided
  // After the division a recovery can hold a fraction, which ic reads as 0; use fc for this
  // column.
  EXPECT_EQ(dDataBeetle::ic(first.BASE_RECV), 0);
  EXPECT_EQ(dDataBeetle::fc(first.BASE_RECV), 2.5f);
  EXPECT_EQ(first.Lvl, 1);
  EXPECT_FALSE(first.FLG);
  EXPECT_EQ(first.TYPE_NAME, "カブトkabuto");
  EXPECT_EQ(db.Master[1].INSEC_TYPE, "04");  // only the exact text "4" drops a row
  EXPECT_EQ(db.Master[1].BASE_RECV, "2");
  EXPECT_EQ(db.BugInf("gone"), nullptr);
  EXPECT_EQ(db.BugInf("kabuto")->TYPE_ID, "T_kabuto");  // the first of two rows with one key
  EXPECT_EQ(db.BugInfT("second"), &db.Master[2]);
  EXPECT_EQ(db.BugInfT("nothing"), nullptr);
}

TEST_F(MasterTablesTest, AHeaderColumnNamedImgReplacesTheDerivedKey) {
  // A byte-order mark before the header must not hide the first column.
  WriteResource("Data/INSEC_MASTER.txt", "\xEF\xBB\xBF" + std::string(fixture::kInsectHeader) +
                                             ",IMG\n" + InsectRow("derived") + ",explicit\n");
  dDataBeetle db;
  db.DataLoad();
  ASSERT_EQ(db.Master.size(), 1u);
  EXPECT_EQ(db.Master[0].IMG, "explicit");
  EXPECT_EQ(db.Master[0].TYPE_NAME, "カブトderived");
}

TEST_F(MasterTablesTest, BrokenTablesFailNamingFileLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;  // empty: no resource at all
    std::vector<std::string> expected;
  };
  std::string header = fixture::kInsectHeader;
  std::string good = InsectRow("good") + "\n";
  Case cases[] = {
      {"missing resource", "", {"missing resource Data/INSEC_MASTER"}},
      {"missing column",
       "TYPE_NAME,TYPE_NAME_EN,INSEC_TYPE\n",
       {"INSEC_MASTER.txt line 1", "no column RARE"}},
      {"short row",
       header + "\n" + good + "a,b,1,3,img.png\n",
       {"INSEC_MASTER.txt line 3, field 6 (TYPE_ID)", "5 cells, the header 23"}},
      {"recovery not a number",
       header + "\n" + good + InsectRow("bad", {{"BASE_RECV", "x"}}),
       {"INSEC_MASTER.txt line 3, field 14 (BASE_RECV)", "'x' is not a number"}},
      {"empty added recovery",
       header + "\n" + InsectRow("bad", {{"ADD_RECV", ""}}),
       {"line 2, field 17 (ADD_RECV)", "'' is not a number"}},
  };
  for (const Case& c : cases) {
    // Each case starts without the previous case's table, otherwise "missing resource" could find
    // an old file. The rescan follows the change on disk.
    std::filesystem::remove_all(root_ / "Data");
    if (!c.text.empty()) WriteResource("Data/INSEC_MASTER.txt", c.text);
    resources_.rescan();
    dDataBeetle db;
    try {
      db.DataLoad();
      // Reached only if the load throws nothing.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const DataError& error) {
      for (const auto& part : c.expected) {
        EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
            << c.name << ": " << error.what();
      }
    }
    EXPECT_TRUE(db.Master.empty()) << c.name << ": a failed load appends nothing";
  }
}

TEST_F(MasterTablesTest, SkillRowsConvertTheirNumbers) {
  // In the second row the id "x" and the attack "2.5.1" cannot be read, while 0.25 can, so one bad
  // cell does not spoil its neighbours.
  WriteResource("Data/SKILL.txt", std::string(fixture::kSkillHeader) + "\n" +
                                      SkillRow(5, 2, 0, 1, 3) + "\n" +
                                      "x\t1\tn\tn1\t2\t2.5.1\t0.25\t0\t0\t0\t0\t1\t9\ti\td\n");
  dDataBeetle db;
  db.SkillDataLoad();
  ASSERT_EQ(db.Skills.size(), 2u);  // no skill row is dropped
  const auto* five = db.GetSkill(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->BTL_TYPE, 2);
  EXPECT_EQ(five->ATK, 1.5f);
  EXPECT_EQ(five->RFTIME, 10.0f);
  EXPECT_EQ(five->RERA2, 3);
  EXPECT_EQ(five->NAME1, "わざ5");
  EXPECT_EQ(db.Skills[1].SKILL_ID, 0);  // unreadable numbers read as 0
  EXPECT_EQ(db.Skills[1].ATK, 0.0f);
  EXPECT_EQ(db.Skills[1].UPATK, 0.25f);
  EXPECT_EQ(db.GetSkill(77), nullptr);
}

// Style must match, the kind must match or be 0 in the skill, and the rarity must lie within RERA1
// to RERA2, both ends included. With rarity 4, the range 4 to 4 fits, 5 to 9 starts too high and 1
// to 3 ends too low.
TEST(SkillFitsTest, StyleKindAndRarityDecide) {
  dDataBeetle::BugInfo bug;
  bug.BTL_TYPE = "2";
  bug.INSEC_TYPE = "3";
  bug.RARE = "4.9";  // cut to 4
  auto skill = [](int btl, int kind, int r1, int r2) {
    dDataBeetle::SkillInfo s;
    s.BTL_TYPE = btl;
    s.INSEC_TYPE = kind;
    s.RERA1 = r1;
    s.RERA2 = r2;
    return s;
  };
  struct Case {
    const char* name;
    dDataBeetle::SkillInfo skill;
    bool fits;
  } cases[] = {
      {"same kind", skill(2, 3, 1, 9), true},    {"any kind", skill(2, 0, 4, 4), true},
      {"other style", skill(1, 3, 1, 9), false}, {"other kind", skill(2, 1, 1, 9), false},
      {"too rare", skill(2, 3, 5, 9), false},    {"too common", skill(2, 3, 1, 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(dDataBeetle::SkillFits(c.skill, bug), c.fits) << c.name;

  bug.BTL_TYPE = "02";  // texts compare exactly with the skill's number written out
  EXPECT_FALSE(dDataBeetle::SkillFits(skill(2, 3, 1, 9), bug));
}

}  // namespace
