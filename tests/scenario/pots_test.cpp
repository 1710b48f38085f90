// The pot feeding scene through the driver, as a player meets it after tapping an empty pot on
// the grounds: nuts dragged from the shelf into the four slots through the real input routing, a
// slot refilled with another kind, the feed refused while a slot is empty, the tiers, the pot's
// level-up bought or refused, the tutorial's first feed, and a draw the master table cannot
// answer; the stored record read back after each step. Pictures go to
// <build>/test-pictures/pots_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/pots/tbMain.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

std::string shelfNut(int kind) { return "DragArea/kinomiw" + std::to_string(kind) + "/kinom"; }
std::string shelfCount(int kind) { return "DragArea/kinomiw" + std::to_string(kind) + "/val"; }
std::string slot(int i) { return "DropArea/kinomiw" + std::to_string(i); }

Json pot(int st, int lvl) {
  return {{"st", st}, {"lvl", lvl}, {"BTLCOUNT", 0}, {"TYPE_ID", ""}, {"INSECT_LVL", 0}};
}

struct PotsGame : BattleGame {
  explicit PotsGame(const std::string& language = "English", uint64_t seed = 3)
      : BattleGame(seed, language) {
    tbMain::ResetStatics();
  }
  ~PotsGame() { tbMain::ResetStatics(); }

  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }

  // A player past the tutorial with the starters, `coin` coins, the nuts `kinds` and pot 0 empty
  // at level `potLvl` (the other three locked).
  Json record(const std::vector<int>& kinds, int potLvl = 1, int coin = 0) {
    Json r = callStatic("dDataBeetle", "AddStarterTeam");
    r["tutrial"] = 3;
    r["coin"] = coin;
    r["Kinomis"] = kinds;
    r["TsuboList"] = Json::array({pot(1, potLvl), pot(0, 1), pot(0, 1), pot(0, 1)});
    return r;
  }
  // Opens the feeding scene for pot `index` from the map, the way the grounds hand it over, with
  // `r` stored (after the map's own start-up, which may hand out the day's nut); answers the
  // stored record.
  Json open(const Json& r, int index = 0) {
    ok({{"cmd", "load"}, {"scene", "map"}});
    store(r);
    setStatic("tbMain", "cntHitsuyou", 1);
    setStatic("tbMain", "TsuboIndex", index);
    ok({{"cmd", "load"}, {"scene", "Tsubo"}});
    clips();
    return stored();
  }
  void click(const std::string& path) {
    ok({{"cmd", "click"}, {"path", path}});
    step(2);
  }
  // A nut of `kind` dragged onto slot `i`; answers where it was dropped.
  std::string drop(int kind, int i) {
    Json answer = ok({{"cmd", "drag"}, {"from", shelfNut(kind)}, {"to", slot(i)}});
    step(1);
    const std::string target = answer.value("drop", "");
    return target.starts_with("Canvas/") ? target.substr(7) : target;
  }
  // Clicks a button whose click reloads the scene, and waits for the reload.
  void clickAndReload(const std::string& path) {
    click(path);
    advance(0.5);
    step(3);
  }
  std::string text(const std::string& path) { return find(path)["text"]; }
  Json tb(const std::string& field) {
    return ok(
        {{"cmd", "get"}, {"path", "Main"}, {"component", "tbMain"}, {"field", field}})["value"];
  }
  int count(int kind) { return std::stoi(text(shelfCount(kind))); }
};

const Json* masterRow(const Json& record, const std::string& typeId) {
  for (const Json& row : record["Master"])
    if (row["TYPE_ID"] == typeId) return &row;
  return nullptr;
}

