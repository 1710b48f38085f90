// The team editor "chars" through the driver: cards dragged onto slots through the real input
// routing, slot editing with the set button, the sort keys, the skill panel, the help panel, and
// pictures of every panel in both languages.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

const std::string kList = "Canvas/RightTop/Chars/CharScrl/CharCcon";
const std::string kDetail = "Canvas/RightTop/Chars/CHarPnll2/ChpnCon/ccpnl";

// One owned insect of the fixture. The master rows of their pictures are rewritten to small
// numbers, so the sort orders below can be worked out by hand.
struct Owned {
  int idx;
  const char* img;
  int lvl;
  int bonusStmn, bounsAtck, bounsRecv;
  const char* rare;
};
// Life = bonus + 40 + cut(2.5 x lvl); attack = bonus + 100 + lvl; recovery = bonus + 3 +
// cut(0.5 x lvl) (the base "3.9" cuts to 3).
const std::vector<Owned> kOwned = {
    {1, "btl42", 4, 0, 0, 0, "2"},    // life 50, attack 104, recovery 5
    {2, "kwg29", 16, 0, 0, 0, "1"},   // life 80, attack 116, recovery 11
    {3, "btf1", 1, 5, 0, 0, "3"},     // life 47, attack 101, recovery 3
    {4, "btl5", 12, 830, 0, 0, "4"},  // life 900, attack 112, recovery 9
    {5, "kwg19", 7, 0, 0, 10, "2"},   // life 57, attack 107, recovery 16
    {6, "btf25", 20, 0, 0, 0, "5"},   // life 90, attack 120, recovery 13
    {7, "btl44", 2, 0, 50, 0, "1"},   // life 45, attack 152, recovery 4
};

