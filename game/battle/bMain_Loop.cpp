// bMain: the battle's frame loop: defeat, weather, counters, the waves and the boss, the camera.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/bEnemy.h"
#include "game/battle/bMain.h"
#include "game/data/StageData.h"
#include "game/framework/Destroy.h"

namespace {
void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

// Returns a copy of the row, or an empty optional when the table has no such id. The fixed and
// boss waves pass the result straight to SetData, so an unknown id does not keep the enemy out of
// the battle.
std::optional<dDataBeetle::SkillInfo> skillRow(const dDataBeetle& db, int id) {
  if (const dDataBeetle::SkillInfo* skill = db.GetSkill(id)) return *skill;
  return std::nullopt;
}

// Destroys the drop once it leaves the screen, with or without a Destroy of its own.
void destroyOffScreen(GameObject drop) {
  auto* marker = drop.getComponent<Destroy>();
  if (!marker) marker = drop.addComponent<Destroy>();
  marker->FrameOutDest = true;
}
}  // namespace

void bMain::Update2() {
  // An enemy or fighter destroyed without falling must not hold the battle back.
  std::erase_if(enemys, [](const GameObject& g) { return !g; });
  std::erase_if(players, [](const GameObject& g) { return !g; });

  // ClearFlg is set when the first victory panel opens, so an empty team after that no longer
  // counts as a defeat. DeadEnd lets the panel be scheduled only once, although this branch
  // returns on every later frame and so keeps weather and waves still.
  if (!ClearFlg && players.empty()) {
    if (!DeadEnd) invoke("BadEndPanel", 1);
    DeadEnd = true;
    return;
  }

  // The clock restarts from zero rather than keeping the remainder, so there is at most one tick a
  // frame and the gap between ticks is never shorter than _tm.
  tm += deltaTime();
  if (tm > _tm) {
    WeatherTick();
    tm = 0;
  }

  setText(GO("knCount"), std::to_string(kinomiLst.size()));
  setText(GO("lfCount"), std::to_string(leafCount));

  // The battle advances only on an empty field: one spawn point per wave, then the boss wave once,
  // then the victory panel. A wave that brings nobody leaves the field empty, so the next frame
  // simply moves on.
  if (enemys.empty()) {
    if (!point.empty()) {
      GameObject spawn = point.front();
      // The point must leave the list before its wave is released, because FixedWave takes an
      // empty list to mean that this is the last one.
      point.erase(point.begin());
      ReleaseWave(spawn);
    } else if (!BossFlg) {
      // Set before the attempt, so a boss wave that throws is logged once and not started again on
      // the next frame.
      BossFlg = true;
      try {
        const StageData::Stage* stage = StageData::StageOf(stageIndex);
        if (stage && stage->fixedWaves)
          FinalBossWave();
        else
          BossWave();
      } catch (const std::exception& e) {
        engine::log().error(std::string("boss wave >- ") + e.what());
      }
    } else if (bossClear) {
      // Clearing bossClear straight away keeps the following frames from scheduling the panel
      // again during the four-second wait.
      invoke("EndPanelOpen", 4);
      bossClear = false;
    }
  }

  // A knocked-out fighter runs no frame step of its own; its clocks run on from here.
  std::vector<GameObject> team = mstPlayers;
  // Walks a copy of the list, so a PlayUpdate that changes mstPlayers cannot upset the loop.
  for (GameObject& fighter : team) {
    if (!fighter || fighter.activeSelf()) continue;
    if (auto* player = fighter.getComponent<bPlayer>()) player->PlayUpdate();
  }
}

void bMain::TimeUpdate() {
  const StageData::Stage* stage = StageData::StageOf(stageIndex);
  if (!stage || stage->weather != StageData::Weather::VolcanoBombs) return;
  GameObject crater = GO("kznpos");
  if (!crater) return;
  if (GameObject bomb = CopyIfThere("Prefab/boxkzn")) bomb.setPosition(crater.position());
}

void bMain::LateUpdate() { MoveCamera(); }

// Moves camera2 towards camObj by at most kCameraSpeed times the frame time and keeps its own
// depth. With the target 3 right and 4 up, the distance is 5, and a step of 1 moves it by (0.6,
// 0.8). Within one step it lands exactly on the target, so it never overshoots.
void bMain::MoveCamera() {
  if (!camObj || !camera2) return;
  Vec3 from = camera2.position();
  Vec3 to = camObj.position();
  float dx = to.x - from.x, dy = to.y - from.y;
  float distance = std::sqrt(dx * dx + dy * dy);
  float step = kCameraSpeed * deltaTime();
  if (distance > step && distance > 0) {
    to.x = from.x + dx / distance * step;
    to.y = from.y + dy / distance * step;
  }
  camera2.setPosition({to.x, to.y, from.z});
}

