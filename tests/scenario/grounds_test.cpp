// The collection grounds through the driver, as a player meets them: a new game's four pots,
// unlocking with coins and the refusal when short, hurrying an incubating pot, hatching a ready
// one into the new-insect panel, the paid draw and the present waiting on its spot, the two
// tutorial lessons, the store badge and the share reward; the stored record read back after
// each step. Pictures go to <build>/test-pictures/grounds_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/scenes/pots/tbMain.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

// The panel that greets a new insect. Its parts are reached by appending to this path; the skill
// panel lies elsewhere, under newPanel.
const std::string kPanel = "LeftTop/newPanel2";

// Puts the game's clock at ten in the morning of a fixed day, so the store badge, which depends on
// a stored time, comes out the same on each run, and has ads answer that there is none to show.
// Tests store a record first and load the grounds after, then compare what the player sees with
// the record read back.
struct GroundsGame : BattleGame {
  explicit GroundsGame(uint64_t seed = 5, const std::string& language = "English")
      : BattleGame(seed, language) {
    ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
    ok({{"cmd", "ads"}, {"fill", false}});
  }
  // Reads through the game's own load call, so the tests judge what was really saved and not what
  // the scene holds in memory.
  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  // The record is wrapped in an array because the call takes a list of arguments, of which it is
  // the only one.
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  void click(const std::string& path) {
    ok({{"cmd", "click"}, {"path", path}});
    step(2);  // a relay turns the release into its click in the next frame step
  }
  std::string text(const std::string& path) { return find(path)["text"]; }
  std::string sprite(const std::string& path) { return find(path)["sprite"]; }
  Json grounds(const std::string& field) {
    return ok(
        {{"cmd", "get"}, {"path", "Main"}, {"component", "ceMain"}, {"field", field}})["value"];
  }
  void load() { ok({{"cmd", "load"}, {"scene", "CharMori"}}); }
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }
  // Searches the log from its very start, so a line written by an earlier load in the same game
  // also counts.
  bool logged(const std::string& fragment) {
    for (const std::string& line : host->log().lines())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  // Tests call clips() once, ignoring the result, just before the click they listen to, so that an
  // older sound is not taken for the new one. Other sounds may play alongside, hence a search and
  // not an exact match.
  bool played(const std::string& clip) {
    std::vector<std::string> c = clips();
    return std::find(c.begin(), c.end(), clip) != c.end();
  }

  // The starters with `coin` coins, past the tutorial, pots in the given states (none: the
  // grounds set them out on the first visit), stored.
  Json veteran(int coin, std::vector<Json> pots = {}) {
    Json record = saveTeam(6);
    // 4 is the value past all lessons: 2 is the feeding lesson and 3 the pot lesson, which moves
    // on to 4 by itself.
    record["tutrial"] = 4;
    record["coin"] = coin;
    record["stageList"] = std::vector<int>(9, 1);
    record["nowdate"] = "29991231235959";  // the store's reward is not back yet
    // An empty list makes the grounds lay out their own four pots. A test that gives its own
    // passes all four.
    record["TsuboList"] = pots.empty() ? Json::array() : Json(pots);
    store(record);
    // Read back instead of returning the local copy, so a test that changes the result and stores
    // it again starts from what the game kept.
    return stored();
  }
  // In the tests below `st` is 0 for a locked pot, 1 for an open one, 2 while incubating with
  // `count` battles to go, and 3 when ready. `type` and `lvl` describe the insect to come. The
  // waiting present has the same shape.
  static Json pot(int st, const std::string& type = "", int lvl = 0, int count = 0) {
    return {{"st", st}, {"lvl", 1}, {"BTLCOUNT", count}, {"TYPE_ID", type}, {"INSECT_LVL", lvl}};
  }
  static int largestIdx(const Json& record) {
    int largest = 0;
    for (const Json& b : record["myBugs"]) largest = std::max(largest, b["idx"].get<int>());
    return largest;
  }
};

// The pointer leads into `record`, so it is good only while that record lives and is not assigned
// anew; the draw test reloads its record and has to look the row up again. Null when no row
// matches. Keys are image names unless another column is given.
const Json* masterOf(const Json& record, const std::string& key, const char* column = "IMG") {
  for (const Json& row : record["Master"])
    if (row[column] == key) return &row;
  return nullptr;
}

