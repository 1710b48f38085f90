// The first victory panel: the experience each team insect gains, its level-ups played one after
// another with their leaf-slot progress, the stage unlock, the pots and the gift pot. What the
// panel pays is in the stored record the moment it opens; its animation stores nothing more.
#include <algorithm>
#include <limits>

#include "tests/game/battle/results_fixture.h"

namespace bmain_test {
namespace {

using LeafInfo = dDataBeetle::LeafInfo;
using MyBugs = dDataBeetle::MyBugs;

class FirstPanelTest : public ResultsTest {
 protected:
  // Sets the first team insect up at level 1 so that a battle of stage level 1 pays exactly
  // `levelUps` levels and `spare` experience over.
  static void dueLevels(dDataBeetle& record, int levelUps, int spare = 0) {
    MyBugs& bug = record.myBugs[0];
    const std::string& rare = record.BugInf(bug.keyIMG)->RARE;
    int needed = 0;
    for (int l = 1; l <= levelUps; ++l) needed += dDataBeetle::ExpThreshold(rare, l);
    bug.lvl = 1;
    bug.nextLevelBs = dDataBeetle::ExpThreshold(rare, 1);
    bug.nextLevel = needed + spare - dDataBeetle::BattleExp(1, 1);
    ASSERT_GE(bug.nextLevel, 0);
    ASSERT_LT(spare, dDataBeetle::ExpThreshold(rare, levelUps + 1));
  }

  // Slots written one character each: 'o' open as made, '*' open on its last level-up, a digit
  // closed with that many level-ups to go. Slots past the text are closed with 8 to go.
  static std::vector<LeafInfo> slots(const std::string& text) {
    std::vector<LeafInfo> out(8);
    for (size_t s = 0; s < text.size(); ++s) {
      out[s].op = text[s] == 'o' || text[s] == '*';
      out[s].kaiho = text[s] == 'o' ? 8 : text[s] == '*' ? 0 : text[s] - '0';
    }
    return out;
  }
  static std::string slotText(const std::vector<LeafInfo>& leafs) {
    std::string out;
    for (const LeafInfo& s : leafs)
      out += s.op ? (s.kaiho <= 0 ? '*' : 'o') : static_cast<char>('0' + s.kaiho);
    return out;
  }

  // Times (since the call) at which the first panel's level label changed, over `seconds`.
  std::vector<double> levelLabelChanges(double seconds) {
    engine::GameObject label = below(insectPanel(1), "lvlPnl/pnllvl");
    std::string last = textOf(label);
    double from = now();
    std::vector<double> out;
    while (now() - from < seconds) {
      step();
      if (textOf(label) != last) out.push_back(now() - from);
      last = textOf(label);
    }
    return out;
  }
};

// The frame step counts the timers down: a time comes true within a frame or two.
constexpr double kSlack = 2.5 / 30;

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kSlack) << "entry " << i;
}

TEST_F(FirstPanelTest, AnInsectAboveTheStageLevelGainsLess) {
  struct Case {
    const char* name;
    int stageLvl;
    int lvl;
    int gain;
  };
  const Case cases[] = {
      {"four levels above: a sixteenth", 3, 7, 3000 / 16},
      {"one level above: a quarter", 3, 4, 3000 / 4},
      {"at the stage level: the whole base", 3, 3, 3000},
      {"below it: the whole base", 3, 1, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveRecord(false, [&](dDataBeetle& r) {
      r.myBugs[0].lvl = c.lvl;
      r.myBugs[0].nextLevel = 5;
    });
    play(0, {}, c.stageLvl);
    battle().EndPanelOpen();
    const dDataBeetle record = stored();
    const MyBugs* bug = record.GetMyBug(1);
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->nextLevel, 5 + c.gain);
    EXPECT_EQ(bug->lvl, c.lvl);
  }
}

