// The battle loop's waves: one spawn point at a time, the boss with its warning, the last area's
// fixed waves and three bosses, the end of the battle either way, and waves the tables cannot
// fill.
#include <cmath>

#include "engine/core/scene_manager.h"
#include "game/data/StageData.h"
#include "game/services/InterstitialControl.h"
#include "tests/game/battle/bmain_fixture.h"

namespace bmain_test {
namespace {

using WavesTest = BattleTest;

bEnemy& foe(engine::GameObject g) { return *g.getComponent<bEnemy>(); }

// Every enemy stands within `reach` of `at` in x and in y.
void expectAround(const std::vector<engine::GameObject>& enemies, engine::Vec3 at, float reach) {
  for (const engine::GameObject& g : enemies) {
    engine::Vec3 p = g.position();
    EXPECT_LE(std::fabs(p.x - at.x), reach) << g.name();
    EXPECT_LE(std::fabs(p.y - at.y), reach) << g.name();
  }
}

std::vector<std::string> keysOf(const std::vector<engine::GameObject>& enemies) {
  std::vector<std::string> out;
  for (const engine::GameObject& g : enemies) out.push_back(foe(g).bi ? foe(g).bi->IMG : "?");
  return out;
}

TEST_F(WavesTest, EachWaveWaitsForTheFieldToClearAndTakesTheNextPoint) {
  Field field;
  field.points = {{1, {-4, 4, 0}}, {2, {4, 4, 0}}, {3, {0, 1, 0}}};
  play(2, field);

  for (int wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    std::vector<engine::GameObject> enemies = battle().enemys;
    EXPECT_GE(enemies.size(), 3u);
    EXPECT_LE(enemies.size(), 5u);
    expectAround(enemies, find("point" + std::to_string(wave)).position(), 2);
    for (const engine::GameObject& g : enemies) {
      EXPECT_EQ(g.parent(), find("CharList"));
      EXPECT_TRUE(g.name().starts_with("enemy")) << g.name();
      EXPECT_FALSE(foe(g).bossFlg);
    }
    EXPECT_EQ(battle().point.size(), static_cast<size_t>(3 - wave));
    // While anyone of the wave stands, nothing more comes.
    step(10);
    EXPECT_EQ(battle().enemys, enemies);
    clearEnemies();
    step();
  }
  EXPECT_TRUE(battle().BossFlg);
  ASSERT_EQ(battle().enemys.size(), 1u);
  EXPECT_TRUE(foe(battle().enemys[0]).bossFlg);
  EXPECT_EQ(battle().enemys[0].position(), find("pointBoss").position());
  // Every wave was announced at the comment spot.
  std::vector<engine::GameObject> alerts;
  for (const engine::GameObject& g : find("Canvas").children())
    if (g.name() == "alert") alerts.push_back(g);
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().position(), find("Canvas/Comment").position());
  EXPECT_EQ(alerts.back().findChild("alertcom").getComponent<engine::Text>()->text,
            "Here they come!");
}

TEST_F(WavesTest, WithoutSpawnPointsTheBossComesOnTheFirstFrame) {
  Field field;
  field.points = {};
  play(22, field, 4);
  ASSERT_TRUE(battle().BossFlg);
  ASSERT_EQ(battle().enemys.size(), 1u);
  engine::GameObject boss = battle().enemys[0];
  EXPECT_TRUE(foe(boss).bossFlg);
  EXPECT_EQ(battle().camObj, boss);
  EXPECT_TRUE(find("Canvas/denger"));

  // The boss of stage 22 at the stage level + 2, with its boss stats: five times the life of an
  // enemy of its row (then twice, as every enemy of stages 15 to 29).
  const dDataBeetle::BugInfo* row = battle().db.BugInf(StageData::kBosses[22].key);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(foe(boss).bi);
  EXPECT_EQ(foe(boss).bi->IMG, row->IMG);
  int life = dDataBeetle::LevelStat(row->BASE_STMN, row->ADD_STMN, 6);
  EXPECT_EQ(foe(boss).life, static_cast<float>(life * 5 * 2));
}

TEST_F(WavesTest, TheBossWarningSoundsTheSirenAndBringsTheMusicBackFivePercentHigher) {
  Field field;
  field.points = {};
  size_t mark = soundMark();
  double start = now();
  play(7, field);
  engine::GameObject camera = find("Main Camera");
  engine::GameObject boss = battle().enemys.at(0);
  auto* music = find("Main").getComponent<engine::AudioSource>();

  runSeconds(1.0);
  EXPECT_EQ(camera.position(), (engine::Vec3{0, 8, -10})) << "the camera flew to the boss";
  EXPECT_TRUE(find("Canvas/denger"));
  runSeconds(1.1);  // 2.1 s after the boss came
  EXPECT_FALSE(music->isPlaying()) << "silence before the music comes back";
  runSeconds(0.5);  // 2.6 s
  EXPECT_FALSE(find("Canvas/denger"));
  EXPECT_EQ(battle().camObj, find("player1"));
  runSeconds(1.0);
  EXPECT_EQ(camera.position(), (engine::Vec3{0, -8, -10})) << "and back to the team";
  EXPECT_TRUE(boss);

  std::vector<engine::PlayRecord> plays;
  for (const engine::PlayRecord& r : playsSince(mark))
    if (r.source == "Main") plays.push_back(r);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "Audio/stage2bgm");
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
  EXPECT_EQ(plays[1].clip, "Audio/keihou");
  EXPECT_TRUE(plays[1].loop);
  EXPECT_NEAR(plays[1].time - start, 0.3, 1.5 * kFrame);
  EXPECT_EQ(plays[2].clip, "Audio/stage2bgm");
  EXPECT_TRUE(plays[2].loop);
  EXPECT_NEAR(plays[2].time - start, 2.5, 1.5 * kFrame);
  EXPECT_FLOAT_EQ(plays[2].pitch, 1.05f);
}

