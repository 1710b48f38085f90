/*
 * Gives the data tests an engine context of their own and small master tables to put in it.
 * DataTest creates a temporary resource root and an in-memory store before each test and removes
 * the folder afterwards. The fixture functions build single table rows as text, which a test joins
 * with the matching header and hands to WriteResource. Tests that override SetUp must call this
 * one first.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/platform/prefs_store.h"
#include "game/data/dDataBeetle.h"
#include "tests/support/current_context.h"

// An engine context with the services the data layer uses: an in-memory preferences store, a
// resource root in a fresh temporary folder, a seeded random source and a fixed clock.
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("marrowfen-data-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder with the same name, and its files would be
    // picked up as resources.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    prefs_ = engine::PrefsStore::openInMemory();
    // Must come after the store is opened, since the pointer is null until then.
    current_.wire(*prefs_);
    resources_.addRoot(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Writes a resource file such as "Data/SKILL.txt" under the root.
  void WriteResource(const std::string& file, const std::string& text) {
    std::filesystem::path path = root_ / file;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends and stray bytes as given. The stream is a temporary that closes
    // at the end of this statement, so the text is on disk before the rescan.
    std::ofstream(path, std::ios::binary) << text;
    resources_.rescan();
  }

  // The saved record as raw text, for checking that a call left the store untouched.
  std::string Stored() const { return prefs_->getString("dDataBeetle"); }

  std::filesystem::path root_;
  engine::Log log_;
  engine::Resources resources_;
  std::unique_ptr<engine::PrefsStore> prefs_;
  engine::Random random_{7};
  engine::LocalClock clock_;
  // Takes the four services above, so they must stay declared before it: members are built in
  // order of declaration.
  test_support::CurrentContext current_{log_, resources_, random_, clock_};
  engine::Context& context_ = current_.get();
};

// Small master tables. Insect rows are built from named cells over sensible defaults; the fifth
// column holds the image path.
namespace fixture {

inline const char* kInsectHeader =
    "TYPE_NAME,TYPE_NAME_EN,INSEC_TYPE,RARE,IMG_PATH,TYPE_ID,MS_SKIL,DROP_SKIL,DROP_SKIL_RATE,"
    "GET_BASE_EXP,BTL_TYPE,BASE_STMN,BASE_OFFE,BASE_RECV,ADD_STMN,ADD_OFFE,ADD_RECV,LEVELUP_BASE,"
    "MAX_LEVEL,BUY_COIN,DR_R,DR_O,DR_D";

inline std::string InsectRow(const std::string& img,
                             std::map<std::string, std::string> cells = {}) {
  std::map<std::string, std::string> row = {{"TYPE_NAME", "カブト" + img},
                                            {"TYPE_NAME_EN", "Beetle " + img},
                                            {"INSEC_TYPE", "1"},
                                            {"RARE", "3"},
                                            {"IMG_PATH", "Image/bugs/" + img + ".png"},
                                            {"TYPE_ID", "T_" + img},
                                            {"BTL_TYPE", "1"},
                                            {"BASE_STMN", "100"},
                                            {"BASE_OFFE", "20"},
                                            {"BASE_RECV", "20"},
                                            {"ADD_STMN", "10"},
                                            {"ADD_OFFE", "2"},
                                            {"ADD_RECV", "1"}};
  // Replaces defaults or adds further cells. A name that is not in the header has no effect,
  // because the loop below only asks for header names.
  for (auto& [name, value] : cells) row[name] = value;
  std::string line;
  std::string header = kInsectHeader;
  // Walks the header so that the cells follow its order and not the sorted order of the map. The
  // last name ends at header.size(), which sets start one past it and ends the loop.
  for (size_t start = 0; start <= header.size();) {
    size_t end = std::min(header.find(',', start), header.size());
    std::string name = header.substr(start, end - start);
    if (start > 0) line += ",";
    // Columns without a default or an override are filled with 0.
    line += row.count(name) ? row[name] : "0";
    start = end + 1;
  }
  return line;
}

inline const char* kSkillHeader =
    "SKILL_ID\tBTL_TYPE\tNAME\tNAME1\tINSEC_TYPE\tATK\tUPATK\tUPDMG\tLFTIME\tRFTIME\tCARE\tRERA1\t"
    "RERA2\tIMG\tDTL";

// id, fighting style, insect kind (0 any), rarity range.
inline std::string SkillRow(int id, int btlType, int insecType, int rera1, int rera2) {
  // A std::string and not a literal, so that each + in the chain joins strings. SkillRow(1, 1, 0,
  // 1, 9) starts with 1, 1, waza1, わざ1, 0, 1.5, parted by tabs.
  std::string s = "\t";
  return std::to_string(id) + s + std::to_string(btlType) + s + "waza" + std::to_string(id) + s +
         "わざ" + std::to_string(id) + s + std::to_string(insecType) + s + "1.5" + s + "0" + s +
         "0" + s + "3" + s + "10" + s + "0" + s + std::to_string(rera1) + s +
         std::to_string(rera2) + s + "wz" + std::to_string(id) + s + "detail";
}

}  // namespace fixture
