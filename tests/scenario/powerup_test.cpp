// The power-up scene through the driver, as a player meets it: a record with the starting team,
// coins and leaves of both kinds; levels bought with coins and refused with the refusal sound;
// leaf cards dragged onto the insect's slots through the real input routing; all leaves taken
// off; the stored record read back after each step. Pictures go to
// <build>/test-pictures/powerup_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/data/RecordJson.h"
#include "game/data/dDataBeetle.h"
#include "game/scenes/powerup/pMain.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

// Both prefixes lead to names that count from 1 (pup1, leaf1), while the record counts a bug's
// slots from 0, so slot 2 of the record is pup3 on the panel.
const std::string kPanel = "Canvas/Detail/newPanel";
const std::string kCards = "Canvas/Inventory/leafpnl";

// A leaf with mbIdx 0 is worn by nobody, and its slot then stays 0 as well. The defaults therefore
// describe a free leaf, which is also what a leaf must look like once it is taken off.
Json leaf(int lid, int type, int power, int mbIdx = 0, int slot = 0) {
  return {{"lid", lid}, {"type", type}, {"power", power}, {"mbIdx", mbIdx}, {"mbLeafIndex", slot}};
}

// Drives the scene through commands and judges it by the record read back with stored(). The
// scene's statics outlive a game, so they are reset on the way in and on the way out; otherwise an
// insect chosen in one test would still be chosen in the next.
struct PowerupGame : BattleGame {
  explicit PowerupGame(const std::string& language = "English") : BattleGame(7, language) {
    pMain::ResetStatics();
  }
  ~PowerupGame() { pMain::ResetStatics(); }

  Json stored() { return callStatic("dDataBeetle", "MyLoad"); }
  void store(const Json& record) { callStatic("dDataBeetle", "MySave", Json::array({record})); }
  void click(const std::string& path) {
    ok({{"cmd", "click"}, {"path", path}});
    step(2);  // a relay turns the release into its click in the next frame step
  }
  void drag(const std::string& from, const std::string& to) {
    ok({{"cmd", "drag"}, {"from", from}, {"to", to}});
    step(1);
  }
  std::string text(const std::string& path) { return find(path)["text"]; }
  Json pmain(const std::string& field) {
    return ok(
        {{"cmd", "get"}, {"path", "Main"}, {"component", "pMain"}, {"field", field}})["value"];
  }

  // The starters, insect 1 with slots: 0 life and 1 attack open, 2 life closed two level-ups
  // short; 12 life and attack leaves, of which leaf 9 is worn by insect 2.
  Json setUp(int coin) {
    // The record has to be complete and stored before the scene loads, because the scene shows
    // what it finds in the store.
    Json record = callStatic("dDataBeetle", "AddStarterTeam");
    record["tutrial"] = 3;
    record["coin"] = coin;
    Json& slots = record["myBugs"][0]["Leafs"];
    slots[1]["type"] = 1;
    // Each level bought takes one off kaiho: from 2, the first purchase leaves 1 and the second
    // opens the slot.
    slots[2]["kaiho"] = 2;
    record["myBugs"][1]["Leafs"][0]["type"] = 0;
    record["Leafs"] = Json::array();
    // Type and power follow from the lid, so a test can rebuild the leaf it expects: leaf 4 is a
    // life leaf of 40, leaf 7 an attack leaf of 70. They are added in lid order, which puts leaf n
    // at index n - 1.
    for (int lid = 1; lid <= 12; ++lid)
      record["Leafs"].push_back(leaf(lid, lid % 2, 10 * lid, lid == 9 ? 2 : 0));
    store(record);
    ok({{"cmd", "load"}, {"scene", "powerup"}});
    // Read back after the load, so a later comparison with this baseline shows only what the
    // test's own actions changed.
    return stored();
  }