// The skills a new insect of master row `row` may get, in table order.
std::vector<int> fittingSkills(const Json& record, const Json& row) {
  // Master rows hold their numbers as text while the skill table holds real numbers, so rarity is
  // converted here and the other two columns are compared as text.
  int rare = static_cast<int>(dDataBeetle::fc(row["RARE"].get<std::string>()));
  std::vector<int> out;
  for (const Json& s : record["Skills"]) {
    bool style = std::to_string(s["BTL_TYPE"].get<int>()) == row["BTL_TYPE"];
    // Kind 0 fits every sort of insect; another value must equal the insect's own.
    int kind = s["INSEC_TYPE"];
    bool type = kind == 0 || std::to_string(kind) == row["INSEC_TYPE"];
    // Both ends of the rarity range count: an insect of rarity 4 may get a skill for 3 to 4 or 4
    // to 6, but none that starts at 5.
    if (style && type && s["RERA1"] <= rare && rare <= s["RERA2"]) out.push_back(s["SKILL_ID"]);
  }
  return out;
}

// A new insect as the rules make it from a pot of `type` at level `lvl`: its skills fit, its
// bonus is half its level stat, its threshold follows its rarity, its slots its level.
void expectNewInsect(const Json& record, const Json& bug, const std::string& type, int lvl) {
  const Json* row = masterOf(record, type, "TYPE_ID");
  // ASSERT leaves only this helper, not the test that called it; the calling test runs on, already
  // marked as failed.
  ASSERT_NE(row, nullptr) << type;
  EXPECT_EQ(bug["keyIMG"], (*row)["IMG"]);
  EXPECT_EQ(bug["lvl"], lvl);
  std::vector<int> fit = fittingSkills(record, *row);
  EXPECT_NE(std::find(fit.begin(), fit.end(), bug["SKILL_ID1"].get<int>()), fit.end());
  // 0 means the insect has no second skill. If there is one, it must fit like the first and differ
  // from it.
  int second = bug["SKILL_ID2"];
  if (second != 0) {
    EXPECT_NE(second, bug["SKILL_ID1"].get<int>());
    EXPECT_NE(std::find(fit.begin(), fit.end(), second), fit.end());
  }
  // Works out the expected bonus with the game's own LevelStat, so these checks cover the halving
  // and the choice of columns, not the growth formula itself.
  auto half = [&](const char* base, const char* add) {
    return dDataBeetle::LevelStat((*row)[base].get<std::string>(), (*row)[add].get<std::string>(),
                                  lvl) /
           2;
  };
  EXPECT_EQ(bug["bonusStmn"], half("BASE_STMN", "ADD_STMN"));
  EXPECT_EQ(bug["bounsAtck"], half("BASE_OFFE", "ADD_OFFE"));
  EXPECT_EQ(bug["bounsRecv"], half("BASE_RECV", "ADD_RECV"));
  EXPECT_EQ(bug["nextLevel"], 0);
  EXPECT_EQ(bug["nextLevelBs"], dDataBeetle::ExpThreshold((*row)["RARE"].get<std::string>(), lvl));
  const Json& slots = bug["Leafs"];
  ASSERT_EQ(slots.size(), 8u);
  // Two slots are open from the start and one more for each eight levels, up to all eight. Level
  // 20 gives 2 + 20 / 8 = 4, level 7 still 2, and level 48 is the first to give 8.
  int open = std::min(2 + lvl / 8, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(slots[i]["op"], i < open) << "slot " << i;
    // Only the first closed slot has begun to count down. At level 20 that is index 4 with 8 - 20
    // % 8 = 4 levels to go, while the others stand at 8. From level 48 on no index equals `open`,
    // so all show 8.
    int kaiho = i == open ? 8 - lvl % 8 : 8;
    EXPECT_EQ(slots[i]["kaiho"], kaiho) << "slot " << i;
  }
  EXPECT_EQ((*masterOf(record, type, "TYPE_ID"))["FLG"], true) << "the encyclopedia's found mark";
}

TEST(Grounds, ANewGameFindsItsFourPotsTheDrawAndItsInsectsWandering) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    GroundsGame g(5, language);
    g.ok({{"cmd", "load"}, {"scene", "map"}});  // a new game: the starters join
    Json record = g.stored();
    // Skips the lessons, which would hide parts of the grounds this test looks for.
    record["tutrial"] = 4;
    g.store(record);
    g.load();
    g.step(30);
    EXPECT_EQ(g.problems(), "");
    const Json after = g.stored();
    ASSERT_EQ(after["TsuboList"].size(), 4u);
    const int states[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      const std::string pot = "saisyu" + std::to_string(i + 1);
      EXPECT_EQ(after["TsuboList"][i]["st"], states[i]) << pot;
      EXPECT_EQ(after["TsuboList"][i]["lvl"], 1) << pot;
      // Lock and kinomi1 are opposites: each pot shows exactly one of them, so a pot drawn in both
      // states or in neither fails.
      EXPECT_EQ(g.shown(pot + "/lock"), states[i] == 0) << pot;
      EXPECT_EQ(g.shown(pot + "/kinomi1"), states[i] == 1) << pot;
    }
    EXPECT_TRUE(g.shown("tabims/saisyugac")) << "no present waits: the draw is offered";
    EXPECT_FALSE(g.shown("tabims/bikuri"));
    EXPECT_TRUE(g.shown("store/bikkuri")) << "a new player's store reward is ready";
    Json team = g.ok({{"cmd", "children"}, {"path", ""}})["children"];
    // The wandering insects are copies at the root that all bear the same name, so they are
    // counted by name and not looked up by path.
    int walkers = 0;
    for (const Json& c : team)
      if (c["name"] == "enemy1(Clone)") ++walkers;
    EXPECT_EQ(walkers, 3) << "each of the three starters wanders";
    EXPECT_EQ(g.sprite("RightTop/TeamPanel/tmbtn1/Image"), "Char/btl42");
    EXPECT_EQ(g.text("RightTop/TeamPanel/cointxt"), "0");
    g.screenshot(picturePath(std::string("grounds_new_") + language + ".png"));
  }
}

