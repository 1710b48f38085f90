// The second victory panel: coins, the picked-up leaves and nuts made owned and listed one after
// another, the area chip with the scene it leads to, and the rewarded double coins.
#include <set>

#include "game/framework/_NbCountUp.h"
#include "tests/game/battle/results_fixture.h"

namespace bmain_test {
namespace {

// Checks what a won battle writes into the player's stored record when its second result panel
// opens, and what that panel then shows and offers. A test stores a starting record, starts a
// battle through won, which sets the pickups by hand, and calls EndPanelOpen2 directly. The
// outcome is read back with stored(), a fresh load, so a change that lives only in memory does not
// count. The starting record has to be saved first, because the gains are judged against it.
class SecondPanelTest : public ResultsTest {
 protected:
  // A won battle of `stageIndex` at `stageLvl` that picked up `leaves` leaves and `nuts`.
  void won(int stageIndex, int stageLvl, int leaves, std::vector<int> nuts) {
    play(stageIndex, {}, stageLvl);
    battle().leafCount = leaves;
    battle().kinomiLst = std::move(nuts);
  }
  engine::GameObject vidzButton() { return find("Canvas/EndPanel2/VidzButton"); }
};

TEST_F(SecondPanelTest, CoinsLeavesAndNutsAreStoredTheMomentThePanelOpens) {
  dDataBeetle::Leaf old;
  old.lid = 7;
  old.power = 1;
  saveRecord(false, [&](dDataBeetle& r) {
    r.coin = 1000;
    r.Leafs = {old};
    r.Kinomis = {2};
  });
  won(3, 4, 12, {3, 1, 3, 3, 1, 5});
  battle().EndPanelOpen2();

  const dDataBeetle r = stored();
  // Only what the panel added, as the record started with 1000 coins. Stage level 4 must give 850
  // to 899.
  const int coins = r.coin - 1000;
  EXPECT_GE(coins, 4 * 200 + 50);
  EXPECT_LE(coins, 4 * 200 + 99);
  // New nuts go behind the owned 2 in the order picked up, repeats kept; they are grouped by kind
  // only in the list on screen.
  EXPECT_EQ(r.Kinomis, (std::vector<int>{2, 3, 1, 3, 3, 1, 5}));
  ASSERT_EQ(r.Leafs.size(), 13u);
  std::set<int> types;
  // Index 0 is the leaf owned before, with lid 7, so the twelve new ones sit at 1 to 12 and take
  // the lids 8 to 19.
  for (size_t i = 1; i < r.Leafs.size(); ++i) {
    const dDataBeetle::Leaf& leaf = r.Leafs[i];
    SCOPED_TRACE("leaf " + std::to_string(i));
    EXPECT_EQ(leaf.lid, 7 + static_cast<int>(i)) << "numbered on from the largest";
    EXPECT_EQ(leaf.mbIdx, 0) << "set into no insect";
    types.insert(leaf.type);
    if (leaf.type == 1) {
      EXPECT_GE(leaf.power, 4 * 30);
      EXPECT_LE(leaf.power, 4 * 50);
    } else {
      EXPECT_EQ(leaf.type, 0);
      EXPECT_GE(leaf.power, 4 * 70);
      EXPECT_LE(leaf.power, 4 * 100);
    }
  }
  EXPECT_EQ(types, (std::set<int>{0, 1})) << "both kinds after the first battle ever won";
  EXPECT_FALSE(find("Canvas/EndPanel").activeSelf());
  EXPECT_TRUE(find("Canvas/EndPanel2").activeSelf());
  auto* count = find("Canvas/EndPanel2/cointxt").getComponent<_NbCountUp>();
  EXPECT_EQ(count->addnumb, coins);

  // The list: every leaf with its kind and power, then the nuts by kind in the order first
  // picked up, each appearing 0.2 s after the one before with its sound.
  std::vector<engine::GameObject> items = rewardItems();
  // Six nuts make three entries: 3, 1, 3, 3, 1, 5 becomes three of kind 3, two of kind 1 and one
  // of kind 5.
  ASSERT_EQ(items.size(), 12u + 3u);
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const dDataBeetle::Leaf& leaf = r.Leafs[i + 1];
    EXPECT_EQ(items[i].name(), "gtleaf(Clone)");
    EXPECT_EQ(textOf(below(items[i], "tpname")), leaf.type == 1 ? "Attack Leaf" : "Life Leaf");
    EXPECT_EQ(textOf(below(items[i], "lff/Text")), "+" + std::to_string(leaf.power));
    auto* icon = below(items[i], "lff/typimg").getComponent<engine::Image>();
    EXPECT_EQ(icon->sprite.path, leaf.type == 1 ? "Sprites/atack" : "Sprites/love");
    EXPECT_EQ(icon->color, Base::toColor(leaf.type == 1 ? "#F33FC7" : "#00DCFF", 1));
  }
  const std::pair<const char*, const char*> nuts[] = {
      {"Sprites/kinomi3", " × 3"}, {"Sprites/kinomi1", " × 2"}, {"Sprites/kinomi5", " × 1"}};
  for (size_t k = 0; k < 3; ++k) {
    engine::GameObject item = items[12 + k];
    EXPECT_EQ(item.name(), "gtkinomi(Clone)");
    EXPECT_EQ(below(item, "Image").getComponent<engine::Image>()->sprite.path, nuts[k].first);
    EXPECT_EQ(textOf(below(item, "Text")), nuts[k].second);
  }
  for (const engine::GameObject& item : items) EXPECT_FALSE(item.activeSelf());

