// The encyclopedia and the skill list through the driver, as a player meets them: every insect of
// the master table ten a page, the found ones in colour and the others as black silhouettes with
// the unknown mark, the counter of found types; every skill six a page with its badge, name and
// parameter line; the pages wrapping both ways through the real buttons; back to the map; the
// saved record untouched. Pictures in both languages go to <build>/test-pictures/zukan_*.png and
// <build>/test-pictures/wazalist_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

const std::string kEntries = "Canvas/pnl/ent";

struct CatalogueGame : BattleGame {
  explicit CatalogueGame(const std::string& language = "English") : BattleGame(3, language) {}

  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  // A player past the tutorial with the starters, whose master tables are cut to `insects` and
  // `skills` rows (0 keeps the whole table).
  Json player(size_t insects = 0, size_t skills = 0) {
    Json record = callStatic("dDataBeetle", "AddStarterTeam");
    record["tutrial"] = 4;
    if (insects) record["Master"].erase(record["Master"].begin() + insects, record["Master"].end());
    if (skills) record["Skills"].erase(record["Skills"].begin() + skills, record["Skills"].end());
    return record;
  }
  void open(const std::string& scene, const Json& record) {
    store(record);
    ok({{"cmd", "load"}, {"scene", scene}});
  }
  void click(const std::string& path) {
    ok({{"cmd", "click"}, {"path", path}});
    step(2);
  }
  std::string text(const std::string& path) { return find(path)["text"]; }
  std::string entry(int k) { return kEntries + std::to_string(k); }
  int page(const std::string& controller) {
    return ok({{"cmd", "get"},
               {"path", "MainControl"},
               {"component", controller},
               {"field", "pgIdx"}})["value"];
  }
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }
};

std::string stars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "★";
  return s;
}

// What entry k of the encyclopedia shows for master row `row`.
void expectInsect(CatalogueGame& g, int k, const Json& row, const std::string& language) {
  SCOPED_TRACE("entry " + std::to_string(k) + " " + row["IMG"].get<std::string>());
  const std::string at = g.entry(k);
  ASSERT_TRUE(g.shown(at));
  const Json face = g.find(at + "/face");
  const bool found = row["FLG"] == true;
  EXPECT_EQ(face["sprite"], "Char/" + row["IMG"].get<std::string>() + (found ? "" : "_sil"))
      << "an insect not found shows its silhouette";
  const std::vector<double> tint =
      found ? std::vector<double>{1, 1, 1, 1} : std::vector<double>{0, 0, 0, 1};
  EXPECT_EQ(face["color"].get<std::vector<double>>(), tint);
  EXPECT_EQ(g.shown(at + "/unknown"), !found);
  EXPECT_EQ(g.text(at + "/name"), row[language == "Japanese" ? "TYPE_NAME" : "TYPE_NAME_EN"])
      << "the name shows, found or not";
  EXPECT_EQ(g.text(at + "/star"), stars(std::stoi(row["RARE"].get<std::string>())));
}

TEST(Catalogue, TheEncyclopediaPagesEveryInsectAndTellsTheFoundFromTheRest) {
  CatalogueGame g;
  // 87 insect types: pages 0 to 8, the last holding rows 80 to 86.
  Json record = g.player(87);
  record["Master"][81]["FLG"] = true;
  int found = 0;
  for (const Json& row : record["Master"]) found += row["FLG"] == true ? 1 : 0;
  ASSERT_GE(found, 4) << "the starters and row 81";
  g.open("zukan", record);
  const Json before = g.stored();

  EXPECT_EQ(g.text("Canvas/sumplate/csum"), std::to_string(found) + "/87");
  EXPECT_EQ(g.text("Canvas/pgplate/pgtxt"), "1 / 9");
  for (int k = 1; k <= 10; ++k) expectInsect(g, k, record["Master"][k - 1], "English");
  EXPECT_EQ(g.clips().back(), "Audio/puni") << "a page opens with the click";

  // Back from the first page is the last: rows 80 to 86 and three empty places.
  g.click("Canvas/bakbtn");
  EXPECT_EQ(g.page("chMain"), 8);
  EXPECT_EQ(g.text("Canvas/pgplate/pgtxt"), "9 / 9");
  for (int k = 1; k <= 7; ++k) expectInsect(g, k, record["Master"][79 + k], "English");
  for (int k = 8; k <= 10; ++k) EXPECT_FALSE(g.shown(g.entry(k))) << k;
  EXPECT_EQ(g.clips().back(), "Audio/puni");

  // On from the last page is the first again, then the second.
  g.click("Canvas/nxtbtn");
  EXPECT_EQ(g.page("chMain"), 0);
  expectInsect(g, 1, record["Master"][0], "English");
  g.click("Canvas/nxtbtn");
  EXPECT_EQ(g.page("chMain"), 1);
  for (int k = 1; k <= 10; ++k) expectInsect(g, k, record["Master"][9 + k], "English");

  EXPECT_TRUE(g.stored() == before) << "the encyclopedia writes nothing";
  g.click("Canvas/backbtn");
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.problems(), "");
}