TEST(Grounds, UnlockingCostsMoreForEachPotAndIsRefusedWhenShort) {
  GroundsGame g;
  // Exactly the three prices together, 5,000 + 10,000 + 30,000, so the last unlock also shows that
  // having just the price is enough.
  g.veteran(45000);
  g.load();
  struct Step {
    const char* pot;
    const char* price;
    int coinAfter;
    const char* coinText;
  };
  const Step steps[] = {{"saisyu2", "5,000", 40000, "40,000"},
                        {"saisyu3", "10,000", 30000, "30,000"},
                        {"saisyu4", "30,000", 0, "0"}};
  // Place in the stored list, counted from 0. It starts at 1 because the first pot, saisyu1, is
  // open from the beginning.
  int index = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.pot);
    EXPECT_EQ(g.text(std::string(s.pot) + "/lock/price/Text"), s.price) << "the tag under it";
    g.click(s.pot);
    EXPECT_TRUE(g.shown("Canvas/KaihoPanel"));
    // The price is on the tag and again in the panel, and both must agree with what is taken from
    // the stored coins.
    EXPECT_EQ(g.text("Canvas/KaihoPanel/delcoin"), s.price);
    g.clips();
    g.click("Canvas/KaihoPanel/YesBtn");
    EXPECT_TRUE(g.played("Audio/pon"));
    const Json record = g.stored();
    EXPECT_EQ(record["coin"], s.coinAfter);
    EXPECT_EQ(record["TsuboList"][index]["st"], 1);
    EXPECT_FALSE(g.shown("Canvas/KaihoPanel"));
    EXPECT_FALSE(g.shown(std::string(s.pot) + "/lock"));
    EXPECT_TRUE(g.shown(std::string(s.pot) + "/kinomi1"));
    EXPECT_EQ(g.text("RightTop/TeamPanel/cointxt"), s.coinText);
    ++index;
  }

  // Short by one coin: only the refusal sound, nothing stored, the panel stays.
  GroundsGame poor;
  poor.veteran(4999);
  poor.load();
  // The whole record is kept, so a refusal that touched anything besides the coins would show too.
  const Json before = poor.stored();
  poor.click("saisyu2");
  poor.clips();
  poor.click("Canvas/KaihoPanel/YesBtn");
  EXPECT_TRUE(poor.played("Audio/bu"));
  EXPECT_TRUE(poor.stored() == before) << "a refused unlock stores nothing";
  EXPECT_TRUE(poor.shown("Canvas/KaihoPanel"));
  poor.click("Canvas/KaihoPanel/NoBtn");
  EXPECT_FALSE(poor.shown("Canvas/KaihoPanel"));
  EXPECT_EQ(poor.problems(), "");
}