  size_t mark = soundMark();
  double opened = now();
  std::vector<double> shown(items.size(), -1);
  while (now() - opened < 3.5) {
    step();
    // Only the first sighting is kept. An item that never appears stays at -1, which fails the
    // check below.
    for (size_t i = 0; i < items.size(); ++i)
      if (shown[i] < 0 && items[i].activeSelf()) shown[i] = now() - opened;
  }
  // The tolerance is about 0.083 s, less than half of the 0.2 s gap, so two neighbours appearing
  // together cannot both pass.
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_NEAR(shown[i], 0.2 * static_cast<double>(i + 1), 2.5 / 30) << "item " << i;
  EXPECT_EQ(playTimes(mark, "Audio/pon", opened).size(), 12u);
  EXPECT_EQ(playTimes(mark, "Audio/pichu", opened).size(), 3u);
  EXPECT_EQ(count->numb, coins) << "the count has reached the coins";
  EXPECT_EQ(stored(), r) << "nothing more is stored as the panel plays";
}

TEST_F(SecondPanelTest, TheFirstBattleEverWonGivesLifeLeavesAndNoDoubleCoins) {
  // saveRecord(true) stores tutrial as 0 and saveRecord(false) stores it as 1; after the panel
  // both must read 1. The second pass starts from a newly saved record, so the first one's leaves
  // do not count in it.
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "the first battle ever won" : "a later one");
    saveRecord(first);
    won(0, 2, 10, {});
    battle().EndPanelOpen2();
    const dDataBeetle r = stored();
    EXPECT_EQ(r.tutrial, 1);
    ASSERT_EQ(r.Leafs.size(), 10u);
    bool allLife = true;
    for (const dDataBeetle::Leaf& leaf : r.Leafs) allLife = allLife && leaf.type == 0;
    // This works in both directions: the first win must give no attack leaf, a later one at least
    // one among its ten.
    EXPECT_EQ(allLife, first);
    EXPECT_EQ(vidzButton().activeSelf(), !first);
  }
}