// Three level-ups in one gain: each plays its fill, its new level with the chime and sparkle,
// and the progress of the first closed slot, and the next follows 2, 3 or 4 seconds later.
TEST_F(FirstPanelTest, LevelUpsFollowOneAnotherAsTheirLeafSlotsAdvance) {
  struct Case {
    const char* name;
    const char* slots;
    double gap;
    bool opens;
  };
  const Case cases[] = {
      {"every slot open: no progress", "oooooooo", 2, false},
      {"a closed slot moves nearer", "oo888888", 3, false},
      {"a slot opens at each", "oo111111", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveRecord(false, [&](dDataBeetle& r) {
      dueLevels(r, 3, 500);
      r.myBugs[0].Leafs = slots(c.slots);
    });
    play(0, {}, 1);
    size_t mark = soundMark();
    double opened = now();
    battle().EndPanelOpen();

    // Paid and stored before a single frame of the animation.
    const dDataBeetle paid = stored();
    const MyBugs& bug = *paid.GetMyBug(1);
    EXPECT_EQ(bug.lvl, 4);
    EXPECT_EQ(bug.nextLevel, 500);
    EXPECT_EQ(textOf(below(insectPanel(1), "lvlPnl/pnllvl")), "Lv.1") << "the state before";

    const double g = c.gap;
    const double end = 1 + 3 * g;
    std::vector<double> changes = levelLabelChanges(end - 0.3);
    expectTimes(changes, {2, 2 + g, 2 + 2 * g});
    EXPECT_EQ(textOf(below(insectPanel(1), "lvlPnl/pnllvl")), "Lv.4");
    engine::GameObject bar = below(insectPanel(1), "lvlPnl/nxtbar/bar");
    EXPECT_NEAR(barTarget(bar), 0, 1e-4) << "empty for the new level until the final fill";
    runSeconds(1);
    EXPECT_NEAR(barTarget(bar), 500.0f / static_cast<float>(bug.nextLevelBs), 1e-4);

    expectTimes(playTimes(mark, "Audio/kyurin", opened), {2, 2 + g, 2 + 2 * g});
    std::vector<double> fills = playTimes(mark, "Audio/kyurururu", opened);
    // Each level-up's fill, the final fill, and the other two insects' final fills at 1 s.
    expectTimes(fills, {1, 1, 1, 1 + g, 1 + 2 * g, end});
    expectTimes(playTimes(mark, "Audio/syakin", opened),
                c.opens ? std::vector<double>{4, 4 + g, 4 + 2 * g} : std::vector<double>{});

    runSeconds(3);
    EXPECT_EQ(stored(), paid) << "the animation stores nothing of its own";
  }
}

TEST_F(FirstPanelTest, EachLevelUpMovesTheFirstClosedSlotByOne) {
  struct Case {
    const char* name;
    int levelUps;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"one level-up: one step nearer", 1, "oo88", "oo788888"},
      {"an open slot later on is passed over", 1, "o3o8", "o2o88888"},
      {"its last level-up opens it", 1, "oo18", "oo*88888"},
      {"the eighth level-up since it was made opens it", 8, "oo88", "oo*88888"},
      {"the ninth moves the next one", 9, "oo88", "oo*78888"},
      {"nothing to open", 1, "oooooooo", "oooooooo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveRecord(false, [&](dDataBeetle& r) {
      dueLevels(r, c.levelUps);
      r.myBugs[0].Leafs = slots(c.before);
    });
    play(0, {}, 1);
    battle().EndPanelOpen();
    EXPECT_EQ(slotText(stored().GetMyBug(1)->Leafs), c.after);
  }
}

