#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/prefs_store.h"

namespace {

// A durable write is one synced transaction; the saved record is one text of tens of kilobytes.
// Timed on the wall clock: the sync to disk is most of it.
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
      // Each save differs from the last, as a player's do: SQLite skips rewriting a row whose
      // bytes are unchanged, which would time no disk work at all.
      size_t n = 0;
      for (auto _ : state) {
        char& c = value[n++ % value.size()];
        c = c == 'z' ? 'a' : static_cast<char>(c + 1);
        benchmark::DoNotOptimize(store->setString("dDataBeetle", value));
      }
      state.SetBytesProcessed(state.iterations() * state.range(0));
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsStoreDurableWrite)
    ->Arg(64)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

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