TEST(Grounds, HurryingAnIncubatingPotMakesItReadyForThreeThousandCoins) {
  struct Case {
    int coin;
    bool paid;
  };
  for (const Case c : {Case{3000, true}, Case{2999, false}}) {
    SCOPED_TRACE(c.coin);
    GroundsGame g;
    // Amber over an insect of level 5 with two battles to go. The cases differ only in coins, the
    // exact price and one below it.
    g.veteran(c.coin, {GroundsGame::pot(2, "3001", 5, 2), GroundsGame::pot(0), GroundsGame::pot(0),
                       GroundsGame::pot(0)});
    g.load();
    EXPECT_TRUE(g.shown("saisyu1/kohaku"));
    EXPECT_EQ(g.sprite("saisyu1/kohaku/ika_0"), "Sprites/ika");
    // The sprite's name gives only the sheet, so the log line is what tells which picture of it
    // was chosen for the battles left.
    EXPECT_TRUE(g.logged("pot 1 incubating, ika_2")) << "two battles left";
    EXPECT_EQ(g.find("saisyu1")["color"][3], 0) << "the amber stands in for the pot";
    const Json before = g.stored();
    g.click("saisyu1");
    EXPECT_TRUE(g.shown("Canvas/MSTPnl"));
    // This field shows the coins the player has, not the price, hence 2,999 in the case that falls
    // short.
    EXPECT_EQ(g.text("Canvas/MSTPnl/ccval"), c.paid ? "3,000" : "2,999");
    g.clips();
    g.click("Canvas/MSTPnl/YesBtn");
    const Json after = g.stored();
    if (!c.paid) {
      EXPECT_TRUE(g.played("Audio/bu"));
      EXPECT_TRUE(after == before);
      g.click("Canvas/MSTPnl/NoBtn");
      EXPECT_FALSE(g.shown("Canvas/MSTPnl"));
      continue;
    }
    EXPECT_TRUE(g.played("Audio/coin2"));
    EXPECT_EQ(after["coin"], 0);
    // Paying changes only the state, from incubating to ready: the insect inside stays the one
    // that was fed for.
    EXPECT_EQ(after["TsuboList"][0]["st"], 3);
    EXPECT_EQ(after["TsuboList"][0]["TYPE_ID"], "3001");
    g.advance(0.5);  // the grounds load again
    EXPECT_EQ(g.scene(), "CharMori");
    EXPECT_TRUE(g.shown("saisyu1/bicon_1"));
    EXPECT_EQ(g.sprite("saisyu1/bicon_1"), "Sprites/bicon");
    // The mark hints at the kind of insect: type 3001 here is given bicon_2, while 2001 in the
    // hatching test gets bicon_0.
    EXPECT_TRUE(g.logged("pot 1 ready, marked bicon_2")) << "a butterfly is coming";
    EXPECT_EQ(g.problems(), "");
  }
}

TEST(Grounds, AReadyPotHatchesIntoTheNewInsectsPanelAndJoinsAtOnce) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    GroundsGame g(21, language);
    // No coins at all, since hatching a ready pot costs nothing. The ready one is second, so a
    // hatch that took the first pot would be noticed.
    g.veteran(0, {GroundsGame::pot(1), GroundsGame::pot(3, "2001", 20), GroundsGame::pot(0),
                  GroundsGame::pot(0)});
    g.load();
    EXPECT_TRUE(g.shown("saisyu2/bicon_1"));
    EXPECT_TRUE(g.logged("pot 2 ready, marked bicon_0")) << "a stag beetle is coming";
    EXPECT_FALSE(g.shown(kPanel));
    g.click("saisyu2");
    // Read before the panel is looked at: the insect is saved by the tap itself, so leaving
    // without closing the panel would not lose it.
    const Json record = g.stored();
    ASSERT_EQ(record["myBugs"].size(), 4u);
    const Json& bug = record["myBugs"][3];
    // The three starters hold the numbers 1 to 3, so the newcomer takes 4.
    EXPECT_EQ(bug["idx"], 4);
    expectNewInsect(record, bug, "2001", 20);
    EXPECT_EQ(record["TsuboList"][1]["st"], 1);
    EXPECT_EQ(record["TsuboList"][1]["TYPE_ID"], "2001") << "kept until fed again";
    EXPECT_FALSE(g.shown("saisyu2"));
    EXPECT_TRUE(g.shown("newbtl(Clone)"));

    // The panel opens at once with the insect's summary, its greeting and its slots.
    g.step(2);
    EXPECT_TRUE(g.shown(kPanel));
    EXPECT_FALSE(g.shown("Canvas/RightTop"));
    EXPECT_FALSE(g.shown("LeftTop/bkbtn"));
    const Json* row = masterOf(record, "2001", "TYPE_ID");
    std::string name = (*row)[language == std::string("English") ? "TYPE_NAME_EN" : "TYPE_NAME"];
    // rfind with position 0 tests only whether the text begins with the name, so the greeting
    // after it is free to vary.
    EXPECT_EQ(g.text(kPanel + "/getComArea/Text").rfind(name, 0), 0u);
    EXPECT_EQ(g.text(kPanel + "/tmc1/lvl"), "Lv.20");
    EXPECT_EQ(g.text(kPanel + "/tmc1/blife"), "+ " + std::to_string(bug["bonusStmn"].get<int>()));
    // The panel numbers its slots from 1 and the record from 0, so pup1 shows Leafs[0]. A slot
    // shows its lock exactly when it is not open in the record.
    for (int d = 1; d <= 8; ++d) {
      const std::string pup = kPanel + "/leafpnl/pup" + std::to_string(d);
      const Json& slot = bug["Leafs"][d - 1];
      EXPECT_EQ(g.shown(pup + "/lock"), !slot["op"].get<bool>()) << pup;
      EXPECT_EQ(g.sprite(pup + "/tpicon"), slot["type"] == 1 ? "Sprites/sord" : "Sprites/harticn");
    }
    // Slot 4 of a level-20 insect is halfway open.
    EXPECT_NEAR(g.find(kPanel + "/leafpnl/pup5/nxtbar/bar")["size"][0].get<double>(), 68 * 4 / 8.0,
                0.01);
    // Its first skill opens the skill panel, and again closes it.
    g.click(kPanel + "/tmc1/waza1");
    EXPECT_TRUE(g.shown("newPanel/wazapanel"));
    EXPECT_NE(g.text("newPanel/wazapanel/ttl"), "");
    g.screenshot(picturePath(std::string("grounds_hatch_") + language + ".png"));
    g.click(kPanel + "/tmc1/waza1");
    EXPECT_FALSE(g.shown("newPanel/wazapanel"));

    g.click(kPanel + "/CloseBtn");
    EXPECT_FALSE(g.shown(kPanel));
    EXPECT_TRUE(g.shown("Canvas/RightTop"));
    EXPECT_TRUE(g.shown("LeftTop/bkbtn"));
    // Closing the panel must not store the insect a second time.
    EXPECT_EQ(g.stored()["myBugs"].size(), 4u) << "added once";
    EXPECT_EQ(g.problems(), "");
  }
}