// The slot's own picture: its progress bar grows at t + 2, and an opening takes the lock and the
// bar away at t + 3 with its sound.
TEST_F(FirstPanelTest, TheSlotPanelShowsTheProgressThenTheOpening) {
  saveRecord(false, [&](dDataBeetle& r) {
    dueLevels(r, 2);
    r.myBugs[0].Leafs = slots("oo28");
  });
  play(0, {}, 1);
  battle().EndPanelOpen();
  engine::GameObject pup3 = below(insectPanel(1), "lfpnl/pup3");
  engine::GameObject pup1 = below(insectPanel(1), "lfpnl/pup1");
  EXPECT_FALSE(below(pup1, "lock").activeSelf()) << "an open slot shows no lock";
  EXPECT_FALSE(below(pup1, "nxtbar").activeSelf());
  ASSERT_TRUE(below(pup3, "lock").activeSelf());
  engine::GameObject bar = below(pup3, "nxtbar/bar");
  EXPECT_NEAR(barTarget(bar), 6.0f / 8, 1e-4) << "six of its eight level-ups behind it";
  step();
  EXPECT_NEAR(bar.size().x, below(pup3, "nxtbar").size().x * 6 / 8, 1e-3);

  runSeconds(3.2);  // past the first level-up's slot step (t + 2 = 3)
  EXPECT_NEAR(barTarget(bar), 7.0f / 8, 1e-4);
  EXPECT_TRUE(below(pup3, "lock").activeSelf());
  runSeconds(3);  // the second level-up began at 4; its opening comes at 4 + 3
  EXPECT_NEAR(barTarget(bar), 1, 1e-4);
  EXPECT_TRUE(below(pup3, "lock").activeSelf());
  runSeconds(1);
  EXPECT_FALSE(below(pup3, "lock").activeSelf());
  EXPECT_FALSE(below(pup3, "nxtbar").activeSelf());
}

// A starter's first threshold is 0: its level-up still shows the bar filling, and the panel
// shows over the share button, which the battle placed on the canvas after it.
TEST_F(FirstPanelTest, AStartersFirstLevelUpFillsTheBarOverTheBattle) {
  saveRecord(false, [](dDataBeetle& r) { r.myBugs[0].nextLevelBs = 0; });
  play(0, {}, 1);
  engine::GameObject canvas = find("Canvas");
  ASSERT_TRUE(canvas.findChild("stTwt"));
  battle().EndPanelOpen();
  EXPECT_EQ(canvas.child(canvas.childCount() - 1), find("Canvas/EndPanel"));
  runSeconds(1.6);
  EXPECT_NEAR(barTarget(below(insectPanel(1), "lvlPnl/nxtbar/bar")), 1, 1e-4);
}