TEST(Pots, NutsDraggedIntoTheSlotsFeedThePotAndTheGameGoesBack) {
  PotsGame g;
  const Json before = g.open(g.record({1, 1, 1, 1, 1, 1, 3, 8, 8}));
  EXPECT_EQ(g.scene(), "Tsubo");
  EXPECT_EQ(g.text("kosutxt"), "Nuts per slot:1");
  EXPECT_TRUE(g.shown("DropArea/EsaButton"));
  EXPECT_FALSE(g.shown("DropArea/LvUpbtn"));
  struct Shelf {
    int kind, left;
  };
  for (const Shelf s : {Shelf{1, 6}, Shelf{2, 0}, Shelf{3, 1}, Shelf{8, 2}})
    EXPECT_EQ(g.count(s.kind), s.left) << "kind " << s.kind;

  // Three slots filled: the feed is refused with the refusal sound and nothing is stored.
  EXPECT_EQ(g.drop(1, 1), slot(1));
  EXPECT_EQ(g.drop(1, 2), slot(2));
  EXPECT_EQ(g.drop(8, 3), slot(3));
  EXPECT_EQ(g.count(1), 4);
  EXPECT_EQ(g.count(8), 1);
  EXPECT_EQ(g.find(slot(3) + "/kinom")["sprite"], "Sprites/kinomi8");
  g.clips();
  g.click("DropArea/EsaButton");
  EXPECT_EQ(g.clips().back(), "Audio/bu");
  EXPECT_TRUE(g.stored() == before);

  // Slot 3 takes kind 3 instead: the kind 8 goes back to the shelf first.
  EXPECT_EQ(g.drop(3, 3), slot(3));
  EXPECT_EQ(g.count(8), 2);
  EXPECT_EQ(g.count(3), 0);
  EXPECT_EQ(g.find(slot(3) + "/kinom")["sprite"], "Sprites/kinomi3");
  // A kind with none left leaves the slot empty, its nut back on the shelf.
  EXPECT_EQ(g.drop(2, 4), slot(4));
  EXPECT_EQ(g.tb("setPnlTbl"), (Json{{"1", 1}, {"2", 1}, {"3", 3}}));
  EXPECT_EQ(g.drop(1, 4), slot(4));
  EXPECT_EQ(g.tb("kinoTbl"), (Json{{"1", 3}, {"3", 0}, {"8", 2}}));
  EXPECT_TRUE(g.stored() == before) << "placing nuts stores nothing";

  g.click("DropArea/EsaButton");
  const Json after = g.stored();
  const Json& fed = after["TsuboList"][0];
  EXPECT_EQ(fed["st"], 2);
  EXPECT_EQ(fed["BTLCOUNT"], 3);
  EXPECT_GE(fed["INSECT_LVL"], 3);
  EXPECT_LE(fed["INSECT_LVL"], 6);
  const Json* row = masterRow(after, fed["TYPE_ID"]);
  ASSERT_NE(row, nullptr) << fed.dump();
  const int rare = std::stoi((*row)["RARE"].get<std::string>());
  EXPECT_GE(rare, 1);
  EXPECT_LE(rare, 3) << "nuts 1 and 3 bring no rarer insects";
  EXPECT_EQ(after["Kinomis"].get<std::vector<int>>(), (std::vector<int>{1, 1, 1, 8, 8}));
  EXPECT_TRUE(after["TsuboList"][1] == before["TsuboList"][1]);
  EXPECT_EQ(after["coin"], before["coin"]);
  std::vector<std::string> clips = g.clips();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/button"), clips.end());
  // A second tap while the scene is leaving finds the pot growing: no second draw, no more nuts.
  ASSERT_EQ(g.scene(), "Tsubo");
  g.click("DropArea/EsaButton");
  EXPECT_TRUE(g.stored() == after);
  EXPECT_EQ(g.clips().back(), "Audio/bu");
  g.advance(1.5);
  EXPECT_EQ(g.scene(), "map") << "back where the player came from";
}

TEST(Pots, ALevelOnePotAtTierFiveOffersTheLevelUpForCoins) {
  struct Case {
    int coin;
    bool paid;
  };
  for (const Case c : {Case{4999, false}, Case{5000, true}}) {
    SCOPED_TRACE(c.coin);
    PotsGame g;
    std::vector<int> nuts(22, 2);
    nuts.push_back(5);
    const Json before = g.open(g.record(nuts, 1, c.coin));
    g.clickAndReload("tsuNextBtn");
    EXPECT_EQ(g.getStatic("tbMain", "cntHitsuyou"), 5);
    EXPECT_EQ(g.text("kosutxt"), "Nuts per slot:5");
    EXPECT_EQ(g.find("tierBadge")["sprite"], "Sprites/tsubo_tier5");
    EXPECT_FALSE(g.shown("DropArea/EsaButton"));
    ASSERT_TRUE(g.shown("DropArea/LvUpbtn"));
    EXPECT_EQ(g.text("DropArea/LvUpbtn/contxt"), c.coin == 5000 ? "5,000" : "4,999");
    EXPECT_EQ(g.text("LvUpVal"), "5,000\r\ncoins to level up the pot");
    g.clips();
    if (!c.paid) {
      g.click("DropArea/LvUpbtn");
      EXPECT_EQ(g.clips().back(), "Audio/bu");
      EXPECT_TRUE(g.stored() == before) << "a refused level-up changes nothing";
      EXPECT_TRUE(g.shown("DropArea/LvUpbtn"));
      continue;
    }
    g.clickAndReload("DropArea/LvUpbtn");
    Json after = g.stored();
    EXPECT_EQ(after["coin"], 0);
    EXPECT_EQ(after["TsuboList"][0]["lvl"], 2);
    EXPECT_EQ(g.text("kosutxt"), "Nuts per slot:5") << "the same tier, now open";
    EXPECT_TRUE(g.shown("DropArea/EsaButton"));
    EXPECT_FALSE(g.shown("DropArea/LvUpbtn"));
    EXPECT_EQ(g.text("tsulvl"), "Lv.2");

    // Four slots of five take twenty of the 22; a fifth slot's worth is not there.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(g.drop(2, i), slot(i));
    EXPECT_EQ(g.count(2), 2);
    EXPECT_EQ(g.drop(5, 1), slot(1));
    EXPECT_EQ(g.count(2), 7) << "slot 1's five came back";
    EXPECT_EQ(g.count(5), 1) << "one nut of kind 5 does not fill a slot of five";
    EXPECT_EQ(g.drop(2, 1), slot(1));
    g.click("DropArea/EsaButton");
    after = g.stored();
    EXPECT_EQ(after["Kinomis"].get<std::vector<int>>(), (std::vector<int>{2, 2, 5}));
    EXPECT_EQ(after["TsuboList"][0]["st"], 2);
    EXPECT_GE(after["TsuboList"][0]["INSECT_LVL"], 11);
    EXPECT_LE(after["TsuboList"][0]["INSECT_LVL"], 13);
    const Json* row = masterRow(after, after["TsuboList"][0]["TYPE_ID"]);
    ASSERT_NE(row, nullptr);
  }
}