struct TeamEditor : ShippedGame {
  explicit TeamEditor(std::vector<int> team = {1, 2, 3}, int teamttl = 1,
                      const std::string& language = "English")
      : ShippedGame(1, language) {
    if (!driver) return;
    Json record = (*this)(
        R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"AddStarterTeam"})")
        ["result"];
    Json starter = record["myBugs"][0];
    record["myBugs"] = Json::array();
    for (const Owned& o : kOwned) {
      Json bug = starter;
      bug["idx"] = o.idx;
      bug["keyIMG"] = o.img;
      bug["lvl"] = o.lvl;
      bug["bonusStmn"] = o.bonusStmn;
      bug["bounsAtck"] = o.bounsAtck;
      bug["bounsRecv"] = o.bounsRecv;
      bug["SKILL_ID1"] = 1;
      bug["SKILL_ID2"] = o.idx == 6 ? 21 : 0;
      record["myBugs"].push_back(bug);
      for (Json& row : record["Master"])
        if (row["IMG"] == o.img) {
          row["BASE_STMN"] = "40";
          row["ADD_STMN"] = "2.5";
          row["BASE_OFFE"] = "100";
          row["ADD_OFFE"] = "1";
          row["BASE_RECV"] = "3.9";
          row["ADD_RECV"] = "0.5";
          row["RARE"] = o.rare;
        }
    }
    // Insect 6 has an open life slot, an open attack slot and a locked third one.
    Json& slots = record["myBugs"][5]["Leafs"];
    slots[1]["type"] = 1;
    slots[2]["kaiho"] = 5;
    record["Leafs"] = Json::array();
    for (const auto& [lid, type, power, wearer] : std::vector<std::array<int, 4>>{
             {1, 0, 30, 0}, {2, 1, 50, 0}, {3, 0, 80, 1}, {4, 0, 10, 0}})
      record["Leafs"].push_back(
          {{"lid", lid}, {"type", type}, {"power", power}, {"mbIdx", wearer}, {"mbLeafIndex", 0}});
    record["TeamIDs"] = team;
    record["teamttl"] = teamttl;
    record["coin"] = 50000;
    Json saved = saveRecord(record);
    EXPECT_EQ(saved["ok"], true) << saved.dump();
    Json loaded = (*this)(R"({"cmd":"load","scene":"chars"})");
    EXPECT_EQ(loaded["ok"], true) << loaded.dump();
    step(3);
  }
  Json find(const std::string& path) {
    return (*this)(Json{{"cmd", "find"}, {"path", path}}.dump());
  }
  bool shown(const std::string& path) { return find(path)["activeInHierarchy"] == true; }
  Json get(const std::string& path, const std::string& component, const std::string& field) {
    return (*this)(Json{{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}}
                       .dump())["value"];
  }
  Json call(const std::string& method, Json args = Json::array()) {
    Json answer = (*this)(Json{
        {"cmd", "call"},
        {"path", "Main"},
        {"component", "tMain"},
        {"method", method},
        {"args", args}}.dump());
    EXPECT_EQ(answer["ok"], true) << method << ": " << answer.dump();
    return answer;
  }
  Json click(const std::string& path) {
    Json answer = (*this)(Json{{"cmd", "click"}, {"path", path}}.dump());
    step(2);
    return answer;
  }
  Json drag(const std::string& from, const std::string& to) {
    Json answer = (*this)(Json{{"cmd", "drag"}, {"from", from}, {"to", to}}.dump());
    step(2);
    return answer;
  }
  void step(int frames) { (*this)(Json{{"cmd", "step"}, {"frames", frames}}.dump()); }
  void advance(double seconds) { (*this)(Json{{"cmd", "advance"}, {"seconds", seconds}}.dump()); }
  Json stored() {
    return (*this)(
        R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"MyLoad"})")["result"];
  }
  std::vector<int> team() { return stored()["TeamIDs"].get<std::vector<int>>(); }
  void screenshot(const std::string& file) {
    Json shot = (*this)(Json{{"cmd", "screenshot"}, {"file", file}}.dump());
    EXPECT_EQ(shot["ok"], true) << shot.dump();
  }
  // The cards of the list in order: each insect's idx and its label.
  std::vector<std::pair<int, std::string>> cards() {
    std::vector<std::pair<int, std::string>> out;
    Json children = (*this)(Json{{"cmd", "children"}, {"path", kList}}.dump())["children"];
    for (size_t i = 0; i < children.size(); ++i) {
      std::string card = kList + "/tmchar2(Clone)[" + std::to_string(i) + "]";
      out.emplace_back(get(card, "tCharPnl", "mb")["idx"].get<int>(),
                       find(card + "/Text")["text"].get<std::string>());
    }
    return out;
  }
  std::string cardOf(int idx) {
    std::vector<std::pair<int, std::string>> list = cards();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].first == idx) return kList + "/tmchar2(Clone)[" + std::to_string(i) + "]";
    ADD_FAILURE() << "no card of insect " << idx;
    return kList;
  }
  std::vector<std::string> problems() { return problemsSince(host->log(), 0); }
};

TEST(TeamEditor, DroppingCardsOnSlotsFollowsTheDropRules) {
  struct Case {
    const char* name;
    std::vector<int> team;
    int card;  // 0: drag a team slot instead of a card
    int slot;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"an insect outside the team replaces the slot's member", {1, 2, 3}, 6, 2, {1, 6, 3}},
      {"an empty team becomes three empty slots and then takes the card", {}, 7, 2, {0, 7, 0}},
      {"a member dropped on another slot neither moves nor swaps", {1, 2, 3}, 1, 3, {1, 2, 3}},
      {"something that is not an insect card changes nothing", {1, 2, 3}, 0, 1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeamEditor game(c.team);
    ASSERT_TRUE(game.driver);
    game.call("OpenChar");
    game.step(2);
    std::string from = c.card ? game.cardOf(c.card) : "Canvas/RightTop/Chars/tmTeam/tmc2";
    std::string to = "Canvas/RightTop/Chars/tmTeam/tmc" + std::to_string(c.slot);
    Json answer = game.drag(from, to);
    EXPECT_EQ(answer["drop"], to) << answer.dump();
    EXPECT_EQ(game.team(), c.expected);
    // The list is shown again, its card back home in its row.
    EXPECT_TRUE(game.shown("Canvas/RightTop/Chars"));
    if (c.card) {
      Json home = game.find(game.cardOf(c.card));
      EXPECT_EQ(home["activeInHierarchy"], true);
    }
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
  }
}

