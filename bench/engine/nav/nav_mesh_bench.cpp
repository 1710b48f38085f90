/*
 * Times the baking of a navigation mesh for one fixed field at three cell sizes, then path queries
 * over that field at the finest of them. Both benchmarks take their input from battleField(), so
 * their figures describe the same obstacles.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "engine/nav/nav_mesh.h"

namespace {

using engine::NavBakeInput;
using engine::NavMesh;
using engine::NavPolygon;
using engine::Vec2;

NavPolygon box(float x0, float y0, float x1, float y1) {
  // With x0 < x1 and y0 < y1 the corners run counter-clockwise, y pointing up.
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A battle field of 20 x 12 units with a handful of trees and rocks, as the stage scenes have.
NavBakeInput battleField(float cellSize) {
  NavBakeInput input;
  input.area = box(-10, -6, 10, 6);
  input.obstacles = {
      box(-6, -2, -5, -1), box(-3, 2, -2, 3), box(0, -1, 1.5f, 0.5f),           box(3, 3, 4, 4),
      box(5, -4, 6, -2),   box(-8, 3, -7, 4), {{7, 0}, {8.5f, 1}, {7.5f, 2.5f}}};
  input.settings.cellSize = cellSize;
  return input;
}

void BM_BakeBattleField(benchmark::State& state) {
  // Benchmark arguments are integers, so the cell size is passed in hundredths: 10 means 0.1
  // units.
  const NavBakeInput input = battleField(static_cast<float>(state.range(0)) / 100.0f);
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::bake(input, &error);
    if (!mesh) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(mesh.get());
  }
  // to_string writes six decimals; four characters keep "0.10" of "0.100000".
  state.SetLabel("cell size " + std::to_string(state.range(0) / 100.0f).substr(0, 4));
}
BENCHMARK(BM_BakeBattleField)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

// 1,000 path queries between random points of the field, the load of a long battle's refreshes.
void BM_ThousandPaths(benchmark::State& state) {
  std::string error;
  std::unique_ptr<NavMesh> mesh = NavMesh::bake(battleField(0.1f), &error);
  if (!mesh) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The fixed seed repeats the same queries from run to run, and drawing them before the loop
  // keeps the generator out of the timing.
  std::mt19937 random(7);
  // Half a unit inside the field's edges, though a point may still fall on an obstacle.
  std::uniform_real_distribution<float> x(-9.5f, 9.5f), y(-5.5f, 5.5f);
  std::vector<std::pair<Vec2, Vec2>> queries;
  for (int i = 0; i < 1000; ++i)
    queries.push_back({{x(random), y(random)}, {x(random), y(random)}});
  size_t corners = 0;
  for (auto _ : state) {
    for (const auto& [from, to] : queries) {
      std::optional<engine::NavPath> path = mesh->findPath(from, to);
      if (path) corners += path->corners.size();
    }
  }
  benchmark::DoNotOptimize(corners);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandPaths)->Unit(benchmark::kMillisecond);

}  // namespace
