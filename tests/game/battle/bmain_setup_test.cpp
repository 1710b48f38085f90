// The battle's set-up: the team on the field and on its panels, the stage table, the enemy pool,
// the tutorial battle, and a scene that leaves its optional objects out.
#include <set>

#include "game/framework/_Animation.h"
#include "game/framework/_Button.h"
#include "game/services/ShareController.h"
#include "tests/game/battle/bmain_fixture.h"

namespace bmain_test {
namespace {

// An object without an Image and an Image without a sprite both give "", so an empty result does
// not tell them apart. Pictures held by a SpriteRenderer are not read.
std::string spritePath(engine::GameObject g) {
  if (auto* image = g.getComponent<engine::Image>()) return image->sprite.path;
  return "";
}
// The marker for a missing Text differs from an empty label, so a failed comparison shows which of
// the two it met.
std::string textOf(engine::GameObject g) {
  auto* label = g.getComponent<engine::Text>();
  return label ? label->text : "<no text>";
}
// The order of the list is kept, so comparing names also checks the order of the objects.
std::vector<std::string> names(const std::vector<engine::GameObject>& objects) {
  std::vector<std::string> out;
  for (const engine::GameObject& g : objects) out.push_back(g.name());
  return out;
}

using SetupTest = BattleTest;

TEST_F(SetupTest, ThreeFightersStartTogetherWiredToTheirOwnPanels) {
  Field field;
  // The points are listed as 7, 2, 5 on purpose: sorting by number puts point2 first, and the wave
  // of the first frame uses it up.
  field.points = {{7, {4, 4, 0}}, {2, {-4, 4, 0}}, {5, {0, 2, 0}}};
  play(0, field);

  EXPECT_EQ(names(battle().players), (std::vector<std::string>{"player1", "player2", "player3"}));
  EXPECT_EQ(names(battle().mstPlayers), names(battle().players));
  // The scene file places the fighters at x = -2, 0 and 2 with y = -2, so standing at startPos
  // shows that the set-up moved them.
  for (const engine::GameObject& g : battle().players)
    EXPECT_EQ(g.position(), (engine::Vec3{0, -8, 0})) << g.name() << " stands at startPos";
  EXPECT_EQ(battle().camObj, find("player1"));
  // The first frame's wave took point2: the points go in number order, not file order.
  EXPECT_EQ(names(battle().point), (std::vector<std::string>{"point5", "point7"}));

  EXPECT_FALSE(find("Canvas/EndPanel").activeSelf());
  EXPECT_FALSE(find("Canvas/EndPanel2").activeSelf());
  EXPECT_EQ(textOf(find("Canvas/StageLevel")), "Lv. 3");
  // The scene file has neither "pCanvas" nor "VidzRew"; both must come into being while the battle
  // starts.
  engine::GameObject pCanvas = find("pCanvas");
  ASSERT_TRUE(pCanvas);
  EXPECT_EQ(pCanvas.getComponent<engine::Canvas>()->worldCamera, find("Main Camera"));
  EXPECT_TRUE(find("VidzRew"));

  ASSERT_EQ(battle().temas.size(), 3u);
  EXPECT_EQ(battle().temas[1].keyIMG, "kwg29");
  auto* walk = find("player1/img").getComponent<_Animation>();
  ASSERT_EQ(walk->sprites.size(), 2u);
  EXPECT_EQ(walk->sprites[0].path, "Image/btl42_001");
  EXPECT_EQ(walk->sprites[1].path, "Image/btl42_002");
  EXPECT_EQ(spritePath(find("Canvas/pnl1/face")), "Char/btl42");
  EXPECT_EQ(textOf(find("Canvas/pnl1/face/name")), "Japanese Rhinoceros Beetle");
  EXPECT_EQ(spritePath(find("Canvas/pnl1/waza1/waza")), "Sprites/waza/wz_tackle");
  EXPECT_EQ(textOf(find("Canvas/pnl1/waza1/wazan")), "Horn Tackle");

  for (int n = 1; n <= 3; ++n) {
    engine::GameObject fighter = find("player" + std::to_string(n));
    EXPECT_EQ(fighter.getComponent<bPlayer>()->Panel, find("Canvas/pnl" + std::to_string(n)));
  }
  // Each panel's first skill button fires its own fighter's skill and no other.
  bMain::stopFlg = false;
  // play() left the fighters frozen, so stopFlg is cleared before the click. The middle panel is
  // pressed because a handler tied by mistake to the first or the last fighter would then show up.
  // No frame runs before the checks, so the click alone must set the time.
  find("Canvas/pnl2/waza1").getComponent<_Button>()->OnClick();
  EXPECT_GT(find("player2").getComponent<bPlayer>()->wazaDeatTime, 0);
  EXPECT_EQ(find("player1").getComponent<bPlayer>()->wazaDeatTime, 0);
  EXPECT_EQ(find("player3").getComponent<bPlayer>()->wazaDeatTime, 0);
}

TEST_F(SetupTest, OneFighterRunsAloneAndTheOtherPanelsStayUnwired) {
  Field field;
  field.fighters = 1;
  // The saved team still has three places; only the scene is short of fighters.
  play(0, field);

  EXPECT_EQ(names(battle().players), std::vector<std::string>{"player1"});
  EXPECT_EQ(names(battle().mstPlayers), std::vector<std::string>{"player1"});
  ASSERT_EQ(battle().temas.size(), 1u) << "team places without a fighter are skipped";
  for (const char* button : {"Canvas/pnl2/waza1", "Canvas/pnl2/waza2", "Canvas/pnl3/waza1"})
    EXPECT_FALSE(find(button).getComponent<_Button>()->_dOnClick) << button;
  // The panel's Image exists in the scene without a sprite, so an empty path means the set-up left
  // it alone.
  EXPECT_EQ(spritePath(find("Canvas/pnl2/face")), "");
  EXPECT_TRUE(find("Canvas/pnl1/waza1").getComponent<_Button>()->_dOnClick);
  // The extra second lets the code that runs every frame meet the missing fighters as well, not
  // just the set-up.
  runSeconds(1);
  EXPECT_TRUE(errors().empty()) << joined(errors());
}

TEST_F(SetupTest, TheSecondSkillButtonShowsOnlyForASecondSkill) {
  struct Case {
    int secondSkill;
    bool shown;
    const char* label;
  };
  // The skill table has a skill 0 of its own, yet a second skill of 0 is none.
  for (const Case& c : {Case{0, false, ""}, Case{16, true, "Pincer Grip"}}) {
    SCOPED_TRACE("SKILL_ID2 " + std::to_string(c.secondSkill));
    // The record is saved before play(), which then keeps it instead of storing the default one.
    // myBugs[0] is the insect of player1.
    savePlayer(false, [&](dDataBeetle& d) { d.myBugs[0].SKILL_ID2 = c.secondSkill; });
    play(0);
    engine::GameObject button = find("Canvas/pnl1/waza2");
    EXPECT_EQ(button.activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(textOf(button.findChild("wazan")), c.label);
    }
    // The button and the fighter's own skill data must agree: a hidden button goes with an empty
    // waza2Prm.
    EXPECT_EQ(find("player1").getComponent<bPlayer>()->waza2Prm.empty(), !c.shown);
  }
}

TEST_F(SetupTest, EachAreaDressesItsStageFromTheStageTable) {
  struct Case {
    int index;
    const char* music;
    int insType, rareStart, rareEnd;
    const char* atPoints;  // template copied to every spawn point
  };
  // In each row the music number is index / 5 + 1, rounded down: 33 gives 7, and 44 and 45 lie on
  // either side of the step from 9 to 10. insType runs 1, 2, 3 over the areas and is 0 in the last
  // two, while the rarity range rises after every third area.
  const Case cases[] = {
      {0, "Audio/stage1bgm", 1, 1, 2, nullptr},     {7, "Audio/stage2bgm", 2, 1, 2, "tanburu"},
      {12, "Audio/stage3bgm", 3, 1, 2, nullptr},    {17, "Audio/stage4bgm", 1, 3, 5, nullptr},
      {22, "Audio/stage5bgm", 2, 3, 5, "yukidama"}, {27, "Audio/stage6bgm", 3, 3, 5, nullptr},
      {33, "Audio/stage7bgm", 1, 6, 7, nullptr},    {36, "Audio/stage8bgm", 2, 6, 7, nullptr},
      {44, "Audio/stage9bgm", 3, 6, 7, nullptr},    {45, "Audio/stage10bgm", 0, 8, 8, nullptr},
      {50, "Audio/stage11bgm", 0, 8, 8, nullptr},
  };
  Field field;
  field.points = {{1, {-4, 4, 0}}, {3, {4, 4, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage index " + std::to_string(c.index));
    // The mark is taken before the scene loads because the music starts with it.
    size_t mark = soundMark();
    play(c.index, field);

    std::vector<std::string> music;
    for (const engine::PlayRecord& r : playsSince(mark))
      if (r.clip.find("bgm") != std::string::npos) music.push_back(r.clip);
    // The scene's AudioSource names stage1bgm and plays on awake, so in the other areas a start of
    // that default clip would appear here as an extra entry.
    EXPECT_EQ(music, std::vector<std::string>{c.music}) << "one piece of music, looping";
    EXPECT_TRUE(find("Main").getComponent<engine::AudioSource>()->loop);
    EXPECT_EQ(bMain::insType, c.insType);
    EXPECT_EQ(bMain::insRareStart, c.rareStart);
    EXPECT_EQ(bMain::insRareEnd, c.rareEnd);

    // Both templates are checked in every area, so one that turns up in the wrong stage fails too.
    for (const char* placed : {"tanburu", "yukidama"}) {
      std::vector<engine::GameObject> copies = copiesOf(placed);
      if (c.atPoints && std::string(c.atPoints) == placed) {
        // Both points carry a copy although the first wave uses up one of them in the same frame.
        ASSERT_EQ(copies.size(), 2u) << placed;
        EXPECT_EQ(copies[0].position(), find("point1").position());
        EXPECT_EQ(copies[1].position(), find("point3").position());
      } else {
        EXPECT_TRUE(copies.empty()) << placed;
      }
    }
    engine::Color icon = find("Canvas/RightTop/camBtn").getComponent<engine::Image>()->color;
    // Comparing two truths checks both directions: black icons at index 12, and no black icons at
    // the other indexes.
    EXPECT_EQ(icon == (engine::Color{0, 0, 0, 1}), c.index == 12) << "black corner icons";
    engine::Color sky = find("Main Camera").getComponent<engine::Camera>()->backgroundColor;
    EXPECT_EQ(sky == (engine::Color{1, 1, 1, 1}), c.index == 50) << "white sky";
    EXPECT_EQ(find("suimen").activeSelf(), c.index != 50);
  }
}

TEST_F(SetupTest, TheEnemyPoolFollowsTheStageWhateverWasPlayedBefore) {
  // In play order: the pool filters are statics, so each stage must set its own.
  struct Case {
    int index;
    int insType;  // 0: any
    int rare;     // lowest rarity; the highest is rare + span
    int span;
  };
  // Wide pools (every kind, rarity 8) alternate with narrow ones (one kind, rarity 1 to 2), so a
  // filter kept from the stage before gives a wrong pool. The last two rows differ only in kind.
  // The fixture resets the statics once per test, not between these plays.
  const Case cases[] = {{47, 0, 8, 0}, {3, 1, 1, 1}, {45, 0, 8, 0}, {14, 3, 1, 1},
                        {49, 0, 8, 0}, {5, 2, 1, 1}, {0, 1, 1, 1}};
  Field field;
  field.points = {};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage index " + std::to_string(c.index));
    play(c.index, field);
    // Each play() loads a new controller, so the table is fetched again inside the loop.
    const dDataBeetle& db = battle().db;
    // The expected size is counted straight from the master table. Together with the check of each
    // row below, it catches rows left out as well as rows that don't belong.
    size_t expected = 0;
    for (const auto& row : db.Master) {
      float rare = Base::ic(row.RARE);
      bool typeFits = c.insType == 0 || Base::ic(row.INSEC_TYPE) == c.insType;
      if (typeFits && rare >= c.rare && rare <= c.rare + c.span) ++expected;
    }
    // Without this an empty match would let the size check pass as 0 == 0 and the loop over the
    // rows check nothing.
    ASSERT_GT(expected, 0u);
    EXPECT_EQ(battle().btlLst.size(), expected);
    std::set<std::string> kinds;
    for (const auto& row : battle().btlLst) {
      float rare = Base::ic(row.RARE);
      EXPECT_TRUE(rare >= c.rare && rare <= c.rare + c.span) << row.IMG << " RARE " << row.RARE;
      if (c.insType != 0) {
        EXPECT_EQ(row.INSEC_TYPE, std::to_string(c.insType)) << row.IMG;
      }
      kinds.insert(row.INSEC_TYPE);
    }
    // A kind filter left over from an earlier stage would leave a single kind here.
    if (c.insType == 0) {
      EXPECT_GT(kinds.size(), 1u) << "every kind of rarity 8 may come";
    }
  }
}

TEST_F(SetupTest, TheTutorialBattleSharesNothingAndItsPanelResumesTheBattle) {
  // This stores tutrial = 0, which makes the battle start at ttStep 1; the default record stores 1
  // and starts at 0.
  savePlayer(/*tutorial=*/true);
  play(0);
  EXPECT_EQ(bMain::ttStep, 1);
  EXPECT_FALSE(find("Social"));
  EXPECT_FALSE(find("Canvas/stTwt"));
  EXPECT_FALSE(find("Canvas/stTwtPnl"));

  // The first contact with an enemy stops the battle on the tutorial panel.
  bMain::ttStep = 2;
  // The stopped state is set by hand instead of playing up to a contact, so that ttNext has a
  // step, a stop and an open panel to change.
  bMain::stopFlg = true;
  find("Canvas/ttpnl").setActive(true);
  // Taken just before the call, so the single sound counted is the one ttNext plays, the clip the
  // scene gives as audPuni.
  size_t mark = soundMark();
  battle().ttNext(3);
  EXPECT_EQ(bMain::ttStep, 3);
  EXPECT_FALSE(bMain::stopFlg);
  EXPECT_FALSE(find("Canvas/ttpnl").activeSelf());
  std::vector<engine::PlayRecord> plays = playsSince(mark);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Audio/puni");
}

TEST_F(SetupTest, AfterTheFirstVictoryTheSharePanelIsPreparedHidden) {
  play(0);
  EXPECT_EQ(bMain::ttStep, 0);
  // The scene file holds none of "Social", "stTwt" and "stTwtPnl", so finding them shows that the
  // set-up added them. The assertion comes first because the next line reads a component of the
  // object.
  ASSERT_TRUE(find("Social"));
  EXPECT_TRUE(find("Social").getComponent<ShareController>());
  engine::GameObject panel = find("Canvas/stTwtPnl");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel.activeSelf());
  engine::GameObject opener = find("Canvas/stTwt");
  ASSERT_TRUE(opener);
  EXPECT_EQ(opener.position(), find("Canvas/RightTop").position());
}

TEST_F(SetupTest, AStageWithoutItsOptionalObjectsRunsWithoutErrors) {
  // One fighter, no spawn points (the boss comes at once), no weather line, no "kznpos",
  // "suimen" or trees: rain, volcano and last-area stages must all get by.
  Field field;
  field.fighters = 1;
  field.points = {};
  field.weatherLine = false;
  field.areaObjects = false;
  // By the five-to-an-area rule these indexes fall in areas 3, 6, 9, 10 and 11.
  for (int index : {12, 27, 42, 47, 50}) {
    SCOPED_TRACE("stage index " + std::to_string(index));
    play(index, field);
    // Three seconds give more than twenty weather ticks and time for several volcano drops, so the
    // places where the objects are looked up are reached repeatedly.
    runSeconds(3);
    EXPECT_TRUE(errors().empty()) << joined(errors());
    EXPECT_TRUE(battle().BossFlg);
    if (index == 27) {
      // play() moves the log mark at each load, so lines from the stages before are not counted.
      EXPECT_EQ(logged("no camps1").size(), 1u) << "said once, not every tick";
    }
  }
}

}  // namespace
}  // namespace bmain_test