TEST(TeamEditor, ADroppedCardShowsOnItsSlotAndTheTeamComesFirstInTheList) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.call("OpenChar");
  game.step(2);
  game.drag(game.cardOf(4), "Canvas/RightTop/Chars/tmTeam/tmc1");
  EXPECT_EQ(game.team(), (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(game.get("Canvas/RightTop/Chars/tmTeam/tmc1", "tTeamPnl", "mb")["idx"], 4);
  EXPECT_EQ(game.find("Canvas/RightTop/Chars/tmTeam/tmc1/FaceImg")["sprite"], "Char/btl5");
  EXPECT_EQ(game.find("Canvas/RightTop/Teams/tPanel/tmc1/lvl")["text"], "Lv.12");
  // Members first, each tinted blue; then the rest by level.
  std::vector<int> order;
  for (const auto& card : game.cards()) order.push_back(card.first);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 6, 5, 1, 7}));
  Json color = game.find(game.cardOf(4))["color"];
  EXPECT_EQ(color, Json::array({0, 0, 1, 1}));
}

TEST(TeamEditor, SlotEditingSwapsInTheChosenInsectWithTheSetButton) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.click("Canvas/RightTop/Teams/tPanel/tmc2");
  EXPECT_TRUE(game.shown("Canvas/RightTop/Chars"));
  EXPECT_EQ(game.get("Main", "tMain", "TeamMyBug")["idx"], 2);
  EXPECT_EQ(game.find("Canvas/RightTop/Chars/SubTTl")["text"], "Choose an insect to swap in");
  // The slot's own insect is marked red and shown; being in the team, it offers no set button.
  game.advance(0.2);
  EXPECT_EQ(game.get("Main", "tMain", "selMyb")["idx"], 2);
  EXPECT_EQ(game.find(game.cardOf(2))["color"], Json::array({1, 0, 0, 1}));
  EXPECT_FALSE(game.shown(kDetail + "/TeamSetBtn"));

  game.click(game.cardOf(5));
  EXPECT_EQ(game.get("Main", "tMain", "selMyb")["idx"], 5);
  EXPECT_EQ(game.find(kDetail + "/tmc/FaceImg")["sprite"], "Char/kwg19");
  ASSERT_TRUE(game.shown(kDetail + "/TeamSetBtn"));
  game.click(kDetail + "/TeamSetBtn");
  EXPECT_EQ(game.team(), (std::vector<int>{1, 5, 3}));
  EXPECT_TRUE(game.shown("Canvas/RightTop/Teams"));
  EXPECT_EQ(game.get("Canvas/RightTop/Teams/tPanel/tmc2", "tTeamPnl", "mb")["idx"], 5);
  EXPECT_GT(game.find("Canvas/RightTop/Teams/tPanel/tmc2/OneFlash")["localScale"][0], 0);

  // The list opened without a slot never offers the set button.
  game.call("OpenChar");
  game.click(game.cardOf(6));
  EXPECT_EQ(game.get("Main", "tMain", "selMyb")["idx"], 6);
  EXPECT_FALSE(game.shown(kDetail + "/TeamSetBtn"));
  EXPECT_EQ(game.team(), (std::vector<int>{1, 5, 3}));
  EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

TEST(TeamEditor, TappingAnEmptySlotOpensTheListWithoutEditing) {
  TeamEditor game({1, 0, 3});
  ASSERT_TRUE(game.driver);
  game.click("Canvas/RightTop/Teams/tPanel/tmc2");
  EXPECT_TRUE(game.shown("Canvas/RightTop/Chars"));
  EXPECT_TRUE(game.get("Main", "tMain", "TeamMyBug").is_null());
  EXPECT_EQ(game.find("Canvas/RightTop/Chars/SubTTl")["text"], "Your insects");
  // Only a drop fills it.
  game.drag(game.cardOf(7), "Canvas/RightTop/Chars/tmTeam/tmc2");
  EXPECT_EQ(game.team(), (std::vector<int>{1, 7, 3}));
}