TEST(Grounds, AHatchThatCannotBeMadeKeepsThePotReady) {
  GroundsGame g;
  // No master row has this type, so the hatch finds nothing to build from. Were the pot emptied
  // first, the player would lose it for nothing, hence the comparison of the whole record.
  g.veteran(0, {GroundsGame::pot(3, "no such insect", 5), GroundsGame::pot(0), GroundsGame::pot(0),
                GroundsGame::pot(0)});
  g.load();
  const Json before = g.stored();
  g.click("saisyu1");
  EXPECT_TRUE(g.stored() == before) << "nothing is lost: the pot stays ready";
  EXPECT_TRUE(g.shown("saisyu1"));
}

TEST(Grounds, TheDrawLeavesAPresentThatJoinsOnlyWhenTapped) {
  GroundsGame g(9);
  g.veteran(3500);
  g.load();
  g.click("tabims/saisyugac");
  EXPECT_TRUE(g.shown("Canvas/Gacha"));
  EXPECT_EQ(g.text("Canvas/Gacha/ccval"), "3,500");
  g.clips();
  g.click("Canvas/Gacha/YesBtn");
  EXPECT_TRUE(g.played("Audio/coin"));
  Json record = g.stored();
  // 3,500 less the price of 3,000. The insect drawn is put aside in prsTsubo and not yet among
  // myBugs, which still has only the three starters.
  EXPECT_EQ(record["coin"], 500);
  EXPECT_EQ(g.text("RightTop/TeamPanel/cointxt"), "500");
  ASSERT_TRUE(record["prsTsubo"].is_object());
  // Type and level are copied out now, because collecting the present clears prsTsubo and they are
  // needed afterwards to check the insect.
  const std::string drawn = record["prsTsubo"]["TYPE_ID"];
  const Json* row = masterOf(record, drawn, "TYPE_ID");
  ASSERT_NE(row, nullptr);
  // The draw is left to chance, so the test checks its limits: rarity 4 or more, and a level from
  // 4 to 8.
  EXPECT_GE(dDataBeetle::fc((*row)["RARE"].get<std::string>()), 4);
  int lvl = record["prsTsubo"]["INSECT_LVL"];
  EXPECT_GE(lvl, 4);
  EXPECT_LE(lvl, 8) << "nine stages reached";
  EXPECT_EQ(record["myBugs"].size(), 3u);

  g.advance(1.2);  // the present shows a second later
  EXPECT_TRUE(g.shown("newbtl(Clone)"));
  EXPECT_TRUE(g.shown("tabims/bikuri"));
  EXPECT_FALSE(g.shown("tabims/saisyugac"));
  EXPECT_FALSE(g.shown(kPanel)) << "a present waits to be tapped";
  EXPECT_TRUE(g.played("Audio/syakin"));
  record = g.stored();
  EXPECT_EQ(record["myBugs"].size(), 3u) << "not yet collected";
  // The encyclopedia marks the insect as found once the present shows, ahead of its being
  // collected.
  EXPECT_EQ((*masterOf(record, record["prsTsubo"]["TYPE_ID"], "TYPE_ID"))["FLG"], true);
  g.screenshot(picturePath("grounds_present.png"));

  // A second draw while it waits would lose it: refused.
  g.ok({{"cmd", "call"}, {"path", "Main"}, {"component", "ceMain"}, {"method", "GachaStart"}});
  // The draw's button is hidden by now, so the controller was called directly. The present already
  // waiting must come through unchanged.
  EXPECT_TRUE(g.played("Audio/bu"));
  EXPECT_TRUE(g.stored() == record);

  g.click("newbtl(Clone)");
  record = g.stored();
  ASSERT_EQ(record["myBugs"].size(), 4u);
  EXPECT_TRUE(record["prsTsubo"].is_null());
  EXPECT_EQ(record["myBugs"][3]["idx"], 4);
  expectNewInsect(record, record["myBugs"][3], drawn, lvl);
  EXPECT_TRUE(g.shown(kPanel));
  EXPECT_FALSE(g.shown("tabims/bikuri"));
  EXPECT_FALSE(g.shown("newbtl(Clone)"));
  EXPECT_EQ(g.problems(), "");

  // Short of coins: only the refusal sound.
  GroundsGame poor;
  // One coin below the price, the nearest miss there is.
  poor.veteran(2999);
  poor.load();
  const Json before = poor.stored();
  poor.click("tabims/saisyugac");
  poor.clips();
  poor.click("Canvas/Gacha/YesBtn");
  EXPECT_TRUE(poor.played("Audio/bu"));
  EXPECT_TRUE(poor.stored() == before);
  poor.click("Canvas/Gacha/NoBtn");
  EXPECT_FALSE(poor.shown("Canvas/Gacha"));
}

