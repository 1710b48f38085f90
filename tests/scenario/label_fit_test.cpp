// Labels that show names from the message table are wide enough for each name's longest word,
// so the names wrap between words rather than inside one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

// The words of the English texts of the messages whose id starts with `prefix`.
std::vector<std::string> englishWords(const std::string& prefix) {
  std::ifstream in(kAssets / "Data" / "MSG_MASTER.txt");
  std::vector<std::string> words;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::vector<std::string> columns;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
    if (columns.size() < 3) continue;
    std::stringstream text(columns[2]);
    for (std::string word; text >> word;) words.push_back(word);
  }
  return words;
}

TEST(LabelFit, EveryWordOfASkillNameFitsALineOfTheBattleSkillLabel) {
  std::vector<std::string> words = englishWords("SKILID");
  ASSERT_GT(words.size(), 20u);
  ShippedGame game;
  ASSERT_TRUE(game.driver);
  ASSERT_EQ(game(R"({"cmd":"load","scene":"Stage1"})")["ok"], true);
  game(R"({"cmd":"step","frames":2})");
  for (const char* label : {"Canvas/pnl1/waza1/wazan", "Canvas/pnl3/waza2/wazan"}) {
    SCOPED_TRACE(label);
    Json found = game(Json{{"cmd", "find"}, {"path", label}}.dump());
    ASSERT_EQ(found["found"], true);
    float width = found["size"][0].get<float>();
    Json size =
        game(Json{{"cmd", "get"}, {"path", label}, {"component", "Text"}, {"field", "fontSize"}}
                 .dump())["value"];
    ASSERT_TRUE(size.is_number());
    for (const std::string& word : words) {
      TextDraw t;
      t.rect = {0, 0, 4000, 200};
      t.text = word;
      t.size = size.get<float>();
      t.wrap = false;
      EXPECT_LE(game.host->renderer().measureText(t).x, width) << word;
    }
  }
}

}  // namespace
}  // namespace engine::testing