TEST(TeamEditor, EachSortKeyOrdersTeamThenOthersHighestFirstWithItsLabel) {
  struct Case {
    int key;
    std::vector<std::pair<int, std::string>> expected;
  };
  const Case cases[] = {
      {0, {{2, "L.16"}, {1, "L.4"}, {3, "L.1"}, {6, "L.20"}, {4, "L.12"}, {5, "L.7"}, {7, "L.2"}}},
      {1, {{2, "80"}, {1, "50"}, {3, "47"}, {4, "900"}, {6, "90"}, {5, "57"}, {7, "45"}}},
      {2, {{2, "116"}, {1, "104"}, {3, "101"}, {7, "152"}, {6, "120"}, {4, "112"}, {5, "107"}}},
      {3, {{2, "11"}, {1, "5"}, {3, "3"}, {5, "16"}, {6, "13"}, {4, "9"}, {7, "4"}}},
      {4, {{3, "3"}, {1, "2"}, {2, "1"}, {6, "5"}, {4, "4"}, {5, "2"}, {7, "1"}}},
  };
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.call("OpenChar");
  for (const Case& c : cases) {
    SCOPED_TRACE("sort key " + std::to_string(c.key));
    game.click("Canvas/RightTop/Chars/Serch/srch" + std::to_string(c.key));
    EXPECT_EQ(game.get("Main", "tMain", "serchType"), c.key);
    EXPECT_EQ(game.cards(), c.expected);
  }
  // Sorting is for display only: the stored order is untouched.
  std::vector<int> stored;
  Json record = game.stored();
  for (const Json& bug : record["myBugs"]) stored.push_back(bug["idx"]);
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(TeamEditor, SkillPanelOpensFromAnIconAndClosesByItselfOrOnASecondTap) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.call("OpenChar");
  game.click(game.cardOf(6));
  const std::string icon = kDetail + "/tmc/waza2";
  ASSERT_TRUE(game.shown(icon));
  game.click(icon);
  const std::string panel = "LeftBottom/wazapanel";
  ASSERT_TRUE(game.shown(panel));
  EXPECT_FALSE(game.find(panel + "/ttl")["text"].get<std::string>().empty());
  EXPECT_FALSE(game.find(panel + "/prmdtl/com1")["text"].get<std::string>().empty());
  game.advance(1.6);
  EXPECT_FALSE(game.shown(panel));

  game.click(icon);
  EXPECT_TRUE(game.shown(panel));
  game.click(icon);
  EXPECT_FALSE(game.shown(panel));
  // An insect with one skill keeps its second icon hidden.
  game.click(game.cardOf(5));
  EXPECT_FALSE(game.shown(icon));
}

TEST(TeamEditor, HelpPanelShowsOnTheFirstVisitOnly) {
  {
    TeamEditor game({1, 2, 3}, 0);
    ASSERT_TRUE(game.driver);
    EXPECT_TRUE(game.shown("Canvas/RightTop/ttlpnl"));
    EXPECT_EQ(game.stored()["teamttl"], 1);
    game.click("Canvas/RightTop/ttlpnl/okbtn");
    EXPECT_FALSE(game.shown("Canvas/RightTop/ttlpnl"));
    // Back again in the same saved game: no panel.
    game((R"({"cmd":"load","scene":"chars"})"));
    game.step(3);
    EXPECT_FALSE(game.shown("Canvas/RightTop/ttlpnl"));
    // The help button brings it back.
    game.click("Canvas/RightTop/Teams/helpbtn");
    EXPECT_TRUE(game.shown("Canvas/RightTop/ttlpnl"));
  }
}

TEST(TeamEditor, TheListScrollsByADragBetweenItsCardsAndShowsOnlyTheRowsInItsWindow) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  Json record = game.stored();
  for (int idx = 8; idx <= 20; ++idx) {
    Json bug = record["myBugs"][6];
    bug["idx"] = idx;
    bug["lvl"] = 1;
    record["myBugs"].push_back(bug);
  }
  game.saveRecord(record);
  game(R"({"cmd":"load","scene":"chars"})");
  game.call("OpenChar");
  game.step(2);
  // Twenty cards in four rows; the window holds three.
  const std::string card = kList + "/tmchar2(Clone)";
  EXPECT_EQ(game.find(card + "[0]")["active"], true);
  EXPECT_EQ(game.find(card + "[15]")["active"], false);

  // From the gap under the first row (screen y 520), a finger's way of one row up.
  Json answer =
      game(Json{{"cmd", "drag"}, {"from", Json::array({364, 520})}, {"to", Json::array({364, 356})}}
               .dump());
  EXPECT_EQ(answer["hit"], "Canvas/RightTop/Chars/CharScrl");
  game.step(2);
  // It stops where the last row comes in: four rows less the window's height.
  EXPECT_FLOAT_EQ(game.get("Canvas/RightTop/Chars/CharScrl", "tCharScrl", "scroll").get<float>(),
                  4 * 164 - 500);
  EXPECT_EQ(game.find(card + "[0]")["active"], false);
  EXPECT_EQ(game.find(card + "[15]")["active"], true);
  // A card of the scrolled list still drops on a slot.
  game.drag(game.cardOf(20), "Canvas/RightTop/Chars/tmTeam/tmc3");
  EXPECT_EQ(game.team(), (std::vector<int>{1, 2, 20}));
}