TEST_F(FirstPanelTest, OnlyWinningTheLastStageReachedUnlocksTheNext) {
  struct Case {
    const char* name;
    int stageIndex;
    int reached;  // entries of stageList
    std::vector<int> after;
  };
  const Case cases[] = {
      {"the last stage reached", 2, 3, {1, 1, 1, 2}},
      {"an earlier stage", 0, 3, {1, 1, 1}},
      {"one already won", 2, 4, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveRecord(false, [&](dDataBeetle& r) { r.stageList.assign(c.reached, 1); });
    play(c.stageIndex);
    battle().EndPanelOpen();
    EXPECT_EQ(stored().stageList, c.after);
  }
}

TEST_F(FirstPanelTest, AGrowingPotIsReadyAfterThreeWins) {
  using Tsubo = dDataBeetle::Tsubo;
  auto pot = [](int st, int count) {
    Tsubo t;
    t.st = st;
    t.BTLCOUNT = count;
    return t;
  };
  saveRecord(false, [&](dDataBeetle& r) {
    r.TsuboList = {pot(2, 3), pot(1, 0), pot(3, 0), pot(0, 0)};
  });
  const int counts[] = {2, 1, 0};
  for (int win = 0; win < 3; ++win) {
    SCOPED_TRACE("win " + std::to_string(win + 1));
    play(0);
    battle().EndPanelOpen();
    dDataBeetle r = stored();
    EXPECT_EQ(r.TsuboList[0].BTLCOUNT, counts[win]);
    EXPECT_EQ(r.TsuboList[0].st, win < 2 ? 2 : 3);
    EXPECT_EQ(r.TsuboList[1], pot(1, 0)) << "an empty pot waits";
    EXPECT_EQ(r.TsuboList[2], pot(3, 0)) << "a ready pot stays ready";
    EXPECT_EQ(r.TsuboList[3], pot(0, 0));
    EXPECT_EQ(r.battleCount, win + 1);
  }
}

TEST_F(FirstPanelTest, AGiftPotComesNowAndThenFromACommonInsect) {
  saveRecord(false);
  int gifts = 0;
  for (int battleNo = 0; battleNo < 24; ++battleNo) {
    dDataBeetle r = stored();
    r.prsTsubo.reset();
    r.MySave();
    play(0);
    battle().EndPanelOpen();
    std::optional<dDataBeetle::Tsubo> gift = stored().prsTsubo;
    if (!gift) continue;
    ++gifts;
    const dDataBeetle::BugInfo* row = r.BugInfT(gift->TYPE_ID);
    ASSERT_NE(row, nullptr) << gift->TYPE_ID;
    EXPECT_LE(Base::ic(row->RARE), 4) << row->IMG;
    EXPECT_GE(gift->INSECT_LVL, 5);
    EXPECT_LE(gift->INSECT_LVL, 9);
  }
  // One in three: 8 expected of 24.
  EXPECT_GE(gifts, 2);
  EXPECT_LE(gifts, 16);

  // A gift already waiting is kept as it is.
  dDataBeetle r = stored();
  dDataBeetle::Tsubo waiting;
  waiting.TYPE_ID = r.Master.front().TYPE_ID;
  waiting.INSECT_LVL = 7;
  r.prsTsubo = waiting;
  r.MySave();
  for (int battleNo = 0; battleNo < 6; ++battleNo) {
    play(0);
    battle().EndPanelOpen();
    EXPECT_EQ(stored().prsTsubo, waiting);
  }
}

TEST_F(FirstPanelTest, TheFirstBattleEverWonBringsNoGiftPot) {
  saveRecord(true);
  for (int battleNo = 0; battleNo < 8; ++battleNo) {
    play(0);
    battle().EndPanelOpen();
    EXPECT_FALSE(stored().prsTsubo);
  }
}

TEST_F(FirstPanelTest, ThePanelPaysOnceHoweverOftenItIsAskedFor) {
  saveRecord(false, [&](dDataBeetle& r) { dueLevels(r, 1); });
  play(0, {}, 1);
  battle().EndPanelOpen();
  const dDataBeetle paid = stored();
  battle().EndPanelOpen();
  EXPECT_EQ(stored(), paid);
  EXPECT_EQ(paid.battleCount, 1);
}

// A save holding numbers at the ends of int (hostile or damaged): what the panels pay stops
// there instead of wrapping round to a negative purse, level or count.
TEST_F(FirstPanelTest, PaymentsStopAtTheEndsOfIntOnAHostileSave) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  saveRecord(false, [&](dDataBeetle& r) {
    r.coin = kMax;
    r.battleCount = kMax;
    dDataBeetle::Tsubo growing;
    growing.st = 2;
    growing.BTLCOUNT = kMin;
    r.TsuboList = {growing};
    r.myBugs[0].lvl = kMax;
    r.myBugs[0].nextLevel = kMax;
    r.myBugs[0].nextLevelBs = kMax;
    r.myBugs[0].Leafs[2].kaiho = kMin;  // a closed slot shown and stepped by the panel
  });
  play(0, {}, 1);
  battle().EndPanelOpen();
  battle().EndPanelOpen2();
  const dDataBeetle r = stored();
  EXPECT_EQ(r.coin, kMax);
  EXPECT_EQ(r.battleCount, kMax);
  EXPECT_EQ(r.TsuboList[0].BTLCOUNT, kMin);
  EXPECT_EQ(r.TsuboList[0].st, 3);
  EXPECT_EQ(r.myBugs[0].lvl, kMax) << "the level at the end stays there";
  EXPECT_EQ(r.myBugs[0].nextLevel, 0);
  EXPECT_TRUE(r.myBugs[0].Leafs[2].op);
}

}  // namespace
}  // namespace bmain_test
