#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr int kRoots = 40;
constexpr int kChildrenPerRoot = 49;  // 40 roots of 1 + 49: 2,000 objects

// A scene of 2,000 uniquely named objects; the names in tree order are obj_0 ... obj_1999.
void buildScene(World& world, std::unordered_map<std::string, GameObject>* cache) {
  int n = 0;
  for (int r = 0; r < kRoots; ++r) {
    GameObject root = world.create("obj_" + std::to_string(n++));
    if (cache) (*cache)[root.name()] = root;
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      GameObject child = world.create("obj_" + std::to_string(n++), root);
      if (cache) (*cache)[child.name()] = child;
    }
  }
}

// The argument names the object looked for: 0 the first in tree order, 1 the last, 2 none.
const char* target(int64_t which) {
  return which == 0 ? "obj_0" : which == 1 ? "obj_1999" : "no_such_object";
}

void BM_FindByName(benchmark::State& state) {
  World world;
  buildScene(world, nullptr);
  const std::string name = target(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(world.find(name));
}
BENCHMARK(BM_FindByName)->ArgName("first_last_missing")->Arg(0)->Arg(1)->Arg(2);

// What the game does instead: a lookup cached once, checked for liveness on use.
void BM_CachedLookup(benchmark::State& state) {
  World world;
  std::unordered_map<std::string, GameObject> cache;
  buildScene(world, &cache);
  const std::string name = target(state.range(0));
  for (auto _ : state) {
    auto it = cache.find(name);
    bool live = it != cache.end() && it->second.valid();
    benchmark::DoNotOptimize(live);
  }
}
BENCHMARK(BM_CachedLookup)->ArgName("first_last_missing")->Arg(0)->Arg(1)->Arg(2);

class Ticker : public Behaviour {
 public:
  std::string_view typeName() const override { return "Ticker"; }
  void Update() override { ++ticks; }
  int ticks = 0;
};

// One frame's start-and-update pass over 1,000 trivial behaviours, 10 roots of 100 children.
void BM_StartAndUpdate(benchmark::State& state) {
  World world;
  for (int r = 0; r < 10; ++r) {
    GameObject root = world.create("root");
    for (int c = 0; c < 100; ++c) world.create("ticker", root).addComponent<Ticker>();
  }
  world.startAndUpdate();  // the starts are a one-off; measure steady frames
  for (auto _ : state) world.startAndUpdate();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StartAndUpdate);

}  // namespace
}  // namespace engine