TEST(TeamEditor, BackLeadsToTheMapWhenTheEditorWasOpenedFirst) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.click("Canvas/RightTop/Teams/backbtn");
  game.advance(1);
  EXPECT_EQ(game(R"({"cmd":"scene"})")["name"], "map");
}

const std::string kLevelUp = "Canvas/RightTop/Chars/ppuppnl";
const std::string kChooser = "Canvas/RightTop/Chars/LeafArl";

// The leaf worn in `slot` by insect `idx` in the stored record, or 0.
int wornLeaf(TeamEditor& game, int idx, int slot) {
  Json record = game.stored();
  for (const Json& leaf : record["Leafs"])
    if (leaf["mbIdx"] == idx && leaf["mbLeafIndex"] == slot) return leaf["lid"];
  return 0;
}

TEST(TeamEditor, LevelUpPanelBuysALevelWithCoinsOrRefuses) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.call("OpenChar");
  // Rarity 5 at level 20: 5 x 20,000 coins, more than the 50,000 there are.
  game.click(game.cardOf(6));
  game.click(kDetail + "/LvlUpBtn");
  ASSERT_TRUE(game.shown(kLevelUp));
  EXPECT_EQ(game.find(kLevelUp + "/Contss/LvlUpBn/LvlUpCin")["text"], "100,000");
  game.click(kLevelUp + "/Contss/LvlUpBn");
  EXPECT_EQ(game.stored()["coin"], 50000);
  EXPECT_EQ(game.stored()["myBugs"][5]["lvl"], 20);
  game.click(kLevelUp + "/closebtn");
  EXPECT_FALSE(game.shown(kLevelUp));

  // Rarity 1 at level 2: 2,000 coins; the level rises and nothing else of the insect changes.
  game.click(game.cardOf(7));
  game.click(kDetail + "/LvlUpBtn");
  EXPECT_EQ(game.find(kLevelUp + "/Contss/LvlUpBn/LvlUpCin")["text"], "2,000");
  Json before = game.stored()["myBugs"][6];
  game.click(kLevelUp + "/Contss/LvlUpBn");
  Json after = game.stored()["myBugs"][6];
  EXPECT_EQ(game.stored()["coin"], 48000);
  EXPECT_EQ(after["lvl"], 3);
  after["lvl"] = before["lvl"];
  EXPECT_EQ(after, before);
  EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

// The editor also sells levels as the power-up screen does: rarity / 5 x (level + 1) x 1,000
// coins a level, the panel showing the next price after each purchase, refused when short.
TEST(TeamEditor, CoinLevelUpPanelSellsLevelsUntilTheCoinsRunShort) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.call("OpenChar");
  game.click(game.cardOf(6));  // rarity 5, level 20
  game.call("LelUpPnlOpen");
  const std::string panel = "Canvas/lvluppnl/frame/";
  ASSERT_TRUE(game.shown("Canvas/lvluppnl"));
  struct Step {
    const char* price;
    int coinAfter, levelAfter;
  };
  for (const Step& step :
       {Step{"21,000", 29000, 21}, Step{"22,000", 7000, 22}, Step{"23,000", 7000, 22}}) {
    EXPECT_EQ(game.find(panel + "lvlupcin")["text"], step.price);
    game.click(panel + "LvlUp");
    EXPECT_EQ(game.stored()["coin"], step.coinAfter) << step.price;
    EXPECT_EQ(game.stored()["myBugs"][5]["lvl"], step.levelAfter) << step.price;
  }
  EXPECT_EQ(game.find(panel + "lvlupcin")["text"], "23,000");
  game.click(panel + "Close");
  EXPECT_FALSE(game.shown("Canvas/lvluppnl"));
  EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