TEST(Grounds, ABattleGiftWaitsOnItsSpotAndTakesTheNextNumberWhenTapped) {
  GroundsGame g(13);
  Json record = g.veteran(0, {GroundsGame::pot(3, "1001", 3), GroundsGame::pot(0),
                              GroundsGame::pot(0), GroundsGame::pot(0)});
  // Set by hand in the place where a draw would leave its insect. The level differs from that of
  // the ready pot, so the two cannot be confused.
  record["prsTsubo"] = GroundsGame::pot(0, "3001", 7);
  g.store(record);
  g.load();
  EXPECT_TRUE(g.shown("tabims/bikuri"));
  EXPECT_FALSE(g.shown("tabims/saisyugac")) << "no draw while a present waits";
  EXPECT_EQ(g.stored()["myBugs"].size(), 3u);
  // A pot hatched first takes number 4; the present, tapped after, number 5.
  g.click("saisyu1");
  // The hatched insect's panel is put away first, as its view takes the place of the grounds' own
  // buttons.
  g.click(kPanel + "/CloseBtn");
  // The insect just hatched has a copy of the same name on the grounds, so the index is needed to
  // choose between them.
  g.click("newbtl(Clone)[0]");  // the present, made first
  record = g.stored();
  ASSERT_EQ(record["myBugs"].size(), 5u);
  EXPECT_EQ(record["myBugs"][3]["idx"], 4);
  // The number is given when the present is tapped and not when it is laid down; otherwise it
  // would clash with the insect hatched in between.
  EXPECT_EQ(record["myBugs"][4]["idx"], 5);
  expectNewInsect(record, record["myBugs"][4], "3001", 7);
  EXPECT_TRUE(record["prsTsubo"].is_null());
  EXPECT_EQ(g.problems(), "");
}

TEST(Grounds, TheFeedingLessonLeavesOnlyTheFirstPotAndThePotLessonShowsOnce) {
  {
    GroundsGame g;
    Json record = g.veteran(0);
    record["tutrial"] = 2;
    g.store(record);
    g.load();
    EXPECT_TRUE(g.shown("saisyu1/yaji"));
    EXPECT_FALSE(g.shown("TwitBtn"));
    // After each tap half a second passes, long enough for a change of scene to have happened if
    // the tap had been taken.
    for (const char* dead : {"store", "tento2", "LeftTop/bkbtn", "RightTop/TeamPanel/tmbtn"}) {
      g.click(dead);
      g.advance(0.5);
      EXPECT_EQ(g.scene(), "CharMori") << dead << " does nothing in the lesson";
    }
    EXPECT_EQ(g.stored()["tutrial"], 2);
    g.screenshot(picturePath("grounds_lesson2.png"));
    g.click("saisyu1");
    g.advance(0.5);
    // These statics carry the choice over to the feeding scene: the first pot counts as 0, and the
    // lesson asks for 1.
    EXPECT_EQ(tbMain::TsuboIndex, 0);
    EXPECT_EQ(tbMain::cntHitsuyou, 1);
    const Json shipped = g.ok({{"cmd", "scenes"}})["scenes"];
    // The pot's hand-over is checked in any case, but the arrival only when the game lists the
    // feeding scene.
    if (std::find(shipped.begin(), shipped.end(), "Tsubo") != shipped.end()) {
      EXPECT_EQ(g.scene(), "Tsubo") << "the first pot goes to feeding";
    }
  }
  {
    GroundsGame g(5, "Japanese");
    Json record = g.veteran(0);
    record["tutrial"] = 3;
    g.store(record);
    g.load();
    EXPECT_TRUE(g.shown("Canvas/ttl5"));
    EXPECT_FALSE(g.shown("TwitBtn"));
    // The step to 4 is stored as soon as the lesson appears, before it is closed. This is what
    // keeps it from showing again on the second load below.
    EXPECT_EQ(g.stored()["tutrial"], 4);
    g.screenshot(picturePath("grounds_lesson3_Japanese.png"));
    g.click("Canvas/ttl5/CloseBtn");
    EXPECT_FALSE(g.shown("Canvas/ttl5"));
    g.load();
    EXPECT_FALSE(g.shown("Canvas/ttl5")) << "once";
    EXPECT_TRUE(g.shown("TwitBtn"));
  }
}