TEST(Catalogue, AnInsectTurnsFromSilhouetteToColourOnceOneHasBeenMade) {
  struct Case {
    const char* what;
    bool made;
  };
  for (const Case c : {Case{"not made yet", false}, Case{"made", true}}) {
    SCOPED_TRACE(c.what);
    CatalogueGame g;
    Json record = g.player();
    // The first row of rarity 3 that is not a starter.
    int at = -1;
    for (size_t i = 0; i < record["Master"].size() && at < 0; ++i)
      if (record["Master"][i]["RARE"] == "3" && record["Master"][i]["FLG"] == false)
        at = static_cast<int>(i);
    ASSERT_GE(at, 0);
    record["Master"][at]["FLG"] = c.made;
    g.open("zukan", record);
    g.ok({{"cmd", "set"},
          {"path", "MainControl"},
          {"component", "chMain"},
          {"field", "pgIdx"},
          {"value", at / 10}});
    g.ok({{"cmd", "call"}, {"path", "MainControl"}, {"component", "chMain"}, {"method", "Set"}});
    const int k = at % 10 + 1;
    expectInsect(g, k, record["Master"][at], "English");
    EXPECT_EQ(g.text(g.entry(k) + "/star"), "★★★");
    EXPECT_EQ(g.problems(), "");
  }
}

TEST(Catalogue, TheSkillListPagesEverySkillWithItsBadgeNameAndParameters) {
  CatalogueGame g;
  // 25 skills: pages 0 to 4, the last holding row 24 alone; its parameters all 0.
  Json record = g.player(0, 25);
  for (const char* p : {"ATK", "UPATK", "UPDMG", "LFTIME", "RFTIME"}) record["Skills"][24][p] = 0;
  g.open("wazalist", record);
  const Json before = g.stored();
  auto expectSkill = [&](int k, const Json& skill) {
    SCOPED_TRACE("entry " + std::to_string(k) + " skill " + skill["SKILL_ID"].dump());
    const std::string at = g.entry(k);
    ASSERT_TRUE(g.shown(at));
    EXPECT_EQ(g.find(at + "/waza")["sprite"], "Sprites/waza/" + skill["IMG"].get<std::string>());
    const std::string id = std::to_string(skill["SKILL_ID"].get<int>());
    EXPECT_EQ(g.text(at + "/name"),
              g.callStatic("Base", "Msg", Json::array({"SKILID" + id, skill["NAME"]})));
  };
  EXPECT_EQ(g.text("Canvas/pgplate/pgtxt"), "1 / 5");
  for (int k = 1; k <= 6; ++k) expectSkill(k, record["Skills"][k - 1]);
  // Skill 0 strikes with 1.2 and waits 6 seconds; skill 1 strikes with 1.5 and waits 8.
  EXPECT_EQ(g.text(g.entry(1) + "/dtl"), "Power:1.2 Wait:6 ");
  EXPECT_EQ(g.text(g.entry(2) + "/dtl"), "Power:1.5 Wait:8 ");

  g.click("Canvas/bakbtn");
  EXPECT_EQ(g.page("wzMain"), 4);
  expectSkill(1, record["Skills"][24]);
  EXPECT_EQ(g.text(g.entry(1) + "/dtl"), "") << "no parameter is written when all are 0";
  for (int k = 2; k <= 6; ++k) EXPECT_FALSE(g.shown(g.entry(k))) << k;
  g.click("Canvas/nxtbtn");
  EXPECT_EQ(g.page("wzMain"), 0);
  g.click("Canvas/nxtbtn");
  EXPECT_EQ(g.page("wzMain"), 1);
  for (int k = 1; k <= 6; ++k) expectSkill(k, record["Skills"][5 + k]);

  EXPECT_TRUE(g.stored() == before) << "the skill list writes nothing";
  g.click("Canvas/backbtn");
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.problems(), "");
}

TEST(Catalogue, PicturesInBothLanguages) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    const std::string tag = std::string(language) == "English" ? "en" : "ja";
    CatalogueGame g(language);
    Json record = g.player();
    for (int i : {4, 7, 12, 15}) record["Master"][i]["FLG"] = true;
    g.open("zukan", record);
    g.advance(0.5);
    expectInsect(g, 5, record["Master"][4], language);
    expectInsect(g, 6, record["Master"][5], language);
    EXPECT_EQ(g.text("Canvas/ttlplate/_C262292"),
              tag == "en" ? "Insect Encyclopedia" : "むしずかん");
    g.screenshot(picturePath("zukan_" + tag + ".png"));
    g.click("Canvas/bakbtn");
    g.screenshot(picturePath("zukan_" + tag + "_last.png"));

    g.ok({{"cmd", "load"}, {"scene", "wazalist"}});
    g.advance(0.5);
    const Json skill = record["Skills"][0];
    EXPECT_EQ(
        g.text(g.entry(1) + "/name"),
        tag == "en" ? g.callStatic("Base", "Msg", Json::array({"SKILID0", ""})) : skill["NAME1"]);
    EXPECT_EQ(g.text(g.entry(1) + "/dtl"),
              tag == "en" ? "Power:1.2 Wait:6 " : "攻撃:1.2 待ち時間:6 ");
    g.screenshot(picturePath("wazalist_" + tag + ".png"));
    EXPECT_EQ(g.problems(), "");
  }
}

}  // namespace
}  // namespace engine::testing