TEST(TeamEditor, LeafChooserListsFittingLeavesAndATapSetsOrRemovesOne) {
  TeamEditor game;
  ASSERT_TRUE(game.driver);
  game.call("OpenChar");
  game.click(game.cardOf(6));
  game.click(kDetail + "/LvlUpBtn");
  const std::string pop = kLevelUp + "/Contss/LeafPop/";
  EXPECT_FALSE(game.shown(pop + "pup1/lock"));
  EXPECT_TRUE(game.shown(pop + "pup3/lock"));
  EXPECT_EQ(game.find(pop + "pup2/tpicon")["sprite"], "Sprites/sord");
  EXPECT_EQ(game.find(pop + "pup1/tpicon")["sprite"], "Sprites/harticn");
  // Three of eight level-ups done: the bar is three eighths of its frame.
  EXPECT_NEAR(game.find(pop + "pup3/nxtbar/bar")["size"][0].get<double>(),
              game.find(pop + "pup3/nxtbar")["size"][0].get<double>() * 3 / 8, 0.01);

  // A locked slot opens nothing.
  game.click(pop + "pup3");
  EXPECT_FALSE(game.shown(kChooser));

  // The life slot lists the life leaves, strongest first; the one insect 1 wears shows its face.
  game.click(pop + "pup1");
  ASSERT_TRUE(game.shown(kChooser));
  const std::string list = kChooser + "/leafpnl/ContsLef/leaf(Clone)";
  std::vector<int> powers;
  for (int i = 0; i < 3; ++i) {
    std::string card = list + "[" + std::to_string(i) + "]";
    powers.push_back(game.get(card, "pLeafPnl", "dLeaf")["power"].get<int>());
  }
  EXPECT_EQ(powers, (std::vector<int>{80, 30, 10}));
  EXPECT_EQ(game.find(list + "[3]")["found"], false);
  EXPECT_TRUE(game.shown(list + "[0]/facelbl"));
  EXPECT_EQ(game.find(list + "[0]/facelbl/face")["sprite"], "Char/btl42");
  EXPECT_FALSE(game.shown(list + "[1]/facelbl"));

  // Taking it moves it from insect 1 to this slot.
  game.click(list + "[0]");
  EXPECT_FALSE(game.shown(kChooser));
  EXPECT_EQ(wornLeaf(game, 6, 0), 3);
  EXPECT_EQ(wornLeaf(game, 1, 0), 0);
  EXPECT_TRUE(game.shown(pop + "pup1/leaf"));
  EXPECT_EQ(game.find(pop + "pup1/leaf/lff/Text")["text"], "+80");

  // Tapping the leaf already in the slot takes it off and leaves the slot empty.
  game.click(pop + "pup1");
  game.click(list + "[0]");
  EXPECT_EQ(wornLeaf(game, 6, 0), 0);
  EXPECT_FALSE(game.shown(pop + "pup1/leaf"));
  EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

// The paged list "charlist" with `count` insects (the starters and more, levels 1 and up).
struct CharList : ShippedGame {
  explicit CharList(int count, const std::string& language = "English") : ShippedGame(1, language) {
    if (!driver) return;
    Json record = (*this)(
        R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"AddStarterTeam"})")
        ["result"];
    Json starter = record["myBugs"][0];
    record["myBugs"] = Json::array();
    for (int i = 1; i <= count; ++i) {
      Json bug = starter;
      bug["idx"] = i;
      bug["lvl"] = i;
      bug["keyIMG"] = record["Master"][static_cast<size_t>(i) % record["Master"].size()]["IMG"];
      record["myBugs"].push_back(bug);
    }
    record["TeamIDs"] = count >= 3 ? Json::array({1, 2, 3}) : Json::array();
    record["teamttl"] = 1;
    record["coin"] = 12345;
    saveRecord(record);
    Json loaded = (*this)(R"({"cmd":"load","scene":"charlist"})");
    EXPECT_EQ(loaded["ok"], true) << loaded.dump();
    (*this)(R"({"cmd":"step","frames":3})");
  }
  Json click(const std::string& path) {
    Json answer = (*this)(Json{{"cmd", "click"}, {"path", path}}.dump());
    (*this)(R"({"cmd":"step","frames":2})");
    return answer;
  }
  Json find(const std::string& path) {
    return (*this)(Json{{"cmd", "find"}, {"path", path}}.dump());
  }
  void screenshot(const std::string& file) {
    Json shot = (*this)(Json{{"cmd", "screenshot"}, {"file", file}}.dump());
    EXPECT_EQ(shot["ok"], true) << shot.dump();
  }
  Json get(const std::string& field) {
    return (*this)(Json{{"cmd", "get"}, {"path", "Main"}, {"component", "tMain1"}, {"field", field}}
                       .dump())["value"];
  }
  // The cards shown, by their insects' levels (each insect's level is its idx here).
  std::vector<int> shownLevels() {
    std::vector<int> out;
    for (int i = 1; i <= 15; ++i) {
      std::string card = "Canvas/cPanel/card" + std::to_string(i);
      Json found = (*this)(Json{{"cmd", "find"}, {"path", card}}.dump());
      if (found["active"] != true) continue;
      out.push_back(
          (*this)(Json{{"cmd", "get"}, {"path", card}, {"component", "tCharPnl"}, {"field", "mb"}}
                      .dump())["value"]["lvl"]
              .get<int>());
    }
    return out;
  }
};