TEST(Grounds, TheStoreBadgeShowsOnceTheStoresRewardIsBack) {
  // The stamp is read as a whole number; text that is none reads as 0, long past.
  const std::pair<const char*, bool> cases[] = {
      {"", true}, {"20261223095959", true}, {"20261223100100", false}, {"tomorrow", true}};
  for (const auto& [stamp, badge] : cases) {
    SCOPED_TRACE(stamp);
    // A new game for each stamp, so no badge is left over from the case before.
    GroundsGame g;
    Json record = g.veteran(0);
    // Replaces the far-off time that veteran() puts in. Against the clock at ten, a stamp one
    // second earlier is already due and one a minute later is not.
    record["nowdate"] = stamp;
    g.store(record);
    g.load();
    EXPECT_EQ(g.shown("store/bikkuri"), badge);
  }
}

TEST(Grounds, AShareStartedPaysOneRewardWhenThePanelCloses) {
  GroundsGame g(17);
  g.veteran(100);
  g.load();
  g.click("TwitBtn");
  g.step(5);
  ASSERT_TRUE(g.shown("Canvas/TweetPanel"));
  // Closed without sharing: nothing.
  Json before = g.stored();
  g.click("Canvas/TweetPanel/CloseBtn");
  // Since nothing has changed, `before` also serves as the starting point for the shared case
  // further down.
  EXPECT_TRUE(g.stored() == before);
  EXPECT_FALSE(g.shown("Canvas/getItemPanel"));

  g.click("TwitBtn");
  g.step(5);
  g.click("Canvas/TweetPanel/ShareBtn");
  g.step(5);
  EXPECT_EQ(g.grounds("twiFlg"), true);
  // The sheet belongs to the device and the panel to the game. The reward comes when the latter
  // closes, provided a share was begun.
  g.click("ShareOverlay/ShareBackdrop/SharePanel/ShareClose");  // the device's share sheet
  g.click("Canvas/TweetPanel/CloseBtn");
  EXPECT_TRUE(g.shown("Canvas/getItemPanel"));
  Json after = g.stored();
  // The reward is either coins or one nut, and the test accepts both. A gain over the 100 coins at
  // the start tells which it was; the other kind must then not have been given as well.
  int coins = after["coin"].get<int>() - 100;
  size_t nuts = after["Kinomis"].size() - before["Kinomis"].size();
  if (coins > 0) {
    EXPECT_GE(coins, 300);
    EXPECT_LE(coins, 999);
    EXPECT_EQ(nuts, 0u);
    EXPECT_EQ(g.sprite("Canvas/getItemPanel/knmimg"), "Sprites/coin/coin1");
  } else {
    // No coins came, so exactly one nut must have been added. It is last in the list, and its kind
    // also names the picture shown.
    ASSERT_EQ(nuts, 1u);
    int kind = after["Kinomis"].back();
    EXPECT_GE(kind, 1);
    EXPECT_LE(kind, 7);
    EXPECT_EQ(g.sprite("Canvas/getItemPanel/knmimg"), "Sprites/kinomi" + std::to_string(kind));
  }
  // A second close of the same share pays nothing more.
  g.ok({{"cmd", "call"}, {"path", "Main"}, {"component", "ceMain"}, {"method", "TwitterClose"}});
  // The first close used up the share, so closing again leaves the record as it was.
  EXPECT_TRUE(g.stored() == after);
  EXPECT_EQ(g.problems(), "");
}

