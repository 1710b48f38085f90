// A whole battle simulated headless, the way the map starts one: the last stage of area 10
// (stage index 49) with a grown team, from its first wave until the results open or the team
// falls, played by the shared battle autoplayer. Reported: simulated seconds per wall second,
// and the cost of one frame (behaviours, physics, delayed calls; headless runs draw nothing) at
// p50 and p99. Making the game and loading the battle scene are not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/autoplay/auto_battle.h"

namespace {

constexpr int kStageIndex = 49;
constexpr int kStageLevel = 72;   // stage 5 of area 10
constexpr int kTeamLevel = 2500;  // common starters against rarity 8, without skills
constexpr int kSkillTeamLevel = 1000;
constexpr int kLimitFrames = 600 * autoplay::kFramesPerSecond;

// One battle per iteration; `skills` presses the team's skill buttons whenever they are ready
// (the enemies use theirs on their own either way).
void runBattles(benchmark::State& state, int stageIndex, int stageLevel, int teamLevel,
                bool skills) {
  std::vector<double> frameMicros;
  double simulated = 0, wall = 0;
  int won = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle =
        std::make_unique<autoplay::AutoBattle>(static_cast<uint64_t>(7 + state.iterations()));
    battle->StoreTeam({teamLevel, 0});
    battle->Load(stageIndex, stageLevel);
    state.ResumeTiming();
    autoplay::Outcome outcome = battle->Run(skills, kLimitFrames, [&](double micros) {
      frameMicros.push_back(micros);
      wall += micros / 1e6;
    });
    if (outcome.won) ++won;
    simulated += static_cast<double>(outcome.frames) / autoplay::kFramesPerSecond;
    state.PauseTiming();
    battle.reset();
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
  runBattles(state, kStageIndex, kStageLevel, kTeamLevel, false);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same stage with the team's skills pressed as they come ready: skill objects, buffs and
// heals on top, and the area's showers with their thunderbolts.
void BM_WholeBattleWithSkills(benchmark::State& state) {
  runBattles(state, kStageIndex, kStageLevel, kSkillTeamLevel, true);
}
BENCHMARK(BM_WholeBattleWithSkills)->Unit(benchmark::kMillisecond)->Iterations(3);

// The volcano: a bomb box every second on top of the skills.
void BM_VolcanoBattleWithSkills(benchmark::State& state) {
  runBattles(state, 44, 65, kSkillTeamLevel, true);
}
BENCHMARK(BM_VolcanoBattleWithSkills)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
