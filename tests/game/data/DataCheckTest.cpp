/*
 * Tests CheckMasterData by feeding it a complete set of master tables with one fault at a time.
 * Tables builds rows that pass, a case edits them, and DataCheckTest writes them to the temporary
 * resource root and collects the reported problems. The expected text is worked out from the
 * edited rows, so line numbers follow the fault. A last test runs the same check on the tables in
 * assets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/data/DataCheck.h"
#include "game/data/StageData.h"
#include "tests/game/data/DataTestSupport.h"

using fixture::InsectRow;
using fixture::SkillRow;

namespace {

// Tables that meet every requirement: each named key is a style-1 insect of kind 1 and rarity
// 2, every kind and rarity a pot can draw has a row, every named skill fits every insect, and
// every named message has both texts. Faults are made by editing the row lists.
struct Tables {
  // Data rows without their header, which Write puts in front. Index i therefore stands on line i
  // + 2 of the written file.
  std::vector<std::string> insects, skills, messages;

  Tables() {
    // Sets, because the stage lists may name the same insect or skill more than once and each
    // should get a single row.
    std::set<std::string> keys;
    std::set<int> skillIds;
    auto add = [&](const StageData::WaveEntry& entry) {
      keys.insert(entry.key);
      skillIds.insert(entry.skill);
    };
    for (const auto& entry : StageData::kBosses) add(entry);
    for (const auto& entry : StageData::kFinalWave) add(entry);
    for (const auto& entry : StageData::kFinalLastWave) add(entry);
    for (const auto& entry : StageData::kFinalBosses) add(entry);
    for (const auto& starter : StageData::kStarters) add({starter.key, starter.skill});
    // InsectRow defaults to kind 1, style 1 and rarity 3, so only the rarity has to be overridden
    // here.
    for (const std::string& key : keys) insects.push_back(InsectRow(key, {{"RARE", "2"}}));
    for (int kind = 1; kind <= 3; ++kind) {
      for (int rare = 1; rare <= 9; ++rare) {
        // Keys run from pot11 to pot39, kind first and then rarity, so a case can pick out one
        // combination by name: pot27 is kind 2 with rarity 7.
        std::string key = "pot" + std::to_string(kind) + std::to_string(rare);
        insects.push_back(
            InsectRow(key, {{"INSEC_TYPE", std::to_string(kind)}, {"RARE", std::to_string(rare)}}));
      }
    }
    std::vector<dDataBeetle::SkillInfo> infos;
    for (int id : skillIds) {
      // Kind 0 stands for any kind and the range 1 to 9 covers the rarities used above, so these
      // style-1 skills fit each of the insects.
      skills.push_back(SkillRow(id, 1, 0, 1, 9));
      // Only the number is filled in; the other fields of the record keep their defaults when the
      // message ids are asked for.
      infos.emplace_back().SKILL_ID = id;
    }
    for (const std::string& id : NamedMessageIds(infos)) {
      // The id is repeated inside both texts and the Default cell is left empty. The Japanese text
      // starts differently from the one used in the STLVL cases, which lets them search for their
      // own row.
      messages.push_back(id + "\tにほんご " + id + "\tEnglish " + id + "\t");
    }
  }

  // Takes the writer as a parameter because Tables is not a fixture and can't reach WriteResource
  // itself.
  void Write(const std::function<void(const std::string&, const std::string&)>& write) const {
    auto join = [](const std::string& header, const std::vector<std::string>& rows) {
      std::string text = header + "\n";
      for (const auto& row : rows) text += row + "\n";
      return text;
    };
    write("Data/INSEC_MASTER.txt", join(fixture::kInsectHeader, insects));
    write("Data/SKILL.txt", join(fixture::kSkillHeader, skills));
    write("Data/MSG_MASTER.txt", join("ID\tJapanese\tEnglish\tDefault", messages));
  }

  // Line in its file of the first row containing `text`.
  static int LineOf(const std::vector<std::string>& rows, const std::string& text) {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].find(text) != std::string::npos) return static_cast<int>(i) + 2;
    }
    // Callers that erase a row subtract 2 from the result to get the index back, so the text they
    // look for must be present.
    return -1;
  }
};

class DataCheckTest : public DataTest {
 protected:
  std::vector<std::string> Check(const Tables& tables) {
    // Clears the files of the previous case, so a single test can check many table sets in turn.
    // WriteResource makes the folder again and rescans after each file.
    std::filesystem::remove_all(root_ / "Data");
    tables.Write(
        [&](const std::string& file, const std::string& text) { WriteResource(file, text); });
    return CheckMasterData(resources_);
  }
};

// Puts one problem on each line for failure messages, and gives the missing-table test a single
// text to search.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += "  " + p + "\n";
  return text;
}

TEST_F(DataCheckTest, CompleteTablesPass) {
  auto problems = Check(Tables());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(DataCheckTest, EachFaultIsReportedWithItsPlace) {
  struct Case {
    // The fault is applied first and expected is then given the edited tables, since adding or
    // erasing rows decides which line the message must name.
    const char* name;
    std::function<void(Tables&)> fault;
    std::function<std::string(const Tables&)> expected;
  };
  // Builds the "line n" part of a message from the first row that contains the text.
  auto line = [](const std::vector<std::string>& rows, const std::string& text) {
    return "line " + std::to_string(Tables::LineOf(rows, text));
  };
  Case cases[] = {
      {"recovery not a number",
       [](Tables& t) {
         t.insects.push_back(InsectRow("odd", {{"BASE_RECV", "x"}}));
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "odd.png") +
                ", field 14 (BASE_RECV): 'x' is not a number";
       }},
      {"rarity not whole",
       [](Tables& t) {
         t.insects.push_back(InsectRow("half", {{"RARE", "2.5"}}));
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "half.png") +
                ", field 4 (RARE): rarity '2.5' is not a whole number of stars";
       }},
      {"no fitting skill",
       [](Tables& t) {
         // The complete tables hold style-1 skills only, so an insect of style 3 has nothing to
         // draw from. Its kind 1 and rarity 3 in the message are the InsectRow defaults.
         t.insects.push_back(InsectRow("loner", {{"BTL_TYPE", "3"}}));
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "loner.png") +
                ", field 11 (BTL_TYPE): insect loner (BTL_TYPE 3, INSEC_TYPE 1, RARE 3) has no "
                "fitting skill";
       }},
      {"only skills enemies never use",
       [](Tables& t) {
         t.insects.push_back(InsectRow("shy", {{"BTL_TYPE", "2"}}));
         // Skill 33 becomes the one skill of style 2. It fits the insect by kind and rarity, yet
         // it does not count because it is among the numbers kept for enemies. The two message
         // rows carry its texts.
         t.skills.push_back(SkillRow(33, 2, 0, 1, 9));
         t.messages.push_back("SKILID33\ta\tb");
         t.messages.push_back("SKDTLL33\ta\tb");
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "shy.png") +
                ", field 11 (BTL_TYPE): insect shy (BTL_TYPE 2, INSEC_TYPE 1, RARE 3) has no "
                "fitting skill other than 33, 34 and 49 for enemies";
       }},
      {"boss missing",
       [](Tables& t) {
         // The slash and the extension make the search match the whole image name rather than part
         // of a longer one. Subtracting 2 turns the line back into an index.
         t.insects.erase(t.insects.begin() + Tables::LineOf(t.insects, "/kwg84.png") - 2);
       },
       [](const Tables&) {
         return std::string("INSEC_MASTER.txt, column IMG: no insect kwg84 (boss of stage 5)");
       }},
      {"skill missing",
       [](Tables& t) { t.skills.erase(t.skills.begin() + Tables::LineOf(t.skills, "wz61") - 2); },
       [](const Tables&) {
         // The row was found through its image cell, which SkillRow fills with "wz" and the
         // number. With the row gone the message can name no line, only the column.
         return std::string("SKILL.txt, column SKILL_ID: no skill 61 (boss of stage 11)");
       }},
      {"pot draw without row",
       [](Tables& t) {
         // This is the only row of kind 2 and rarity 7, as the insects named by the stages are all
         // of kind 1.
         t.insects.erase(t.insects.begin() + Tables::LineOf(t.insects, "pot27") - 2);
       },
       [](const Tables&) {
         return std::string(
             "INSEC_MASTER.txt, column RARE: no insect of INSEC_TYPE 2 and RARE 7 for the pots");
       }},
      {"short skill row", [](Tables& t) { t.skills.push_back("7\t1\tx"); },
       [&](const Tables& t) {
         // The row ends after three cells, so the problem is placed at field 4, the first one
         // absent.
         return "SKILL.txt " + line(t.skills, "7\t1\tx") + ", field 4 (NAME1): the row has 3 cells";
       }},
      {"message without English",
       [](Tables& t) { t.messages.push_back("STLVL\tレベル\t"); },  // a later row replaces
       [&](const Tables& t) {
         // Searching with the Japanese text finds the added row and not one built by the
         // constructor for the same id.
         return "MSG_MASTER.txt " + line(t.messages, "STLVL\tレベル") +
                ", field 3 (English): message STLVL has no text";
       }},
      {"message missing",
       [](Tables& t) {
         t.messages.erase(t.messages.begin() + Tables::LineOf(t.messages, "SKDTLL61") - 2);
       },
       [](const Tables&) { return std::string("MSG_MASTER.txt, column ID: no message SKDTLL61"); }},
  };
  for (const Case& c : cases) {
    // Fresh tables for each case, so faults don't pile up.
    Tables tables;
    c.fault(tables);
    auto problems = Check(tables);
    std::string expected = c.expected(tables);
    bool found = false;
    // One matching problem is enough, and a part of its text will do. A fault may cause other
    // reports as well, and these are only printed when the expected one is absent.
    for (const auto& problem : problems) found |= problem.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": expected\n  " << expected << "\ngot\n" << Joined(problems);
  }
}

// The `index`-th (0-based) cell of a tab-separated row replaced by `value`.
std::string WithCell(const std::string& row, size_t index, const std::string& value) {
  // Steps over index tabs to reach the cell. With the row "a\tb\tc", index 1 and value "X", start
  // becomes 2 and end 3, which gives "a\tX\tc". The index must be below the number of cells: a
  // search that finds no tab would wrap start back to 0.
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) start = row.find('\t', start) + 1;
  // The last cell has no tab after it, so the npos from find is cut down to the row's length.
  size_t end = std::min(row.find('\t', start), row.size());
  return row.substr(0, start) + value + row.substr(end);
}

// Each cell is judged by how the game reads it: a stat the rules read as a whole number, a skill
// number, a decimal, and any text, which must be UTF-8. Each row is added to complete tables and
// its problem expected at the row's line and field.
TEST_F(DataCheckTest, CellsAreJudgedByHowTheGameReadsThem) {
  // The values index the files array below, so both must keep the same order.
  enum Table { kInsects, kSkills, kMessages };
  struct Case {
    const char* name;
    Table table;
    std::string row;
    // Fields and bytes count from 1, while WithCell counts cells from 0: cell 12 is field 13. In
    // the overlong slash case three characters of 3 bytes come first, so the bad byte is number
    // 10. A recovery of 145 is kept as 145 / 10 = 14.5, which is why it is refused although the
    // cell itself is whole.
    std::string expected;  // after "<file> line <n>, "
  } cases[] = {
      {"life with a fraction", kInsects, InsectRow("a1", {{"BASE_STMN", "1.5"}}),
       "field 12 (BASE_STMN): '1.5' is not a whole number (the stat rules read it as 0)"},
      {"attack past 32 bits", kInsects, InsectRow("a2", {{"BASE_OFFE", "3000000000"}}),
       "field 13 (BASE_OFFE): '3000000000' does not fit a 32-bit whole number"},
      {"gain with an exponent", kInsects, InsectRow("a3", {{"ADD_STMN", "7e3"}}),
       "field 15 (ADD_STMN): '7e3' is not a whole number"},
      {"gain of 26 digits", kInsects, InsectRow("a4", {{"ADD_OFFE", "12345678901234567890123456"}}),
       "field 16 (ADD_OFFE): '12345678901234567890123456' does not fit a 32-bit whole number"},
      {"recovery gain with a fraction", kInsects, InsectRow("a5", {{"ADD_RECV", "1.5"}}),
       "field 17 (ADD_RECV): '1.5' is not a whole number"},
      {"recovery gain kept as a fraction", kInsects, InsectRow("a6", {{"ADD_RECV", "2.50"}}),
       "field 17 (ADD_RECV): '2.50' is kept as '2.5', which is not a whole number"},
      {"recovery not a multiple of 10", kInsects, InsectRow("a7", {{"BASE_RECV", "145"}}),
       "field 14 (BASE_RECV): recovery '145' is kept divided by 10 as '14.5', which is not a "
       "whole number: give a multiple of 10"},
      {"rarity past 32 bits", kInsects, InsectRow("a8", {{"RARE", "3000000000"}}),
       "field 4 (RARE): rarity '3000000000' is not a whole number of stars"},
      {"name with a stray byte", kInsects, InsectRow("a9", {{"TYPE_NAME_EN", "Beetle \xFF"}}),
       "field 2 (TYPE_NAME_EN), byte 8 of the cell: 0xFF is not valid UTF-8"},
      {"skill rarity past 32 bits", kSkills, WithCell(SkillRow(90, 1, 0, 1, 9), 12, "3000000000"),
       "field 13 (RERA2): '3000000000' does not fit a 32-bit whole number (the game reads it as "
       "0)"},
      {"skill style with a fraction", kSkills, WithCell(SkillRow(91, 1, 0, 1, 9), 1, "1.5"),
       "field 2 (BTL_TYPE): '1.5' is not a whole number"},
      {"skill id with an exponent", kSkills, WithCell(SkillRow(92, 1, 0, 1, 9), 0, "7e3"),
       "field 1 (SKILL_ID): '7e3' is not a whole number"},
      {"skill strength past a decimal", kSkills, WithCell(SkillRow(93, 1, 0, 1, 9), 5, "1e39"),
       "field 6 (ATK): '1e39' does not fit a decimal number"},
      {"skill time in words", kSkills, WithCell(SkillRow(94, 1, 0, 1, 9), 8, "long"),
       "field 9 (LFTIME): 'long' is not a decimal number"},
      {"skill name cut inside a character", kSkills,
       WithCell(SkillRow(95, 1, 0, 1, 9), 3, "わ\xE3\x82"),
       "field 4 (NAME1), byte 4 of the cell: 0xE3 is not valid UTF-8"},
      {"message with an overlong slash", kMessages, "STLVL\tレベル\xC0\xAF\tLevel",
       "field 2 (Japanese), byte 10 of the cell: 0xC0 is not valid UTF-8"},
  };
  const char* files[] = {"INSEC_MASTER.txt", "SKILL.txt", "MSG_MASTER.txt"};
  for (const Case& c : cases) {
    Tables tables;
    // A reference, so the row is added to the tables that Check will write and not to a copy.
    std::vector<std::string>& rows = c.table == kInsects  ? tables.insects
                                     : c.table == kSkills ? tables.skills
                                                          : tables.messages;
    rows.push_back(c.row);
    std::string expected = std::string(files[c.table]) + " line " +
                           std::to_string(rows.size() + 1) + ", " + c.expected;
    auto problems = Check(tables);
    bool found = false;
    for (const auto& problem : problems) found |= problem.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": expected\n  " << expected << "\ngot\n" << Joined(problems);
  }
}

TEST_F(DataCheckTest, MissingTablesAreReported) {
  // Calls the check directly because SetUp leaves the resource root empty. A missing table must be
  // reported as a problem, and one missing table must not hide the other two.
  auto problems = CheckMasterData(resources_);
  std::string all = Joined(problems);
  for (const char* resource : {"Data/INSEC_MASTER", "Data/SKILL", "Data/MSG_MASTER"}) {
    EXPECT_NE(all.find(std::string("missing resource ") + resource), std::string::npos) << all;
  }
}

// Uses no fixture, as it reads the assets folder of the source tree instead of a temporary root.
TEST(DataCheckAssetsTest, ShippedTablesPass) {
  engine::Resources resources;
  resources.addRoot(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets");
  for (const char* table : {"Data/INSEC_MASTER", "Data/SKILL", "Data/MSG_MASTER"})
    ASSERT_TRUE(resources.hasText(table)) << table << " is not in assets/";
  // The assertions above stop the test when a table is absent, so a failure here is about the
  // contents.
  auto problems = CheckMasterData(resources);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

}  // namespace