TEST_F(WavesTest, TheLastAreaFightsItsFixedWavesThenThreeBosses) {
  Field field;
  field.points = {{1, {-4, 0, 0}}, {2, {4, 0, 0}}, {3, {0, 3, 0}}};
  size_t mark = soundMark();
  play(50, field, 30);
  const std::vector<std::string> first = {"btl68", "kwg72", "btf90"};
  const std::vector<std::string> last = {"btl70", "kwg69", "btf88"};
  for (int wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    EXPECT_EQ(keysOf(battle().enemys), wave < 3 ? first : last);
    expectAround(battle().enemys, find("point" + std::to_string(wave)).position(), 6);
    for (const engine::GameObject& g : battle().enemys)
      EXPECT_EQ(g.localScale(), (engine::Vec3{1, 1, 1}));
    clearEnemies();
    step();
  }
  ASSERT_TRUE(battle().BossFlg);
  EXPECT_EQ(keysOf(battle().enemys), (std::vector<std::string>{"btl72", "kwg104", "btf73"}));
  expectAround(battle().enemys, find("pointBoss").position(), 6);
  for (const engine::GameObject& g : battle().enemys) {
    EXPECT_TRUE(foe(g).bossFlg);
    // Ordinary stats: the boss flag comes after SetData (enemies of stage 30 on: three times L).
    const dDataBeetle::BugInfo& row = *foe(g).bi;
    EXPECT_EQ(foe(g).life,
              static_cast<float>(dDataBeetle::LevelStat(row.BASE_STMN, row.ADD_STMN, 30) * 3));
  }
  // No warning, no music change, no camera change.
  EXPECT_FALSE(find("Canvas/denger"));
  EXPECT_EQ(battle().camObj, find("player1"));
  runSeconds(3);
  for (const engine::PlayRecord& r : playsSince(mark))
    EXPECT_EQ(r.clip, "Audio/stage11bgm") << "at " << r.time;
}

TEST_F(WavesTest, VictoryOpensTheResultsFourSecondsAfterTheBossFalls) {
  Field field;
  field.points = {};
  play(3, field);
  runSeconds(3);  // past the warning
  // The boss falls: it leaves the list and marks the battle won.
  battle().enemys.clear();
  battle().bossClear = true;
  step();
  EXPECT_FALSE(battle().bossClear) << "seen once";
  runSeconds(3.9);
  EXPECT_FALSE(battle().ClearFlg);
  EXPECT_FALSE(find("Canvas/EndPanel").activeSelf());
  runSeconds(0.2);
  EXPECT_TRUE(battle().ClearFlg);
  EXPECT_TRUE(find("Canvas/EndPanel").activeSelf());
  battle().EndPanelOpen2();
  EXPECT_FALSE(find("Canvas/EndPanel").activeSelf());
  EXPECT_TRUE(find("Canvas/EndPanel2").activeSelf());

  // Once the results are open, losing every fighter brings no defeat panel.
  battle().players.clear();
  runSeconds(2);
  EXPECT_FALSE(battle().DeadEnd);
  EXPECT_TRUE(copiesOf("BadEnd").empty());
}