void bMain::CamChange() {
  if (players.empty()) return;
  // Steps to the next fighter and wraps from the last to the first. When camObj is not in the
  // list, as while the camera is on the boss, it starts again at the first.
  auto it = std::find(players.begin(), players.end(), camObj);
  if (it == players.end() || ++it == players.end())
    camObj = players.front();
  else
    camObj = *it;
}

// --- weather ---

void bMain::WeatherTick() {
  const StageData::Stage* stage = StageData::StageOf(stageIndex);
  if (!stage) return;
  using Weather = StageData::Weather;
  if (stage->weather == Weather::Snow) WeatherDrop("Prefab/konayuki");
  if (stage->weather == Weather::Rain) ameFlg = true;
  // Each tick without rain has a 1 in 100 chance of starting a shower. The ameFlg test prevents a
  // second roll while one is falling, so only one ShowerEnd is pending at a time.
  if (!ameFlg && stage->weather == Weather::Showers && random().rangeInclusive(0, 99) == 0) {
    ameFlg = true;
    invoke([this] { ameFlg = false; }, 10, "ShowerEnd");
  }
  if (!ameFlg) return;
  if (GameObject drop = WeatherDrop("Prefab/ame")) destroyOffScreen(drop);
  // Reached only while it rains: one tick in ten also brings a bolt, pushed downwards by the force
  // below.
  if (random().rangeInclusive(0, 9) != 0) return;
  if (GameObject bolt = WeatherDrop("Prefab/kaminari")) {
    destroyOffScreen(bolt);
    if (auto* body = bolt.getComponent<engine::Rigidbody2D>()) body->addForce({0, -50});
  }
}

// Picks a random x between camps1 and camps2 at the height of camps1; without camps2 the x is that
// of camps1. The caller must have made sure that camps1 exists, as WeatherDrop does.
Vec3 bMain::WeatherPoint() {
  GameObject left = GO("camps1"), right = GO("camps2");
  Vec3 a = left.position(), b = right ? right.position() : a;
  return {random().rangeFloat(a.x, b.x), a.y, 0};
}

GameObject bMain::WeatherDrop(const std::string& templatePath) {
  if (!GO("camps1")) {
    // Ticks keep coming for the whole battle, so the flag limits this warning to one.
    if (!weatherLineMissing_)
      engine::log().warning("weather >- no camps1 to drop " + templatePath + " from");
    weatherLineMissing_ = true;
    return {};
  }
  GameObject drop = CopyIfThere(templatePath);
  if (drop) drop.setPosition(WeatherPoint());
  return drop;
}

// --- waves ---

void bMain::ReleaseWave(GameObject spawn) {
  GameObject alert = Alert(nullptr, Msg("Com1", "Here they come!"));
  if (GameObject comment = GO("Comment")) alert.setPosition(comment.position());
  try {
    const StageData::Stage* stage = StageData::StageOf(stageIndex);
    if (stage && stage->fixedWaves)
      FixedWave(spawn.position());
    else
      RandomWave(spawn.position());
  } catch (const std::exception& e) {
    engine::log().error("wave at " + spawn.name() + " >- " + e.what());
  }
}

void bMain::RandomWave(Vec3 at) {
  int count = random().rangeInclusive(3, 5);
  if (btlLst.empty()) {
    engine::log().error("wave >- no insect of the master table fits stage " +
                        std::to_string(stageIndex) + "; the wave brings no enemy");
    return;
  }
  // count is the number of tries: an insect without a usable skill uses one up, so the wave can be
  // smaller than the 3 to 5 drawn.
  for (int i = 0; i < count; ++i) {
    Vec3 offset{random().rangeFloat(-2, 2), random().rangeFloat(-2, 2), 0};
    const dDataBeetle::BugInfo& row =
        btlLst[random().rangeExclusive(0, static_cast<int>(btlLst.size()))];
    // Points into db.Skills, so the table must not change before SetData has been called.
    std::vector<const dDataBeetle::SkillInfo*> fitting;
    for (const dDataBeetle::SkillInfo& skill : db.Skills)
      if (StageData::EnemyMayUse(skill.SKILL_ID) && dDataBeetle::SkillFits(skill, row))
        fitting.push_back(&skill);
    if (fitting.empty()) {
      engine::log().error("wave >- insect " + row.IMG + " has no skill an enemy may use; left out");
      continue;
    }
    const dDataBeetle::SkillInfo& skill =
        *fitting[random().rangeExclusive(0, static_cast<int>(fitting.size()))];
    GameObject g = SpawnEnemy(at + offset);
    if (!g) return;
    g.getComponent<bEnemy>()->SetData(row, stageLvl, skill);
  }
}

