// marrowfen_soak: battles back to back in one headless run, the way a long session plays them.
// Each battle starts from the stored team as the map starts one (the stage handed over in
// bMain's statics, the area's scene loaded), runs on the virtual clock with every ready skill
// pressed until the results have been paid and saved, then the next stage follows. Stages go
// round all eleven areas.
//
// Reports the resident memory after the first battle (every scene, picture and clip met once)
// and at the end, the peak, and the log's growth; fails when a battle does not end, when a
// won battle was not saved, or when the run logs errors. Memory is reported, never judged: a
// leak shows as a growth that keeps rising with the number of battles, and LeakSanitizer (the
// sanitizer build) names it.
//
//   marrowfen_soak [BATTLES] [--seed N]
#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/data/dDataBeetle.h"
#include "tools/autoplay/auto_battle.h"

namespace {

constexpr int kTeamLevel = 2500;        // wins every stage without waiting on luck
constexpr int kLimitFrames = 30 * 600;  // ten simulated minutes: a battle that has not ended

// Resident and peak resident memory of this process, and the heap in use, in KiB. The heap
// figure is the one to watch on a busy machine: the kernel may take back resident pages of the
// program's own code, so resident memory can shrink while nothing was freed.
struct Memory {
  long rss = 0;
  long peak = 0;
  long heap = 0;
};

Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) m.rss = std::atol(line.c_str() + 6);
    if (line.rfind("VmHWM:", 0) == 0) m.peak = std::atol(line.c_str() + 6);
  }
  struct mallinfo2 heap = ::mallinfo2();
  m.heap = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  int battles = 20;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
      battles = std::atoi(arg.c_str());
    } else {
      std::fprintf(stderr, "usage: marrowfen_soak [BATTLES] [--seed N]\n");
      return 2;
    }
  }
  if (battles < 1) battles = 1;

  autoplay::AutoBattle run(seed);
  run.StoreTeam({kTeamLevel, 0});
  engine::Log& log = run.host().log();
  Memory first{};
  size_t logAfterFirst = 0;
  int won = 0;
  int lost = 0;
  long frames = 0;
  std::map<std::string, int> errors;  // distinct error lines, with how often
  size_t scanned = 0;
  bool failed = false;

  for (int n = 0; n < battles; ++n) {
    int stageIndex = n % (autoplay::kAreas * autoplay::kStagesPerArea);
    int area = stageIndex / autoplay::kStagesPerArea + 1;
    autoplay::Outcome outcome =
        run.Play(stageIndex, autoplay::MapStageLevelOf(stageIndex), true, kLimitFrames);
    if (!outcome.ended) {
      std::fprintf(stderr, "marrowfen_soak: battle %d (stage index %d) did not end\n", n + 1,
                   stageIndex);
      failed = true;
      break;
    }
    bool victory = outcome.won;
    int took = outcome.frames;
    frames += took;
    (victory ? won : lost) += 1;
    for (; scanned < log.lineCount(); ++scanned)
      if (log.level(scanned) == engine::Log::Level::Error) ++errors[log.lines()[scanned]];
    if (n == 0) {
      first = ReadMemory();
      logAfterFirst = log.lineCount();
    }
    if (n == 0 || (n + 1) % std::max(1, battles / 10) == 0 || n + 1 == battles) {
      Memory now = ReadMemory();
      std::printf("battle %4d  stage %2d-%d  %s in %5.1f s  rss %7ld KiB  heap %7ld KiB  log %zu\n",
                  n + 1, area, stageIndex % autoplay::kStagesPerArea + 1, victory ? "won " : "lost",
                  took / 30.0, now.rss, now.heap, log.lineCount());
      std::fflush(stdout);
    }
  }

  int saved = dDataBeetle().MyLoad().battleCount;
  Memory last = ReadMemory();
  std::printf("battles %d: won %d, lost %d; %.0f simulated seconds\n", won + lost, won, lost,
              frames / 30.0);
  std::printf("saved battle count %d (one per won battle)\n", saved);
  std::printf("rss after the first battle %ld KiB, at the end %ld KiB (%+ld KiB), peak %ld KiB\n",
              first.rss, last.rss, last.rss - first.rss, last.peak);
  std::printf("heap in use after the first battle %ld KiB, at the end %ld KiB (%+ld KiB)\n",
              first.heap, last.heap, last.heap - first.heap);
  std::printf("log lines after the first battle %zu, at the end %zu\n", logAfterFirst,
              log.lineCount());
  if (saved != won) {
    std::fprintf(stderr, "marrowfen_soak: %d battles won but %d saved\n", won, saved);
    failed = true;
  }
  if (!errors.empty()) {
    for (const auto& [line, times] : errors)
      std::fprintf(stderr, "marrowfen_soak: logged %d times: %s\n", times, line.c_str());
    failed = true;
  }
  std::printf("%d passed, %d failed\n", failed ? 0 : 1, failed ? 1 : 0);
  return failed ? 1 : 0;
}
