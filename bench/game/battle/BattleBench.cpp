// A whole battle simulated headless, the way the map starts one: the last stage of area 10
// (stage index 49) with a grown team, from its first wave until the results open or the team
// falls. Reported: simulated seconds per wall second, and the cost of one frame (behaviours,
// physics, delayed calls; headless runs draw nothing) at p50 and p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/engine_host.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"
#include "game/types/register_game.h"
#include "tests/engine/platform/test_support.h"

namespace {

constexpr int kStageIndex = 49;
constexpr int kStageLevel = 72;   // stage 5 of area 10
constexpr int kTeamLevel = 2500;  // common starters against rarity 8, without skills
constexpr int kSkillTeamLevel = 1000;
constexpr double kLimitSeconds = 600;

struct BattleHost {
  engine::testing::TempDir dir;
  std::unique_ptr<engine::EngineHost> host;

  int pressed_ = 0;

  explicit BattleHost(uint64_t seed, int stageIndex, int stageLevel, int teamLevel,
                      const std::string& scene) {
    Base::ResetStatics();
    bMain::ResetStatics();
    engine::HostOptions options;
    options.assetsDir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
    std::filesystem::path generated = std::filesystem::path(MARROWFEN_BINARY_DIR) / "generated";
    if (std::filesystem::is_directory(generated)) options.generatedDir = generated;
    options.dataDir = dir.path() / "data";
    options.seed = seed;
    options.silentAudio = true;
    options.echoLog = false;
    options.registerTypes = registerGameTypes;
    std::string error;
    host = engine::EngineHost::start(options, &error);
    if (!host) throw std::runtime_error("the engine did not start: " + error);

    dDataBeetle record = dDataBeetle().MyLoad();
    record.AddStarterTeam();
    for (dDataBeetle::MyBugs& bug : record.myBugs) bug.lvl = teamLevel;
    record.tutrial = 1;
    record.MySave();
    bMain::stageIndex = stageIndex;
    bMain::stageLvl = stageLevel;
    if (!host->scenes().loadNow(scene)) throw std::runtime_error("no scene " + scene);
  }

  bMain* controller() {
    engine::GameObject main = host->world().find("Main");
    return main ? main.getComponent<bMain>() : nullptr;
  }
  // What a player pressing every ready skill button does: each standing fighter's first skill,
  // then its second, whenever the shared lock is free.
  void pressReadySkills() {
    bMain* m = controller();
    if (!m) return;
    for (engine::GameObject f : m->players) {
      auto* p = f ? f.getComponent<bPlayer>() : nullptr;
      if (!p || p->wazaDeatTime > 0) continue;
      if (!p->waza2Prm.empty() && (pressed_++ % 2)) {
        p->Waza2Click();
      } else {
        p->Waza1Click();
      }
    }
  }
  bool over() {
    bMain* m = controller();
    return !m || m->ClearFlg || m->DeadEnd;
  }
};

// One battle per iteration; `skills` presses the team's skill buttons whenever they are ready
// (the enemies use theirs on their own either way).
void runBattles(benchmark::State& state, int stageIndex, int stageLevel, int teamLevel,
                const std::string& scene, bool skills) {
  std::vector<double> frameMicros;
  double simulated = 0, wall = 0;
  int won = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BattleHost battle(static_cast<uint64_t>(7 + state.iterations()), stageIndex, stageLevel,
                      teamLevel, scene);
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    int frames = 0;
    while (!battle.over() && frames < kLimitSeconds * 30) {
      auto t0 = std::chrono::steady_clock::now();
      if (skills) battle.pressReadySkills();
      battle.host->runFrames(1);
      auto t1 = std::chrono::steady_clock::now();
      frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      ++frames;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (bMain* m = battle.controller(); m && m->ClearFlg) ++won;
    simulated += frames / 30.0;
    state.PauseTiming();
    battle.host.reset();
    state.ResumeTiming();
  }
  std::sort(frameMicros.begin(), frameMicros.end());
  auto at = [&](double q) {
    return frameMicros.empty() ? 0.0
                               : frameMicros[static_cast<size_t>(q * (frameMicros.size() - 1))];
  };
  state.counters["won"] = won;
  state.counters["battle_s"] = simulated / std::max<double>(1, state.iterations());
  state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
  state.counters["frame_p50_us"] = at(0.50);
  state.counters["frame_p99_us"] = at(0.99);
}

void BM_WholeBattle(benchmark::State& state) {
  runBattles(state, kStageIndex, kStageLevel, kTeamLevel, "Stage10", false);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same stage with the team's skills pressed as they come ready: skill objects, buffs and
// heals on top, and the area's showers with their thunderbolts.
void BM_WholeBattleWithSkills(benchmark::State& state) {
  runBattles(state, kStageIndex, kStageLevel, kSkillTeamLevel, "Stage10", true);
}
BENCHMARK(BM_WholeBattleWithSkills)->Unit(benchmark::kMillisecond)->Iterations(3);

// The volcano: a bomb box every second on top of the skills.
void BM_VolcanoBattleWithSkills(benchmark::State& state) {
  runBattles(state, 44, 65, kSkillTeamLevel, "Stage9", true);
}
BENCHMARK(BM_VolcanoBattleWithSkills)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
