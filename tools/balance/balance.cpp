// marrowfen_balance: how winnable each stage is for a team of a given growth. Plays every stage
// of the chosen range with the three starters at each team level (and leaf power), several
// battles each with their own seeds, pressing every ready skill, and writes one CSV row per
// battle. `plot` then draws the win rate and the battle length per stage and team level.
// `progression` plays one new player's journey through the stages instead (progression.h), and
// `plot-progression` sums up several journeys.
//
//   marrowfen_balance play OUT.csv [--stages A-B] [--levels L,L,...] [--leaves P,P,...]
//                                  [--battles N] [--seed S]
//   marrowfen_balance plot OUT_DIR IN.csv...
//   marrowfen_balance progression OUT.csv [--stages A-B] [--trials N] [--retries N]
//                                         [--grinds N] [--seed S] [--starters-only]
//   marrowfen_balance plot-progression OUT_DIR IN.csv...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/autoplay/auto_battle.h"
#include "tools/balance/balance_plot.h"
#include "tools/balance/progression.h"

namespace {

constexpr int kLimitSeconds = 300;  // five simulated minutes: a battle still going is a draw

std::vector<int> numbers(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
  return out;
}

int usage() {
  std::fprintf(stderr,
               "usage: marrowfen_balance play OUT.csv [--stages A-B] [--levels L,L,...] "
               "[--leaves P,P,...] [--battles N] [--seed S]\n"
               "       marrowfen_balance plot OUT_DIR IN.csv...\n"
               "       marrowfen_balance progression OUT.csv [--stages A-B] [--trials N] "
               "[--retries N] [--grinds N] [--seed S] [--starters-only]\n"
               "       marrowfen_balance plot-progression OUT_DIR IN.csv...\n");
  return 2;
}

int play(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string out = argv[2];
  int first = 0, last = autoplay::kAreas * autoplay::kStagesPerArea - 1;
  std::vector<int> levels = {1, 5, 10, 20, 40, 80, 160, 320, 640, 1280};
  std::vector<int> leaves = {0};
  int battles = 4;
  uint64_t seed = 1;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--stages") {
      std::sscanf(value.c_str(), "%d-%d", &first, &last);
    } else if (flag == "--levels") {
      levels = numbers(value);
    } else if (flag == "--leaves") {
      leaves = numbers(value);
    } else if (flag == "--battles") {
      battles = std::atoi(value.c_str());
    } else if (flag == "--seed") {
      seed = std::strtoull(value.c_str(), nullptr, 10);
    } else {
      return usage();
    }
  }
  std::ofstream csv(out);
  if (!csv) {
    std::fprintf(stderr, "marrowfen_balance: cannot write %s\n", out.c_str());
    return 1;
  }
  csv << balance::kCsvHeader << "\n";
  autoplay::AutoBattle game(seed);
  for (int stage = first; stage <= last; ++stage) {
    int stageLevel = autoplay::MapStageLevelOf(stage);
    for (int leafPower : leaves)
      for (int level : levels)
        for (int n = 0; n < battles; ++n) {
          game.host().random().seed(seed * 1000003 +
                                    static_cast<uint64_t>(stage * 7919 + level * 31 + n));
          game.StoreTeam({level, leafPower});
          autoplay::Outcome o =
              game.Play(stage, stageLevel, true, kLimitSeconds * autoplay::kFramesPerSecond);
          csv << stage << "," << stage / autoplay::kStagesPerArea + 1 << ","
              << stage % autoplay::kStagesPerArea + 1 << "," << stageLevel << "," << level << ","
              << leafPower << "," << n << "," << (o.won ? 1 : 0) << "," << (o.ended ? 1 : 0) << ","
              << static_cast<double>(o.frames) / autoplay::kFramesPerSecond << "\n";
        }
    csv.flush();
    std::printf("stage index %d done\n", stage);
    std::fflush(stdout);
  }
  return 0;
}

int progression(int argc, char** argv) {
  if (argc < 3) return usage();
  balance::ProgressionOptions options;
  for (int i = 3; i < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--starters-only") {
      options.startersOnly = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) return usage();
    std::string value = argv[i + 1];
    if (flag == "--stages") {
      std::sscanf(value.c_str(), "%d-%d", &options.firstStage, &options.lastStage);
    } else if (flag == "--trials") {
      options.trials = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--retries") {
      options.retries = std::atoi(value.c_str());
    } else if (flag == "--grinds") {
      options.grinds = std::atoi(value.c_str());
    } else if (flag == "--seed") {
      options.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else {
      return usage();
    }
  }
  // A player who gives up is a finding, not a failure of the tool.
  if (!balance::PlayProgression(argv[2], options))
    std::printf("seed %llu gave up\n", static_cast<unsigned long long>(options.seed));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string mode = argv[1];
  try {
    if (mode == "play") return play(argc, argv);
    if (mode == "progression") return progression(argc, argv);
    if (mode == "plot-progression" && argc >= 4) {
      std::vector<std::string> inputs(argv + 3, argv + argc);
      return balance::PlotProgression(argv[2], inputs) ? 0 : 1;
    }
    if (mode == "plot" && argc >= 4) {
      std::vector<std::string> inputs(argv + 3, argv + argc);
      return balance::Plot(argv[2], inputs) ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "marrowfen_balance: %s\n", e.what());
    return 1;
  }
  return usage();
}
