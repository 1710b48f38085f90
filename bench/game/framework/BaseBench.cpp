// What the lookup caches of Base save against a scene search, and what the Base frame step costs
// per behaviour beside a bare engine behaviour.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/runtime/engine_host.h"
#include "game/framework/Base.h"
#include "game/framework/register_framework.h"
#include "tests/engine/platform/test_support.h"

namespace {

class Idle : public Base {
 public:
  std::string_view typeName() const override { return "Idle"; }
  void Start2() override {}
  void Update2() override {}
};

class Bare : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "Bare"; }
  void Update() override { benchmark::DoNotOptimize(this); }
};

// A quiet headless engine over an assets folder holding only the settings, in an empty scene.
struct Host {
  engine::testing::TempDir dir;
  std::unique_ptr<engine::EngineHost> host;
  Host() {
    std::filesystem::create_directories(dir.path() / "assets/scenes");
    std::filesystem::copy_file(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json",
                               dir.path() / "assets/settings.json");
    engine::testing::writeFile(dir.path() / "assets/scenes/bench.json", R"({"objects": []})");
    Base::ResetStatics();
    engine::HostOptions options;
    options.assetsDir = dir.path() / "assets";
    options.dataDir = dir.path() / "data";
    options.silentAudio = true;
    options.echoLog = false;
    options.registerTypes = registerFrameworkTypes;
    std::string error;
    host = engine::EngineHost::start(options, &error);
    if (!host) throw std::runtime_error("the engine did not start: " + error);
    host->scenes().loadNow("bench");
  }
  ~Host() { host.reset(); }
  engine::World& world() { return host->world(); }
};

// 2,000 objects: 40 roots of 49 children each, named obj0 .. obj1999 in tree order.
void buildScene(engine::World& world) {
  int n = 0;
  for (int r = 0; r < 40; ++r) {
    engine::GameObject root = world.create("obj" + std::to_string(n++));
    for (int c = 0; c < 49; ++c) world.create("obj" + std::to_string(n++), root);
  }
}

// The name looked up: the first object, one halfway, the last one in tree order.
std::string target(int64_t arg) { return "obj" + std::to_string(arg); }

void BM_GO_Cached(benchmark::State& state) {
  Host h;
  buildScene(h.world());
  Idle* base = h.world().create("Ctrl").addComponent<Idle>();
  h.world().startAndUpdate();
  std::string name = target(state.range(0));
  if (!base->GO(name)) state.SkipWithError("the object was not found");
  for (auto _ : state) benchmark::DoNotOptimize(base->GO(name));
}
BENCHMARK(BM_GO_Cached)->Arg(0)->Arg(1000)->Arg(1999);

void BM_Find_Uncached(benchmark::State& state) {
  Host h;
  buildScene(h.world());
  std::string name = target(state.range(0));
  if (!h.world().find(name)) state.SkipWithError("the object was not found");
  for (auto _ : state) benchmark::DoNotOptimize(h.world().find(name));
}
BENCHMARK(BM_Find_Uncached)->Arg(0)->Arg(1000)->Arg(1999);

// One World::startAndUpdate over 1,000 behaviours; items are behaviour updates.
template <class B>
void frameStep(benchmark::State& state, int pendingActions) {
  Host h;
  for (int i = 0; i < 1000; ++i) {
    B* b = h.world().create("b" + std::to_string(i)).template addComponent<B>();
    if constexpr (std::is_base_of_v<Base, B>)
      for (int a = 0; a < pendingActions; ++a) b->AddTimerAction([] {}, 1e9f);
  }
  h.world().startAndUpdate();  // the start-ups are not part of the figure
  for (auto _ : state) h.world().startAndUpdate();
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_FrameStep_Base(benchmark::State& state) { frameStep<Idle>(state, 0); }
BENCHMARK(BM_FrameStep_Base);

void BM_FrameStep_BaseWith4Actions(benchmark::State& state) { frameStep<Idle>(state, 4); }
BENCHMARK(BM_FrameStep_BaseWith4Actions);

void BM_FrameStep_BareBehaviour(benchmark::State& state) { frameStep<Bare>(state, 0); }
BENCHMARK(BM_FrameStep_BareBehaviour);

}  // namespace
