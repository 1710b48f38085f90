#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/prefs_store.h"

namespace {

// A durable write is one synced transaction; the saved record is one text of tens of kilobytes.
void BM_PrefsStoreDurableWrite(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "marrowfen-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    auto store = engine::PrefsStore::open(std::filesystem::path(dir) / "prefs.sqlite3", nullptr);
    if (!store) {
      state.SkipWithError("cannot open the store");
    } else {
      std::string value(static_cast<size_t>(state.range(0)), 'x');
      for (auto _ : state) benchmark::DoNotOptimize(store->setString("dDataBeetle", value));
      state.SetBytesProcessed(state.iterations() * state.range(0));
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsStoreDurableWrite)->Arg(64)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_PrefsStoreRead(benchmark::State& state) {
  auto store = engine::PrefsStore::openInMemory();
  store->setString("dDataBeetle", std::string(64 << 10, 'x'));
  store->setInt("_AudioStatusKey", 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->getInt("_AudioStatusKey"));
    benchmark::DoNotOptimize(store->getString("dDataBeetle"));
  }
}
BENCHMARK(BM_PrefsStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