TEST(CharList, ThirtyOneInsectsMakeThreePagesThatWrapBothWays) {
  CharList list(31);
  ASSERT_TRUE(list.driver);
  EXPECT_EQ(list.get("pgIdx"), 0);
  std::vector<int> first = list.shownLevels();
  ASSERT_EQ(first.size(), 15u);
  EXPECT_EQ(first.front(), 31);
  EXPECT_EQ(first.back(), 17);

  list.click("Canvas/Serch/pgback");
  EXPECT_EQ(list.get("pgIdx"), 2);
  EXPECT_EQ(list.shownLevels(), std::vector<int>{1});
  EXPECT_EQ(list.find("Canvas/pgtxt")["text"], "3 / 3");
  list.click("Canvas/Serch/pgnext");
  EXPECT_EQ(list.get("pgIdx"), 0);
  list.click("Canvas/Serch/pgnext");
  EXPECT_EQ(list.get("pgIdx"), 1);
  EXPECT_EQ(list.shownLevels().front(), 16);
  EXPECT_EQ(list.find("Canvas/CoinBar/cointxt")["text"], "12,345");
  EXPECT_EQ(problemsSince(list.host->log(), 0), std::vector<std::string>{});
}

TEST(CharList, ATappedCardFillsTheListsOwnDetailPanel) {
  CharList list(31);
  ASSERT_TRUE(list.driver);
  // The first insect shown is in the panel from the start.
  EXPECT_EQ(list.get("mbg")["lvl"], 31);
  Json answer = list.click("Canvas/cPanel/card4");
  EXPECT_EQ(answer["hit"], "Canvas/cPanel/card4");
  EXPECT_EQ(list.get("selMyb")["lvl"], 28);
  Json face = list.find("Canvas/newPanel/fimg/pnlface");
  EXPECT_EQ(face["sprite"], "Char/" + list.get("selMyb")["keyIMG"].get<std::string>());
  EXPECT_EQ(list.find("Canvas/newPanel/pnlname")["text"], list.get("selBi")["TYPE_NAME_EN"]);
  // Team members are tinted apart from the others: the last page holds insect 1 alone.
  EXPECT_NEAR(list.find("Canvas/cPanel/card1")["color"][1].get<double>(), 199 / 255.0, 1e-3);
  list.click("Canvas/Serch/pgback");
  Json member = list.find("Canvas/cPanel/card1")["color"];
  EXPECT_NEAR(member[1].get<double>(), 0, 1e-3);
  EXPECT_NEAR(member[2].get<double>(), 203 / 255.0, 1e-3);
}

