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
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"
#include "game/types/register_game.h"
#include "tests/engine/platform/test_support.h"

namespace {

constexpr int kStageIndex = 49;
constexpr int kStageLevel = 72;  // stage 5 of area 10
constexpr int kTeamLevel = 740;  // starters are common insects: the last areas need many levels
constexpr double kLimitSeconds = 600;

struct BattleHost {
  engine::testing::TempDir dir;
  std::unique_ptr<engine::EngineHost> host;

  explicit BattleHost(uint64_t seed) {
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
    for (dDataBeetle::MyBugs& bug : record.myBugs) bug.lvl = kTeamLevel;
    record.tutrial = 1;
    record.MySave();
    bMain::stageIndex = kStageIndex;
    bMain::stageLvl = kStageLevel;
    if (!host->scenes().loadNow("Stage10")) throw std::runtime_error("no scene Stage10");
  }

  bMain* controller() {
    engine::GameObject main = host->world().find("Main");
    return main ? main.getComponent<bMain>() : nullptr;
  }
  bool over() {
    bMain* m = controller();
    return !m || m->ClearFlg || m->DeadEnd;
  }
};

void BM_WholeBattle(benchmark::State& state) {
  std::vector<double> frameMicros;
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BattleHost battle(static_cast<uint64_t>(7 + state.iterations()));
    state.ResumeTiming();
    auto begin = std::chrono::steady_clock::now();
    int frames = 0;
    while (!battle.over() && frames < kLimitSeconds * 30) {
      auto t0 = std::chrono::steady_clock::now();
      battle.host->runFrames(1);
      auto t1 = std::chrono::steady_clock::now();
      frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      ++frames;
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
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
  state.counters["battle_s"] = simulated / std::max<double>(1, state.iterations());
  state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
  state.counters["frame_p50_us"] = at(0.50);
  state.counters["frame_p99_us"] = at(0.99);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