void bMain::FixedWave(Vec3 at) {
  // The wave of the last spawn point brings the second set.
  const auto& entries = point.empty() ? StageData::kFinalLastWave : StageData::kFinalWave;
  for (const StageData::WaveEntry& entry : entries) {
    Vec3 offset{random().rangeFloat(-6, 6), random().rangeFloat(-6, 6), 0};
    const dDataBeetle::BugInfo* row = db.BugInf(entry.key);
    if (!row) {
      // A missing row costs only its own entry, whereas a failed spawn below ends the wave, since
      // every entry needs the same prefab.
      engine::log().error(std::string("wave >- no master row ") + entry.key + "; left out");
      continue;
    }
    GameObject g = SpawnEnemy(at + offset);
    if (!g) return;
    g.setLocalScale({1, 1, 1});
    g.getComponent<bEnemy>()->SetData(*row, stageLvl, skillRow(db, entry.skill));
  }
}

void bMain::BossWave() {
  GameObject warning = CopyIfThere("Prefab/denger", GO("Canvas"));
  if (warning) {
    warning.setName("denger");
    warning.setLocalPosition({0, 0, 0});
  }
  // The followed object and the music are saved before either is replaced; the last timer puts
  // both back.
  GameObject followed = camObj;
  engine::ClipRef music = audioSource ? audioSource->clip : nullptr;
  if (engine::AudioSource* player = audioSource.get()) {
    player->stop();
    // Looping lets the alarm clip, started at 0.3 seconds, repeat until the timer at 2 seconds
    // stops it.
    player->loop = true;
  }

  const StageData::WaveEntry* entry = StageData::BossOf(stageIndex);
  const dDataBeetle::BugInfo* row = entry ? db.BugInf(entry->key) : nullptr;
  if (!row) {
    engine::log().error("boss wave >- stage " + std::to_string(stageIndex) + " has no boss" +
                        (entry ? std::string(" row ") + entry->key : std::string()));
  } else {
    GameObject spot = GO("pointBoss");
    if (GameObject boss = SpawnEnemy(spot.position())) {
      boss.setLocalScale({1, 1, 1});
      auto* enemy = boss.getComponent<bEnemy>();
      enemy->BossFlg(true);  // before SetData, so the boss's own stats apply
      camObj = boss;
      // The boss fights two levels above the stage: a stageLvl of 10 gives a boss of level 12.
      enemy->SetData(*row, stageLvl + 2, skillRow(db, entry->skill));
    }
  }

  // The three timers are set even when no boss could be made, because the music was stopped above
  // and only the last of them starts it again.
  AddTimerAction(
      [this] {
        engine::AudioSource* player = audioSource.get();
        if (!player) return;
        player->clip = services().audio ? services().audio->clip("Audio/keihou") : nullptr;
        player->play();
      },
      0.3f);
  AddTimerAction(
      [this] {
        if (engine::AudioSource* player = audioSource.get()) player->stop();
      },
      2);
  AddTimerAction(
      [this, warning, followed, music] {
        if (GameObject shown = warning) shown.destroy();
        if (engine::AudioSource* player = audioSource.get()) {
          // The battle music returns 5% higher than its previous pitch, so 1.0 becomes 1.05.
          player->pitch *= 1.05f;
          player->clip = music;
          player->play();
        }
        // Overrides any camera change made during the 2.5 seconds of the warning.
        camObj = followed;
      },
      2.5f);
}

// Places several bosses around one spot at the plain stage level, with neither the alarm nor the
// camera move of BossWave.
void bMain::FinalBossWave() {
  GameObject spot = GO("pointBoss");
  for (const StageData::WaveEntry& entry : StageData::kFinalBosses) {
    Vec3 offset{random().rangeFloat(-6, 6), random().rangeFloat(-6, 6), 0};
    const dDataBeetle::BugInfo* row = db.BugInf(entry.key);
    if (!row) {
      engine::log().error(std::string("boss wave >- no master row ") + entry.key + "; left out");
      continue;
    }
    GameObject boss = SpawnEnemy(spot.position() + offset);
    if (!boss) return;
    boss.setLocalScale({1, 1, 1});
    auto* enemy = boss.getComponent<bEnemy>();
    enemy->SetData(*row, stageLvl, skillRow(db, entry.skill));
    enemy->BossFlg(true);  // after SetData: ordinary stats, yet each falls as a boss
  }
}

// Adds the new enemy to enemys, which is what holds back the next wave. The bEnemy check here is
// what allows the wave methods to use the component without testing it; they need only test the
// returned object.
GameObject bMain::SpawnEnemy(Vec3 at) {
  GameObject g = CopyIfThere("Prefab/enemy1", GO("CharList"));
  if (!g) return {};
  if (!g.getComponent<bEnemy>()) {
    engine::log().error("Prefab/enemy1 >- has no bEnemy; no enemy made");
    g.destroy();
    return {};
  }
  g.setPosition(at);
  enemys.push_back(g);
  return g;
}