  // The path of the card showing leaf `lid` on the current page, empty when none does.
  std::string cardOf(int lid) {
    // Only the page now showing is searched, so an empty answer can also mean that the leaf is on
    // another page.
    for (int i = 1; i <= pMain::kPageSize; ++i) {
      const std::string path = kCards + "/leaf" + std::to_string(i);
      if (!shown(path)) continue;
      Json held =
          ok({{"cmd", "get"}, {"path", path}, {"component", "pLeafPnl"}, {"field", "dLeaf"}});
      // The type is checked before the lid is read, so a card whose field holds no leaf is passed
      // over.
      if (held["value"].is_object() && held["value"]["lid"] == lid) return path;
    }
    return "";
  }
  Json leafOf(const Json& record, int lid) {
    for (const Json& l : record["Leafs"])
      if (l["lid"] == lid) return l;
    // A missing leaf answers null, which equals no leaf a test expects, so the comparison fails
    // with a readable message.
    return nullptr;
  }
};

TEST(Powerup, ALevelIsBoughtWithCoinsOrRefusedWithTheRefusalSound) {
  // A rarity-1 insect at level 4 costs 1000 coins; with exactly that the purchase leaves none.
  struct Case {
    int coin;
    bool bought;
  };
  // Each price limit gets a game of its own, so the purchase in the first case can't leak into the
  // second.
  for (const Case c : {Case{1000, true}, Case{999, false}}) {
    SCOPED_TRACE(c.coin);
    PowerupGame g;
    const Json before = g.setUp(c.coin);
    // Takes the sounds made so far out of the way, so those read after the purchase belong to the
    // two clicks.
    g.clips();
    g.click(kPanel + "/lvlbtn");
    EXPECT_TRUE(g.shown("Canvas/lvluppnl"));
    EXPECT_EQ(g.text("Canvas/lvluppnl/frame/lvlupcin"), "1,000");
    g.click("Canvas/lvluppnl/frame/LvlUp");
    const Json after = g.stored();
    std::vector<std::string> clips = g.clips();
    if (!c.bought) {
      EXPECT_TRUE(after == before) << "a refused level changes nothing";
      EXPECT_EQ(clips.back(), "Audio/bu");
      EXPECT_EQ(g.text(kPanel + "/pnllvl"), "Lv.4");
      continue;
    }
    // Searched for anywhere in the list, since other sounds may come after the coins; the refusal
    // above has to be the very last one.
    EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/coin"), clips.end());
    const Json& bug = after["myBugs"][0];
    EXPECT_EQ(after["coin"], 0);
    EXPECT_EQ(bug["lvl"], 5);
    EXPECT_EQ(bug["nextLevel"], 0);
    EXPECT_EQ(bug["nextLevelBs"], dDataBeetle::ExpThreshold("1", 5));
    EXPECT_EQ(bug["Leafs"][2]["kaiho"], 1) << "the first closed slot counts down";
    EXPECT_EQ(g.text(kPanel + "/pnllvl"), "Lv.5");
    EXPECT_EQ(g.text("Canvas/CoinBar/cointxt"), "0");
    EXPECT_EQ(g.text("Canvas/lvluppnl/frame/lvlupcin"), "1,200") << "the next level's price";
    EXPECT_TRUE(after["myBugs"][1] == before["myBugs"][1]) << "only the insect shown grows";
    // One more level opens slot 2, and the panel unlocks it.
    Json rich = after;
    // Stored behind the open scene without a reload. The purchase must work from the stored
    // record: the panel last showed 0 coins, yet 1200 are paid out of 5000 and 3800 remain.
    rich["coin"] = 5000;
    g.store(rich);
    g.click("Canvas/lvluppnl/frame/LvlUp");
    EXPECT_EQ(g.stored()["myBugs"][0]["Leafs"][2]["op"], true);
    EXPECT_FALSE(g.shown(kPanel + "/pup3/lock"));
    EXPECT_EQ(g.stored()["coin"], 5000 - 1200);
  }
}