TEST(CharList, WithNoInsectsEveryCardIsHidden) {
  CharList list(0);
  ASSERT_TRUE(list.driver);
  EXPECT_EQ(list.shownLevels(), std::vector<int>{});
  list.click("Canvas/Serch/pgnext");
  EXPECT_EQ(list.get("pgIdx"), 0);
  EXPECT_EQ(problemsSince(list.host->log(), 0), std::vector<std::string>{});
}

TEST(CharList, CoinLevelUpRaisesTheShownInsectAndShowsTheNextCost) {
  CharList list(5);
  ASSERT_TRUE(list.driver);
  list.click("Canvas/cPanel/card1");
  ASSERT_EQ(list.get("selMyb")["lvl"], 5);
  list.click("Canvas/newPanel/lvlbtn");
  std::string cost = list.find("Canvas/lvluppnl/frame/lvlupcin")["text"];
  list.click("Canvas/lvluppnl/frame/LvlUp");
  Json record = list(
      R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"MyLoad"})")["result"];
  EXPECT_EQ(record["myBugs"][4]["lvl"], 6);
  EXPECT_LT(record["coin"].get<int>(), 12345);
  EXPECT_EQ(list.find("Canvas/CoinBar/cointxt")["text"], Base::Kanma(record["coin"].get<int>()));
  EXPECT_EQ(list.get("selMyb")["lvl"], 6);
  EXPECT_NE(list.find("Canvas/lvluppnl/frame/lvlupcin")["text"], cost);
}

TEST(CharList, PicturesInBothLanguages) {
  for (const std::string language : {"English", "Japanese"}) {
    const std::string tag = language == "English" ? "en" : "ja";
    CharList list(31, language);
    ASSERT_TRUE(list.driver);
    list.click("Canvas/helpbtn");
    list.screenshot(picturePath("team_charlist_help_" + tag + ".png"));
    list.click("Canvas/ttlpnl/okbtn");
    list.click("Canvas/cPanel/card2");
    list.screenshot(picturePath("team_charlist_" + tag + ".png"));
    list.click("Canvas/newPanel/waza1");
    list.screenshot(picturePath("team_charlist_skill_" + tag + ".png"));
    list.click("Canvas/newPanel/lvlbtn");
    list.screenshot(picturePath("team_charlist_levelup_" + tag + ".png"));
    EXPECT_EQ(problemsSince(list.host->log(), 0), std::vector<std::string>{}) << language;
  }
}

// Pictures of every panel, in both languages, to look at; and none of them misses a resource.
TEST(TeamEditor, PicturesOfEveryPanelInBothLanguages) {
  for (const std::string language : {"English", "Japanese"}) {
    const std::string tag = language == "English" ? "en" : "ja";
    TeamEditor game({1, 2, 3}, 0, language);
    ASSERT_TRUE(game.driver);
    game.screenshot(picturePath("team_help_" + tag + ".png"));
    game.click("Canvas/RightTop/ttlpnl/okbtn");
    game.screenshot(picturePath("team_slots_" + tag + ".png"));
    game.click("Canvas/RightTop/Teams/tPanel/tmc1");
    game.advance(0.2);
    game.click(game.cardOf(6));
    game.screenshot(picturePath("team_list_" + tag + ".png"));
    game.click(kDetail + "/tmc/waza2");
    game.screenshot(picturePath("team_skill_" + tag + ".png"));
    game.advance(1.6);
    game.click(kDetail + "/LvlUpBtn");
    game.screenshot(picturePath("team_levelup_" + tag + ".png"));
    game.click(kLevelUp + "/Contss/LeafPop/pup1");
    game.screenshot(picturePath("team_leaves_" + tag + ".png"));
    game.click(kChooser + "/closebtn");
    game.click(kLevelUp + "/closebtn");
    // A bought level's sparks rise over the panels.
    game.click(game.cardOf(7));
    game.click(kDetail + "/LvlUpBtn");
    game.click(kLevelUp + "/Contss/LvlUpBn");
    game.advance(0.3);
    game.screenshot(picturePath("team_sparks_" + tag + ".png"));
    game.call("LelUpPnlOpen");
    game.screenshot(picturePath("team_coin_levelup_" + tag + ".png"));
    EXPECT_EQ(game.problems(), std::vector<std::string>{}) << language;
  }
}

}  // namespace
}  // namespace engine::testing