// The cases put five stages in a row into an area, so stage index 9 ends the second area and sets
// chip 9 / 5 = 1, while 14 sets chip 2 and 49 sets chip 9. A newly won chip leads to chipget, or
// to Ending when it completes the ten; otherwise the next scene is map.
TEST_F(SecondPanelTest, AnAreasFifthStageAwardsItsChipOnce) {
  struct Case {
    const char* name;
    int stageIndex;
    std::vector<int> chips;  // before
    std::vector<int> after;
    const char* next;
  };
  const std::vector<int> none(10, 0);
  std::vector<int> second = none;
  second[1] = 1;
  std::vector<int> allButTenth(10, 1);
  allButTenth[9] = 0;
  std::vector<int> allButThird(10, 1);
  allButThird[2] = 0;
  const std::vector<int> all(10, 1);
  const Case cases[] = {
      {"stage index 9 for the first time", 9, none, second, "chipget"},
      {"stage index 9 again", 9, second, second, "map"},
      {"another stage of the area", 8, none, none, "map"},
      {"the first stage of all", 0, none, none, "map"},
      {"the last chip missing, in the last area", 49, allButTenth, all, "Ending"},
      {"the last chip missing, in an earlier area", 14, allButThird, all, "Ending"},
      {"a record the map has not set up", 4, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "chipget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveRecord(false, [&](dDataBeetle& r) { r.chipLst = c.chips; });
    won(c.stageIndex, 3, 0, {});
    battle().EndPanelOpen2();
    EXPECT_EQ(stored().chipLst, c.after);
    EXPECT_EQ(battle().nextScene, c.next);
  }
}

TEST_F(SecondPanelTest, AWatchedAdvertisementPaysTheCoinsAgainAndLeaves) {
  engine::testing::writeFile(assets_ / "scenes/chipget.json", R"({"objects": []})");
  saveRecord(false, [&](dDataBeetle& r) { r.coin = 100; });
  won(9, 3, 0, {});
  RewordControl* rewarded = offerRewarded();
  ASSERT_NE(rewarded, nullptr);
  battle().EndPanelOpen2();
  // The panel's payment varies within a range, so it is read back here, and the advertisement must
  // add exactly the same amount again.
  const int coins = stored().coin - 100;
  ASSERT_TRUE(vidzButton().activeSelf());
  press(vidzButton());
  step();  // the relay passes the tap on in its frame step
  // An ASSERT inside the helper only returns from the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
  EXPECT_EQ(stored().coin, 100 + 2 * coins);
  runSeconds(0.5);
  EXPECT_EQ(host_->world().activeSceneName(), "chipget") << "on to the scene the panel chose";
}

TEST_F(SecondPanelTest, TheDoubleCoinsButtonDoesNothingWithoutAReadyAdvertisement) {
  enum class Ad { NoController, NotOffered, NoneLoaded };
  const std::pair<Ad, const char*> cases[] = {{Ad::NoController, "no rewarded controller"},
                                              {Ad::NotOffered, "rewarded advertisements off"},
                                              {Ad::NoneLoaded, "the network had none"}};
  for (const auto& [ad, name] : cases) {
    SCOPED_TRACE(name);
    saveRecord(false);
    won(0, 3, 0, {});
    // This and adStart are set before the frames in which the controller would load, so they
    // decide whether an advertisement is ready.
    host_->ads().behaviour().fill = ad != Ad::NoneLoaded;
    if (ad != Ad::NoController) {
      auto* rewarded = find("VidzRew").addComponent<RewordControl>();
      rewarded->adStart = ad != Ad::NotOffered;
      runSeconds(1.5);
    }
    battle().EndPanelOpen2();
    const dDataBeetle paid = stored();
    press(vidzButton());
    runSeconds(6);
    EXPECT_FALSE(host_->ads().fullScreen());
    EXPECT_EQ(stored(), paid);
    EXPECT_EQ(host_->world().activeSceneName(), "bmaintest");
    host_->ads().behaviour().fill = true;
  }
}

TEST_F(SecondPanelTest, ThePanelPaysOnceHoweverOftenItIsAskedFor) {
  saveRecord(false);
  won(0, 3, 2, {1});
  battle().EndPanelOpen2();
  // Whole records are compared, so a second payment would be noticed in the coins, the leaves or
  // the nuts.
  const dDataBeetle paid = stored();
  battle().EndPanelOpen2();
  EXPECT_EQ(stored(), paid);
}

}  // namespace
}  // namespace bmain_test
