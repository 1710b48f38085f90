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
  std::vector<std::string> insects, skills, messages;

  Tables() {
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
    for (const std::string& key : keys) insects.push_back(InsectRow(key, {{"RARE", "2"}}));
    for (int kind = 1; kind <= 3; ++kind) {
      for (int rare = 1; rare <= 9; ++rare) {
        std::string key = "pot" + std::to_string(kind) + std::to_string(rare);
        insects.push_back(
            InsectRow(key, {{"INSEC_TYPE", std::to_string(kind)}, {"RARE", std::to_string(rare)}}));
      }
    }
    std::vector<dDataBeetle::SkillInfo> infos;
    for (int id : skillIds) {
      skills.push_back(SkillRow(id, 1, 0, 1, 9));
      infos.emplace_back().SKILL_ID = id;
    }
    for (const std::string& id : NamedMessageIds(infos)) {
      messages.push_back(id + "\tにほんご " + id + "\tEnglish " + id + "\t");
    }
  }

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
    return -1;
  }
};

class DataCheckTest : public DataTest {
 protected:
  std::vector<std::string> Check(const Tables& tables) {
    std::filesystem::remove_all(root_ / "Data");
    tables.Write(
        [&](const std::string& file, const std::string& text) { WriteResource(file, text); });
    return CheckMasterData(resources_);
  }
};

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
    const char* name;
    std::function<void(Tables&)> fault;
    std::function<std::string(const Tables&)> expected;
  };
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
                ", column 14 (BASE_RECV): 'x' is not a number";
       }},
      {"rarity not whole",
       [](Tables& t) {
         t.insects.push_back(InsectRow("half", {{"RARE", "2.5"}}));
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "half.png") +
                ", column 4 (RARE): rarity '2.5' is not a whole number of stars";
       }},
      {"no fitting skill",
       [](Tables& t) {
         t.insects.push_back(InsectRow("loner", {{"BTL_TYPE", "3"}}));
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "loner.png") +
                ", column 11 (BTL_TYPE): insect loner (BTL_TYPE 3, INSEC_TYPE 1, RARE 3) has no "
                "fitting skill";
       }},
      {"only skills enemies never use",
       [](Tables& t) {
         t.insects.push_back(InsectRow("shy", {{"BTL_TYPE", "2"}}));
         t.skills.push_back(SkillRow(33, 2, 0, 1, 9));
         t.messages.push_back("SKILID33\ta\tb");
         t.messages.push_back("SKDTLL33\ta\tb");
       },
       [&](const Tables& t) {
         return "INSEC_MASTER.txt " + line(t.insects, "shy.png") +
                ", column 11 (BTL_TYPE): insect shy (BTL_TYPE 2, INSEC_TYPE 1, RARE 3) has no "
                "fitting skill other than 33, 34 and 49 for enemies";
       }},
      {"boss missing",
       [](Tables& t) {
         t.insects.erase(t.insects.begin() + Tables::LineOf(t.insects, "/kwg84.png") - 2);
       },
       [](const Tables&) {
         return std::string("INSEC_MASTER.txt, column IMG: no insect kwg84 (boss of stage 5)");
       }},
      {"skill missing",
       [](Tables& t) { t.skills.erase(t.skills.begin() + Tables::LineOf(t.skills, "wz61") - 2); },
       [](const Tables&) {
         return std::string("SKILL.txt, column SKILL_ID: no skill 61 (boss of stage 11)");
       }},
      {"pot draw without row",
       [](Tables& t) {
         t.insects.erase(t.insects.begin() + Tables::LineOf(t.insects, "pot27") - 2);
       },
       [](const Tables&) {
         return std::string(
             "INSEC_MASTER.txt, column RARE: no insect of INSEC_TYPE 2 and RARE 7 for the pots");
       }},
      {"short skill row", [](Tables& t) { t.skills.push_back("7\t1\tx"); },
       [&](const Tables& t) {
         return "SKILL.txt " + line(t.skills, "7\t1\tx") +
                ", column 4 (NAME1): the row has 3 cells";
       }},
      {"message without English",
       [](Tables& t) { t.messages.push_back("STLVL\tレベル\t"); },  // a later row replaces
       [&](const Tables& t) {
         return "MSG_MASTER.txt " + line(t.messages, "STLVL\tレベル") +
                ", column 3 (English): message STLVL has no text";
       }},
      {"message missing",
       [](Tables& t) {
         t.messages.erase(t.messages.begin() + Tables::LineOf(t.messages, "SKDTLL61") - 2);
       },
       [](const Tables&) { return std::string("MSG_MASTER.txt, column ID: no message SKDTLL61"); }},
  };
  for (const Case& c : cases) {
    Tables tables;
    c.fault(tables);
    auto problems = Check(tables);
    std::string expected = c.expected(tables);
    bool found = false;
    for (const auto& problem : problems) found |= problem.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": expected\n  " << expected << "\ngot\n" << Joined(problems);
  }
}

TEST_F(DataCheckTest, MissingTablesAreReported) {
  auto problems = CheckMasterData(resources_);
  std::string all = Joined(problems);
  for (const char* resource : {"Data/INSEC_MASTER", "Data/SKILL", "Data/MSG_MASTER"}) {
    EXPECT_NE(all.find(std::string("missing resource ") + resource), std::string::npos) << all;
  }
}

TEST(DataCheckAssetsTest, ShippedTablesPass) {
  engine::Resources resources;
  resources.addRoot(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets");
  for (const char* table : {"Data/INSEC_MASTER", "Data/SKILL", "Data/MSG_MASTER"}) {
    if (!resources.hasText(table)) GTEST_SKIP() << table << " is not in assets/ yet";
  }
  auto problems = CheckMasterData(resources);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

}  // namespace