TEST(Pots, TheTierButtonWalksTheTiersThePotAllows) {
  struct Case {
    int potLvl;
    std::vector<int> tiers;  // after each press, from tier 1
    int blockedAt;           // the tier that offers the level-up, 0 for none
    const char* price;
  };
  const Case cases[] = {
      {1, {5, 1}, 5, "5,000"}, {3, {5, 10, 30, 1}, 30, "45,000"}, {4, {5, 10, 30, 1}, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pot level " + std::to_string(c.potLvl));
    PotsGame g;
    g.open(g.record({1}, c.potLvl));
    for (int tier : c.tiers) {
      g.clickAndReload("tsuNextBtn");
      ASSERT_EQ(g.scene(), "Tsubo");
      EXPECT_EQ(g.getStatic("tbMain", "cntHitsuyou"), tier);
      EXPECT_EQ(g.shown("DropArea/LvUpbtn"), tier == c.blockedAt) << "tier " << tier;
      EXPECT_EQ(g.shown("DropArea/EsaButton"), tier != c.blockedAt) << "tier " << tier;
      if (tier == c.blockedAt) {
        EXPECT_EQ(g.text("LvUpVal").substr(0, std::string(c.price).size()), c.price);
      }
    }
  }
}

TEST(Pots, TheTutorialsFirstFeedIsAtTheFirstTier) {
  PotsGame g;
  Json r = g.record({1, 2, 3, 4, 5});
  r["tutrial"] = 2;
  g.open(r);
  EXPECT_TRUE(g.shown("ttrl/hand"));
  EXPECT_FALSE(g.shown("EsaButton/yaji"));
  g.screenshot(picturePath("pots_tutorial_start_en.png"));
  g.click("tsuNextBtn");
  g.advance(0.5);
  EXPECT_EQ(g.getStatic("tbMain", "cntHitsuyou"), 1) << "the tier button is off";
  for (int i = 1; i <= 4; ++i) g.drop(i, i);
  EXPECT_FALSE(g.shown("ttrl/hand"));
  EXPECT_TRUE(g.shown("EsaButton/yaji"));
  g.screenshot(picturePath("pots_tutorial_en.png"));
  g.click("DropArea/EsaButton");
  const Json after = g.stored();
  EXPECT_EQ(after["tutrial"], 3);
  EXPECT_EQ(after["Kinomis"].get<std::vector<int>>(), (std::vector<int>{5}));
}

// The master table is meant to answer every type and rarity; a record whose table lacks the
// rarities the nuts ask for keeps its pot, its nuts and everything else.
TEST(Pots, ADrawTheMasterTableCannotAnswerChangesNothing) {
  PotsGame g;
  Json r = g.record({8, 8, 8, 8, 1});
  Json common = Json::array();
  for (const Json& row : r["Master"])
    if (std::stoi(row["RARE"].get<std::string>()) <= 3) common.push_back(row);
  r["Master"] = common;
  const Json before = g.open(r);
  for (int i = 1; i <= 4; ++i) g.drop(8, i);
  g.clips();
  g.click("DropArea/EsaButton");
  EXPECT_EQ(g.clips().back(), "Audio/bu");
  g.advance(1.5);
  EXPECT_EQ(g.scene(), "Tsubo") << "the player stays to choose other nuts";
  EXPECT_TRUE(g.stored() == before);
}

TEST(Pots, PicturesInBothLanguages) {
  struct Case {
    const char* language;
    const char* tag;
    const char* kosu;
  };
  const Case cases[] = {{"English", "en", "Nuts per slot:1"}, {"Japanese", "ja", "ひつような数:1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    PotsGame g(c.language);
    g.open(g.record({1, 1, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 1, 123456));
    EXPECT_EQ(g.text("kosutxt"), c.kosu);
    g.drop(1, 1);
    g.drop(4, 2);
    g.drop(8, 3);
    g.screenshot(picturePath(std::string("pots_feed_") + c.tag + ".png"));
    g.clickAndReload("tsuNextBtn");
    EXPECT_TRUE(g.shown("DropArea/LvUpbtn"));
    g.screenshot(picturePath(std::string("pots_lvup_") + c.tag + ".png"));
  }
}

}  // namespace
}  // namespace engine::testing