TEST_F(WavesTest, DefeatOpensItsPanelOneSecondAfterTheLastFighterFallsOnce) {
  play(3);
  battle().players.clear();
  size_t points = battle().point.size();
  runSeconds(0.9);
  EXPECT_TRUE(battle().DeadEnd);
  EXPECT_TRUE(copiesOf("BadEnd").empty());
  runSeconds(0.2);
  ASSERT_EQ(copiesOf("BadEnd").size(), 1u);
  engine::GameObject panel = copiesOf("BadEnd")[0];
  EXPECT_EQ(panel.parent(), find("Canvas"));
  EXPECT_EQ(panel.localPosition(), (engine::Vec3{0, 0, 0}));

  // Nothing else runs while nobody stands: no new wave, and the panel comes only once.
  clearEnemies();
  runSeconds(2);
  EXPECT_TRUE(battle().enemys.empty());
  EXPECT_EQ(battle().point.size(), points);
  EXPECT_EQ(copiesOf("BadEnd").size(), 1u);

  panel.findChild("bebtn1").getComponent<engine::Button>()->OnPointerClick({});
  step(2);
  EXPECT_EQ(host_->world().activeSceneName(), "map");
}

TEST_F(WavesTest, LeavingShowsTheInterstitialOutsideTheTutorialOnly) {
  struct Case {
    int ttStep;
    bool throughInterstitial;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
    SCOPED_TRACE("ttStep " + std::to_string(c.ttStep));
    play(0);
    find("Main").addComponent<InterstitialControl>();
    step();
    bMain::ttStep = c.ttStep;
    battle().nextScene = "map";
    battle().GoMap();
    step(2);
    EXPECT_EQ(host_->world().activeSceneName(), "map");
    EXPECT_EQ(!logged("(VidzI)").empty(), c.throughInterstitial);
  }
}

TEST_F(WavesTest, AWaveTheTablesCannotFillBringsNobodyAndTheBattleGoesOn) {
  Field field;
  field.points = {{1, {-4, 4, 0}}, {2, {4, 4, 0}}, {3, {0, 4, 0}}};
  play(2, field);

  // No enemy candidate at all: one line, no enemy, and the next point the frame after.
  battle().btlLst.clear();
  clearEnemies();
  step();
  EXPECT_TRUE(battle().enemys.empty());
  EXPECT_EQ(battle().point.size(), 1u);
  EXPECT_EQ(logged("the wave brings no enemy").size(), 1u);

  // A candidate no skill fits: each enemy drawn from it is left out, with a line for each.
  dDataBeetle::BugInfo odd = battle().db.Master.front();
  odd.IMG = "oddbug";
  odd.BTL_TYPE = "99";
  battle().btlLst = {odd};
  step();
  EXPECT_TRUE(battle().enemys.empty());
  EXPECT_TRUE(battle().point.empty());
  size_t leftOut = logged("insect oddbug has no skill an enemy may use").size();
  EXPECT_GE(leftOut, 3u);
  EXPECT_LE(leftOut, 5u);

  step();
  EXPECT_TRUE(battle().BossFlg) << "the boss still comes";
  EXPECT_EQ(battle().enemys.size(), 1u);
}

TEST_F(WavesTest, AKnockedOutFightersClocksRunOnWhileTheOthersAreFrozen) {
  play(0);
  engine::GameObject out = find("player2");
  auto* knocked = out.getComponent<bPlayer>();
  auto* standing = find("player1").getComponent<bPlayer>();
  knocked->wazaDeatTime = knocked->wazaDeatTime2 = 5;
  standing->wazaDeatTime = standing->wazaDeatTime2 = 5;
  out.setActive(false);
  std::erase(battle().players, out);

  runSeconds(1);
  EXPECT_NEAR(knocked->wazaDeatTime, 4, 0.05);
  EXPECT_EQ(standing->wazaDeatTime, 5) << "frozen fighters keep their clocks";
}

}  // namespace
}  // namespace bmain_test
