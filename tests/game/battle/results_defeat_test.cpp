// The defeat panel: the nuts that would be lost, listed by kind; leaving stores nothing, and a
// rewarded advertisement watched to its end keeps the nuts, and only the nuts.
#include "tests/game/battle/results_fixture.h"

namespace bmain_test {
namespace {

// Opens the defeat panel over a battle seeded with leaves and nuts, then leaves it by one of its
// two buttons and compares the whole stored record with the one expected. The first test goes
// through lost, which keeps the open panel in panel_; the second builds its battles itself, since
// an advertisement has to be on offer before the panel opens.
class DefeatTest : public ResultsTest {
 protected:
  // A lost battle that had picked up three leaves and these nuts, its panel open.
  void lost(std::vector<int> nuts) {
    // Comes first because the leaves and nuts are set on the battle it starts.
    play(0);
    battle().leafCount = 3;
    battle().kinomiLst = std::move(nuts);
    battle().BadEndPanel();
    ASSERT_EQ(copiesOf("BadEnd").size(), 1u);
    panel_ = copiesOf("BadEnd")[0];
  }
  engine::GameObject panel_;
};

TEST_F(DefeatTest, ThePanelListsTheNutsByKindAndLeavingStoresNothing) {
  saveRecord(false, [](dDataBeetle& r) { r.Kinomis = {4}; });
  const dDataBeetle before = stored();
  lost({2, 6, 2, 2});

  std::vector<engine::GameObject> items = rewardItems(panel_.path() + "/gtitems");
  // Four nuts of two kinds make two rows: 2 three times and 6 once.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(below(items[0], "Image").getComponent<engine::Image>()->sprite.path, "Sprites/kinomi2");
  EXPECT_EQ(textOf(below(items[0], "Text")), " × 3");
  EXPECT_EQ(below(items[1], "Image").getComponent<engine::Image>()->sprite.path, "Sprites/kinomi6");
  EXPECT_EQ(textOf(below(items[1], "Text")), " × 1");
  EXPECT_TRUE(below(panel_, "BEVidzButton").activeSelf());

  size_t mark = soundMark();
  double opened = now();
  // Both rows exist from the start but are switched on in turn: only the first by 0.3 s, the
  // second by 0.5 s, with one sound each.
  EXPECT_FALSE(items[1].activeSelf());
  runSeconds(0.3);
  EXPECT_TRUE(items[0].activeSelf());
  EXPECT_FALSE(items[1].activeSelf());
  runSeconds(0.2);
  EXPECT_TRUE(items[1].activeSelf());
  EXPECT_EQ(playTimes(mark, "Audio/pichu", opened).size(), 2u);

  press(below(panel_, "bebtn1"));
  step(2);
  EXPECT_EQ(host_->world().activeSceneName(), "map");
  EXPECT_EQ(stored(), before);
}

TEST_F(DefeatTest, AWatchedRescueKeepsOnlyTheNuts) {
  struct Case {
    const char* name;
    bool rewardEarned;
  };
  for (const Case& c : {Case{"watched to its end", true}, Case{"no reward earned", false}}) {
    SCOPED_TRACE(c.name);
    saveRecord(false, [](dDataBeetle& r) {
      r.Kinomis = {4};
      r.coin = 55;
    });
    dDataBeetle expected = stored();
    // The rescued nuts follow the stored 4 in the order they were picked up, repeats included;
    // coin stays at 55.
    if (c.rewardEarned) expected.Kinomis = {4, 2, 6, 2};
    play(0);
    ASSERT_NE(offerRewarded(), nullptr);
    host_->ads().behaviour().reward = c.rewardEarned;
    battle().leafCount = 3;
    battle().kinomiLst = {2, 6, 2};
    battle().BadEndPanel();
    engine::GameObject panel = copiesOf("BadEnd")[0];

    press(below(panel, "BEVidzButton"));
    ASSERT_NO_FATAL_FAILURE(watchToTheEnd());
    EXPECT_EQ(stored(), expected) << "the leaves of a lost battle are gone either way";
    runSeconds(0.5);
    // Without the reward the player is still in the battle scene, not sent to the map.
    EXPECT_EQ(host_->world().activeSceneName(), c.rewardEarned ? "map" : "bmaintest");
    // The setting lives on the host's ads, so it is put back after each case.
    host_->ads().behaviour().reward = true;
  }
}

}  // namespace
}  // namespace bmain_test