// The whole loop of a new player: the first pot fed in the feeding scene, three battles won while
// it incubates, the insect hatched on the grounds, then met in the encyclopedia and the list.
TEST(Grounds, AFedPotHatchesAfterThreeBattlesIntoTheEncyclopediaAndTheList) {
  GroundsGame g(23);
  g.ok({{"cmd", "load"}, {"scene", "map"}});  // a new game: the starters join
  Json record = g.stored();
  record["tutrial"] = 4;
  // Four nuts of one kind, just enough to fill the four places of the pot.
  record["Kinomis"] = {1, 1, 1, 1};
  for (Json& bug : record["myBugs"]) bug["lvl"] = 30;  // strong enough to win quickly
  g.store(record);
  g.load();
  g.click("saisyu1");
  g.advance(0.5);
  ASSERT_EQ(g.scene(), "Tsubo");
  // Each nut is taken from the same pile and put on the next place, with a frame in between so
  // that one drop is dealt with before the next drag begins.
  for (int i = 1; i <= 4; ++i) {
    g.ok({{"cmd", "drag"},
          {"from", "DragArea/kinomiw1/kinom"},
          {"to", "DropArea/kinomiw" + std::to_string(i)}});
    g.step(1);
  }
  g.click("DropArea/EsaButton");
  Json fed = g.stored()["TsuboList"][0];
  ASSERT_EQ(fed["st"], 2) << "fed";
  EXPECT_EQ(fed["BTLCOUNT"], 3);
  // What grows in the pot is settled at feeding. Type and level are kept here to show that the
  // very same insect hatches three battles later.
  const std::string type = fed["TYPE_ID"];
  const int lvl = fed["INSECT_LVL"];
  g.advance(1.5);
  EXPECT_EQ(g.scene(), "CharMori") << "back on the grounds";
  EXPECT_TRUE(g.shown("saisyu1/kohaku"));

  for (int battle = 1; battle <= 3; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    g.start(0, mapStageLevel(1, 1));
    bool won = false;
    // Five frames a turn, counted as 5/30 s, up to 300 s of play or 1,800 turns. The limit makes a
    // battle that never ends fail instead of hanging the run.
    for (double t = 0; t < 300 && !won; t += 5 / 30.0) {
      g.step(5);
      won = g.main("ClearFlg") == true;
    }
    ASSERT_TRUE(won);
    const Json pot = g.stored()["TsuboList"][0];
    // Each win takes one off, leaving 2, 1 and 0; the pot turns ready only with the third.
    EXPECT_EQ(pot["BTLCOUNT"], 3 - battle);
    EXPECT_EQ(pot["st"], battle == 3 ? 3 : 2);
  }

  g.load();
  EXPECT_TRUE(g.shown("saisyu1/bicon_1"));
  g.click("saisyu1");
  record = g.stored();
  ASSERT_EQ(record["myBugs"].size(), 4u);
  const Json bug = record["myBugs"][3];
  expectNewInsect(record, bug, type, lvl);
  EXPECT_TRUE(g.shown(kPanel));
  g.click(kPanel + "/CloseBtn");

  // The encyclopedia shows the new type in colour on its page.
  size_t at = 0;
  while (at < record["Master"].size() && record["Master"][at]["TYPE_ID"] != type) ++at;
  // Without a matching row `at` would equal the table's size, and the page worked out from it
  // would mean nothing.
  ASSERT_LT(at, record["Master"].size());
  g.ok({{"cmd", "load"}, {"scene", "zukan"}});
  // Ten entries to a page, in table order. Row 23, for example, takes 23 / 10 = 2 taps and is
  // entry 23 % 10 + 1 = 4 there.
  for (size_t page = 0; page < at / 10; ++page) g.click("Canvas/nxtbtn");
  const std::string entry = "Canvas/pnl/ent" + std::to_string(at % 10 + 1);
  EXPECT_EQ(g.sprite(entry + "/face"), "Char/" + bug["keyIMG"].get<std::string>());
  EXPECT_FALSE(g.shown(entry + "/unknown")) << "found";

  // The list shows it among the four.
  g.ok({{"cmd", "load"}, {"scene", "charlist"}});
  g.step(3);
  bool listed = false;
  // The place of the new card is not assumed: shown cards are searched until one holds the insect
  // with both the right number and the right picture. A card without an insect has no object in
  // `mb` and is passed over.
  for (int i = 1; i <= 15 && !listed; ++i) {
    const std::string card = "Canvas/cPanel/card" + std::to_string(i);
    if (!g.shown(card)) continue;
    Json mb =
        g.ok({{"cmd", "get"}, {"path", card}, {"component", "tCharPnl"}, {"field", "mb"}})["value"];
    listed = mb.is_object() && mb["idx"] == 4 && mb["keyIMG"] == bug["keyIMG"];
  }
  EXPECT_TRUE(listed);
  g.screenshot(picturePath("grounds_loop_charlist.png"));
}

}  // namespace
}  // namespace engine::testing