TEST(Powerup, TheLevelPriceShownIsTheOneCharged) {
  // The prices below fit rarity / 5 x the level being bought x 1000: rarity 3 from level 9 gives 3
  // / 5 x 10 x 1000 = 6000, and one level later 6600. What falls short of a whole coin is cut off,
  // in the price shown and in the one charged alike.
  struct Case {
    const char* key;
    int rare, lvl;
    const char* price;
    int cost;
    const char* next;
  };
  // In single precision 7 / 5 x 9 x 1000 falls just short of 12600.
  const Case cases[] = {{"btl26", 3, 9, "6,000", 6000, "6,600"},
                        {"btl74", 7, 8, "12,599", 12599, "14,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PowerupGame g;
    Json record = g.callStatic("dDataBeetle", "AddStarterTeam");
    record["tutrial"] = 3;
    // Enough for either price, so neither case can end in a refusal.
    record["coin"] = 20000;
    record["myBugs"][0]["keyIMG"] = c.key;
    record["myBugs"][0]["lvl"] = c.lvl;
    g.store(record);
    g.ok({{"cmd", "load"}, {"scene", "powerup"}});
    g.click(kPanel + "/lvlbtn");
    EXPECT_EQ(g.text("Canvas/lvluppnl/frame/lvlupcin"), c.price);
    g.click("Canvas/lvluppnl/frame/LvlUp");
    const Json after = g.stored();
    EXPECT_EQ(after["coin"], 20000 - c.cost);
    // The threshold belongs to the level just reached, hence lvl + 1: (3 + 10) x 10 x 100 = 13000
    // for the first case and (7 + 10) x 9 x 100 = 15300 for the second.
    EXPECT_EQ(after["myBugs"][0]["nextLevelBs"], (c.rare + 10) * (c.lvl + 1) * 100);
    EXPECT_EQ(g.text("Canvas/lvluppnl/frame/lvlupcin"), c.next);
  }
}

TEST(Powerup, ALeafIsSetByADragOnlyIntoAnOpenSlotOfItsType) {
  struct Case {
    const char* what;
    int lid;   // odd lids are attack leaves, even ones life leaves
    int slot;  // 0 life, 1 attack, 2 life but closed
    bool set;
  };
  const Case cases[] = {
      {"life leaf into the life slot", 4, 0, true},
      {"attack leaf into the attack slot", 7, 1, true},
      {"attack leaf into the life slot", 5, 0, false},
      {"life leaf into the attack slot", 6, 1, false},
      {"life leaf into the closed life slot", 8, 2, false},
      {"a leaf another insect wears moves here", 9, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PowerupGame g;
    const Json before = g.setUp(0);
    // Looked up before the drag, because the card is addressed by its place on the page and not by
    // its leaf.
    const std::string card = g.cardOf(c.lid);
    ASSERT_NE(card, "");
    const std::string pup = kPanel + "/pup" + std::to_string(c.slot + 1);
    g.drag(card, pup);
    const Json after = g.stored();
    if (!c.set) {
      EXPECT_TRUE(after == before);
      EXPECT_FALSE(g.shown(pup + "/leaf"));
      continue;
    }
    // A leaf names one wearer only, so moving it overwrites the old one: leaf 9 goes from insect
    // 2, slot 0 to insect 1, slot 1, and insect 2 no longer has it.
    EXPECT_EQ(g.leafOf(after, c.lid), leaf(c.lid, c.lid % 2, 10 * c.lid, 1, c.slot));
    EXPECT_TRUE(g.shown(pup + "/leaf"));
    EXPECT_EQ(g.text(pup + "/leaf/lff/Text"), "+" + std::to_string(10 * c.lid));
    // The card is looked up afresh, as the leaf need not be on the same card after the drop.
    EXPECT_TRUE(g.shown(g.cardOf(c.lid) + "/facelbl")) << "the card shows who wears it";
    // The card went home after the drop.
    EXPECT_EQ(g.find(card)["position"], g.find(g.cardOf(c.lid))["position"]);
  }
}

TEST(Powerup, ADropReplacesTheSlotsLeafAndAllLeavesComeOff) {
  PowerupGame g;
  g.setUp(0);
  g.drag(g.cardOf(2), kPanel + "/pup1");
  g.drag(g.cardOf(4), kPanel + "/pup1");  // replaces leaf 2
  g.drag(g.cardOf(3), kPanel + "/pup2");
  Json worn = g.stored();
  // The leaf pushed out of the slot goes back to the inventory as free; it is not used up.
  EXPECT_EQ(g.leafOf(worn, 2)["mbIdx"], 0);
  EXPECT_EQ(g.leafOf(worn, 4), leaf(4, 0, 40, 1, 0));
  EXPECT_EQ(g.leafOf(worn, 3), leaf(3, 1, 30, 1, 1));
  g.drag(g.cardOf(4), kPanel + "/pup1");  // onto the slot it sits in: it stays
  EXPECT_TRUE(g.stored() == worn);

  // A card left over from before another save names a leaf the record no longer has: the slot
  // keeps the leaf it holds rather than being emptied for nothing.
  const std::string stale = g.cardOf(12);
  Json sold = worn;
  // Index 11 is leaf 12, the one the stale card names.
  sold["Leafs"].erase(sold["Leafs"].begin() + 11);
  g.store(sold);
  g.drag(stale, kPanel + "/pup1");
  EXPECT_TRUE(g.stored() == sold);
  // Puts the full record back, so the removal below starts from insect 1 wearing leaves 3 and 4.
  g.store(worn);

  g.click(kPanel + "/delBtn");
  const Json bare = g.stored();
  // Both the wearer and the slot number must return to 0, not the wearer alone.
  for (int lid : {3, 4}) EXPECT_EQ(g.leafOf(bare, lid), leaf(lid, lid % 2, 10 * lid));
  EXPECT_EQ(g.leafOf(bare, 9), leaf(9, 1, 90, 2, 0)) << "another insect keeps its leaf";
  EXPECT_FALSE(g.shown(kPanel + "/pup1/leaf"));
  EXPECT_FALSE(g.shown(kPanel + "/pup2/leaf"));
}

TEST(Powerup, TheStatsShownAreTheFightersStatsWithItsLeaves) {
  PowerupGame g;
  Json record = g.setUp(0);
  // Leaf 12 adds 120 life and leaf 11 adds 110 attack.
  g.drag(g.cardOf(12), kPanel + "/pup1");
  g.drag(g.cardOf(11), kPanel + "/pup2");
  record = g.stored();

  dDataBeetle db;
  std::string error;
  // The fighter is built from the same stored record the panel shows, so a difference can only
  // come from how the two work out the stats.
  ASSERT_TRUE(Codec<dDataBeetle>::decode(record, db, error)) << error;
  const dDataBeetle::MyBugs& bug = db.myBugs[0];
  bMain::stageIndex = 50;  // no home-ground bonus there
  bPlayer fighter;
  fighter.SetData(db, bug, *db.BugInf(bug.keyIMG), std::nullopt, std::nullopt);
  // The panel's number leaves the bonus out and shows it in a label of its own, while the
  // fighter's life has it included, so it is added here before comparing. Attack and recovery are
  // compared the same way.
  EXPECT_EQ(std::stoi(g.text(kPanel + "/pnllifeval")) + bug.bonusStmn,
            static_cast<int>(fighter.life));
  EXPECT_EQ(std::stoi(g.text(kPanel + "/pnlatkval")) + bug.bounsAtck,
            static_cast<int>(fighter.attack));
  EXPECT_EQ(std::stoi(g.text(kPanel + "/pnlrcvval")) + bug.bounsRecv,
            static_cast<int>(fighter.recv));
  // Checks the number without the fighter, so an error shared by panel and fighter would still
  // show: the level's own life plus the 120 of leaf 12.
  EXPECT_EQ(std::stoi(g.text(kPanel + "/pnllifeval")),
            dDataBeetle::LevelStat(db.BugInf(bug.keyIMG)->BASE_STMN,
                                   db.BugInf(bug.keyIMG)->ADD_STMN, bug.lvl) +
                120)
      << "the life leaf counts";
  EXPECT_EQ(g.text(kPanel + "/pnllifevapls"), "+0");
  EXPECT_EQ(g.text(kPanel + "/rrtxt"), "★");
  EXPECT_EQ(g.find(kPanel + "/zksicn")["sprite"], "Sprites/icnsord") << "a fighter's badge";
  EXPECT_EQ(g.text(kPanel + "/pnlname"), "Japanese Rhinoceros Beetle");
}

TEST(Powerup, TheInventoryPagesByFifteenStrongestFirst) {
  PowerupGame g;
  Json record = g.setUp(0);
  // Leaves 13 to 15 get powers 513 to 515 and leaf 16 gets 1, below even leaf 1 with its 10. So 15
  // leads the first page and 16 is alone on the second.
  for (int lid = 13; lid <= 16; ++lid)
    record["Leafs"].push_back(leaf(lid, 0, lid == 16 ? 1 : 500 + lid));
  g.store(record);
  // The scene loaded with 12 leaves; the list has to be rebuilt to take in the four stored since.
  g.ok({{"cmd", "call"}, {"path", "Main"}, {"component", "pMain"}, {"method", "LeafPanel"}});
  EXPECT_EQ(g.cardOf(16), "") << "the weakest of 16 is on the second page";
  EXPECT_EQ(g.cardOf(15), kCards + "/leaf1");
  EXPECT_EQ(g.text("Canvas/Inventory/pgtxt"), "1 / 2");
  g.click("Canvas/Inventory/pgnext");
  EXPECT_EQ(g.cardOf(16), kCards + "/leaf1");
  EXPECT_FALSE(g.shown(kCards + "/leaf2"));
  g.click("Canvas/Inventory/pgnext");
  EXPECT_EQ(g.pmain("pgIdx"), 0) << "the page wraps";
  // Back from the first page wraps too, to the last one, index 1 of two pages.
  g.click("Canvas/Inventory/pgback");
  EXPECT_EQ(g.pmain("pgIdx"), 1);
}

TEST(Powerup, TheTutorialsHandGivesWayToTheBackArrowOnTheFirstChange) {
  PowerupGame g;
  Json record = g.callStatic("dDataBeetle", "AddStarterTeam");
  record["tutrial"] = 1;
  record["Leafs"] = {leaf(1, 0, 30)};
  g.store(record);
  g.ok({{"cmd", "load"}, {"scene", "powerup"}});
  EXPECT_EQ(g.stored()["tutrial"], 2) << "entering the scene moves the tutorial on";
  EXPECT_TRUE(g.shown("Canvas/ttrl/hand"));
  EXPECT_FALSE(g.shown("Canvas/backbtn/yaji"));
  g.drag(g.cardOf(1), kPanel + "/pup1");
  EXPECT_EQ(g.leafOf(g.stored(), 1)["mbIdx"], 1);
  EXPECT_FALSE(g.shown("Canvas/ttrl/hand"));
  EXPECT_TRUE(g.shown("Canvas/backbtn/yaji"));
}

TEST(Powerup, TheMapsInsectIsShownAndTheBackButtonLeavesSafely) {
  PowerupGame g("Japanese");
  Json record = g.callStatic("dDataBeetle", "AddStarterTeam");
  record["tutrial"] = 3;
  // Makes insect 2's second slot a life slot, so that leaf 1, a life leaf worn there, fits it and
  // appears on pup2.
  record["myBugs"][1]["Leafs"][1]["type"] = 0;
  record["Leafs"] = {leaf(1, 0, 40, 2, 1), leaf(2, 1, 25), leaf(3, 0, 15, 1, 0)};
  g.store(record);
  // Must be set before the load: the scene takes the insect to show from this static, and insect 2
  // here proves that it doesn't just show the first.
  g.setStatic("pMain", "mb", record["myBugs"][1]);
  g.ok({{"cmd", "load"}, {"scene", "powerup"}});
  EXPECT_EQ(g.text(kPanel + "/pnlname"), "コクワガタ");
  EXPECT_EQ(g.text(kPanel + "/pnllvl"), "レベル4");
  EXPECT_EQ(g.pmain("selMyb")["idx"], 2);
  EXPECT_EQ(g.text(kPanel + "/pup2/leaf/lff/Text"), "+40");
  g.screenshot(picturePath("powerup_ja.png"));
  g.click(kPanel + "/waza1");
  EXPECT_TRUE(g.shown(kPanel + "/wazapanel"));
  EXPECT_EQ(g.text(kPanel + "/wazapanel/ttl"), "はさみうち");
  g.screenshot(picturePath("powerup_skill_ja.png"));
  // The same button closes the skill panel again, which must happen before the level panel is
  // pictured.
  g.click(kPanel + "/waza1");
  EXPECT_FALSE(g.shown(kPanel + "/wazapanel"));
  g.click(kPanel + "/lvlbtn");
  g.screenshot(picturePath("powerup_lvlup_ja.png"));
  g.click("Canvas/lvluppnl/frame/Close");
  EXPECT_FALSE(g.shown("Canvas/lvluppnl"));

  // Loaded by itself the scene has no scene before it: back goes to the map, shipped or not.
  size_t mark = g.ok({{"cmd", "log"}, {"since", 0}})["next"];
  g.click("Canvas/backbtn");
  g.advance(1);
  bool left = g.scene() == "map";
  const Json log = g.ok({{"cmd", "log"}, {"since", mark}});  // kept: the loop reads into it
  for (const Json& line : log["lines"])
    if (line.get<std::string>().find("scene not found: map") != std::string::npos) left = true;
  EXPECT_TRUE(left);
  const Json after = g.stored();
  // Only the insects and leaves are compared, because the map may change other parts of the record
  // when it starts.
  EXPECT_TRUE(after["myBugs"] == record["myBugs"] && after["Leafs"] == record["Leafs"])
      << "looking and leaving store nothing";
}

TEST(Powerup, FromTheMapsTeamPanelAndBackToTheMap) {
  PowerupGame g;
  // The clock is set to the same day as the stored nowDate, so the map doesn't take the visit for
  // the start of a new day.
  g.ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
  g.ok({{"cmd", "ads"}, {"fill", false}});
  Json record = g.callStatic("dDataBeetle", "AddStarterTeam");
  record["tutrial"] = 4;
  record["stageList"] = {1};
  record["nowDate"] = "20261223";
  g.store(record);
  g.ok({{"cmd", "load"}, {"scene", "map"}});
  g.click("Canvas/LeftTop/TemBtn");
  g.click("Canvas/TeamPnl/tmbtn2");
  g.advance(1);
  ASSERT_EQ(g.scene(), "powerup");
  EXPECT_EQ(g.text(kPanel + "/pnlname"), "Small Stag Beetle");
  // The insect tapped on the map arrives through a static, so this checks the handover itself and
  // not only the name drawn from it.
  EXPECT_EQ(g.pmain("cliMyBug")["idx"], 2);
  g.click("Canvas/backbtn");
  g.advance(1);
  EXPECT_EQ(g.scene(), "map") << "back to where the player came from";
}

TEST(Powerup, PicturesOfEachPanelInEnglish) {
  PowerupGame g;
  // Enough coins for the level's price of 1000, so the level-up picture shows a purchase the
  // player can afford.
  g.setUp(3000);
  g.drag(g.cardOf(12), kPanel + "/pup1");
  g.drag(g.cardOf(11), kPanel + "/pup2");
  g.screenshot(picturePath("powerup_en.png"));
  g.click(kPanel + "/waza1");
  g.screenshot(picturePath("powerup_skill_en.png"));
  g.click(kPanel + "/waza1");
  g.click(kPanel + "/lvlbtn");
  g.screenshot(picturePath("powerup_lvlup_en.png"));
  // Reads the log from its start, so a problem from loading, dragging or any of the panels fails
  // the test.
  EXPECT_EQ(joinLines(problemsSince(g.host->log(), 0)), "");
}

}  // namespace
}  // namespace engine::testing
