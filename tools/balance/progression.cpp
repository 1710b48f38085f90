#include "tools/balance/progression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "game/battle/bMain.h"
#include "game/data/dDataBeetle.h"
#include "tools/autoplay/auto_battle.h"
#include "tools/balance/balance_plot.h"

namespace balance {

namespace {

constexpr int kLimitSeconds = 300;  // as the stage grid: a battle still going is a draw
constexpr int kChips = 10;

struct Battle {
  bool won = false;
  double seconds = 0;
};

class Player {
 public:
  explicit Player(uint64_t seed) : seed_(seed), game_(seed) { NewGame(); }

  // One battle of `stage` from the stored record. A win is paid as the results pay it: the first
  // panel's experience (paid before the battle ends for the autoplayer) and the second panel's
  // coins, leaves and nuts.
  Battle Fight(int stage) {
    game_.host().random().seed(seed_ * 1000003 + static_cast<uint64_t>(++battles_));
    autoplay::Outcome o = game_.Play(stage, autoplay::MapStageLevelOf(stage), true,
                                     kLimitSeconds * autoplay::kFramesPerSecond);
    Battle b{o.won, static_cast<double>(o.frames) / autoplay::kFramesPerSecond};
    if (!o.won) return b;
    bMain* results = game_.controller();
    if (!results) throw std::runtime_error("the won battle has no controller");
    results->EndPanelOpen2();
    return b;
  }

  // Back on the map: every coin buys levels, the lowest insect first, and the strongest leaves
  // go into the open slots of their type.
  void Grow() {
    dDataBeetle db = dDataBeetle().MyLoad();
    earned_ += db.coin - left_;
    for (;;) {
      auto lowest = std::min_element(db.myBugs.begin(), db.myBugs.end(),
                                     [](auto& a, auto& b) { return a.lvl < b.lvl; });
      if (lowest == db.myBugs.end() || !db.BuyLevel(lowest->idx)) break;
    }
    SetLeaves(db);
    db.MySave();
    left_ = db.coin;
  }

  long long earned() const { return earned_; }

 private:
  void NewGame() {
    dDataBeetle db = dDataBeetle().MyLoad();
    db.AddStarterTeam();
    db.stageList = {1};
    db.chipLst.assign(kChips, 0);
    db.tutrial = 4;  // the tutorial battle waits for a tap on its panel: not played here
    db.MySave();
  }

  // Every leaf comes off; then strongest first, each into the first free open slot of its type,
  // the slots taken in slot order across the team so the leaves are spread over the three.
  static void SetLeaves(dDataBeetle& db) {
    struct Slot {
      int idx, slot, type;
      bool taken = false;
    };
    std::vector<Slot> slots;
    size_t most = 0;
    for (auto& bug : db.myBugs) most = std::max(most, bug.Leafs.size());
    for (size_t s = 0; s < most; ++s)
      for (auto& bug : db.myBugs)
        if (s < bug.Leafs.size() && bug.Leafs[s].op)
          slots.push_back({bug.idx, static_cast<int>(s), bug.Leafs[s].type});
    std::vector<dDataBeetle::Leaf*> leaves;
    for (auto& leaf : db.Leafs) {
      leaf.mbIdx = 0;
      leaf.mbLeafIndex = 0;
      leaves.push_back(&leaf);
    }
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](auto* a, auto* b) { return a->power > b->power; });
    for (dDataBeetle::Leaf* leaf : leaves) {
      const int type = leaf->type == 0 ? 0 : 1;
      for (Slot& slot : slots) {
        if (slot.taken || slot.type != type) continue;
        slot.taken = true;
        leaf->mbIdx = slot.idx;
        leaf->mbLeafIndex = slot.slot;
        break;
      }
    }
  }

  uint64_t seed_;
  autoplay::AutoBattle game_;
  int battles_ = 0;
  long long earned_ = 0;  // every coin the results paid so far
  int left_ = 0;          // coins kept after the last shopping
};

void WriteRow(std::ofstream& csv, uint64_t seed, int stage, int trials, int trialWins, int attempts,
              int grinds, bool cleared, long long earned, double seconds) {
  const dDataBeetle db = dDataBeetle().MyLoad();
  int low = 0, high = 0, sum = 0, life = 0, attack = 0;
  for (size_t i = 0; i < db.myBugs.size(); ++i) {
    const auto& bug = db.myBugs[i];
    low = i == 0 ? bug.lvl : std::min(low, bug.lvl);
    high = std::max(high, bug.lvl);
    sum += bug.lvl;
    const dDataBeetle::LeafPower power = bug.Leaves(db, true);
    life += power.life;
    attack += power.attack;
  }
  const double mean = db.myBugs.empty() ? 0 : static_cast<double>(sum) / db.myBugs.size();
  csv << seed << "," << stage << "," << stage / autoplay::kStagesPerArea + 1 << ","
      << stage % autoplay::kStagesPerArea + 1 << "," << autoplay::MapStageLevelOf(stage) << ","
      << trials << "," << trialWins << "," << attempts << "," << grinds << "," << (cleared ? 1 : 0)
      << "," << low << "," << mean << "," << high << "," << earned << "," << db.coin << ","
      << db.Leafs.size() << "," << life << "," << attack << "," << seconds << "\n";
  csv.flush();
}

}  // namespace

bool PlayProgression(const std::string& out, const ProgressionOptions& options) {
  std::ofstream csv(out);
  if (!csv) throw std::runtime_error("cannot write " + out);
  csv << kProgressionHeader << "\n";
  Player player(options.seed);
  for (int stage = options.firstStage; stage <= options.lastStage; ++stage) {
    // The tries all start from the team as it stands; the first won one carries on.
    const dDataBeetle before = dDataBeetle().MyLoad();
    int wins = 0, attempts = 0, grinds = 0;
    double seconds = 0;
    bool cleared = false;
    dDataBeetle after;
    for (int t = 0; t < options.trials; ++t) {
      before.MySave();
      Battle b = player.Fight(stage);
      seconds += b.seconds;
      if (b.won) ++wins;
      if (!cleared) ++attempts;
      if (b.won && !cleared) {
        cleared = true;
        after = dDataBeetle().MyLoad();
      }
    }
    (cleared ? after : before).MySave();
    // Retries, then grinding the stage before: a lost battle pays nothing.
    for (int r = 0; !cleared && r < options.retries; ++r) {
      Battle b = player.Fight(stage);
      seconds += b.seconds;
      ++attempts;
      cleared = b.won;
    }
    while (!cleared && stage > 0 && grinds < options.grinds) {
      ++grinds;
      if (player.Fight(stage - 1).won) player.Grow();
      Battle b = player.Fight(stage);
      seconds += b.seconds;
      ++attempts;
      cleared = b.won;
    }
    if (cleared) player.Grow();
    WriteRow(csv, options.seed, stage, options.trials, wins, attempts, grinds, cleared,
             player.earned(), seconds);
    std::printf("seed %llu stage index %d: %d of %d tries won, %d attempts, %d grinds\n",
                static_cast<unsigned long long>(options.seed), stage, wins, options.trials,
                attempts, grinds);
    std::fflush(stdout);
    if (!cleared) return false;
  }
  return true;
}

namespace {

// One stage of one journey, as PlayProgression writes it.
struct StageRow {
  unsigned long long seed = 0;
  int stage = 0, stageLevel = 0, trials = 0, trialWins = 0, attempts = 0, grinds = 0;
  int cleared = 0, levelMin = 0, levelMax = 0, leaves = 0, leafLife = 0, leafAttack = 0;
  double levelMean = 0, seconds = 0;
  long long earned = 0, left = 0;
};

std::vector<StageRow> ReadJourney(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<StageRow> rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number == 1 || line.empty()) continue;
    StageRow r;
    int area = 0, j = 0;
    if (std::sscanf(line.c_str(),
                    "%llu,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%lf,%d,%lld,%lld,%d,%d,%d,%lf", &r.seed,
                    &r.stage, &area, &j, &r.stageLevel, &r.trials, &r.trialWins, &r.attempts,
                    &r.grinds, &r.cleared, &r.levelMin, &r.levelMean, &r.levelMax, &r.earned,
                    &r.left, &r.leaves, &r.leafLife, &r.leafAttack, &r.seconds) != 19)
      throw std::runtime_error(file + ":" + std::to_string(number) + ": not a journey row");
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

bool PlotProgression(const std::string& outDir, const std::vector<std::string>& files) {
  struct Stage {
    int stageLevel = 0, journeys = 0, trials = 0, wins = 0, attempts = 0, grinds = 0;
    int cleared = 0;
    double level = 0, coins = 0;
  };
  std::map<int, Stage> stages;
  std::vector<Series> levels;
  int count = 0;
  double highest = 0;
  for (const std::string& file : files) {
    Series journey;
    for (const StageRow& r : ReadJourney(file)) {
      journey.label = "team, seed " + std::to_string(r.seed);
      journey.points.push_back({r.stage, r.levelMean});
      Stage& s = stages[r.stage];
      s.stageLevel = r.stageLevel;
      ++s.journeys;
      s.trials += r.trials;
      s.wins += r.trialWins;
      s.attempts += r.attempts;
      s.grinds += r.grinds;
      s.cleared += r.cleared;
      s.level += r.levelMean;
      s.coins += static_cast<double>(r.earned);
      highest = std::max(highest, r.levelMean);
      count = std::max(count, r.stage + 1);
    }
    if (!journey.points.empty()) levels.push_back(journey);
  }
  std::filesystem::create_directories(outDir);
  std::filesystem::path dir(outDir);
  std::ofstream summary(dir / "progression.csv");
  if (!summary) return false;
  summary << "stage_index,stage_level,journeys,trials,trial_win_rate,mean_attempts,mean_grinds,"
             "cleared,mean_team_level,mean_coins_earned\n";
  Series rate{"tries won, all journeys", {}}, stageLevel{"stage level", {}};
  for (const auto& [index, s] : stages) {
    const double won = s.trials ? static_cast<double>(s.wins) / s.trials : 0;
    summary << index << "," << s.stageLevel << "," << s.journeys << "," << s.trials << "," << won
            << "," << static_cast<double>(s.attempts) / s.journeys << ","
            << static_cast<double>(s.grinds) / s.journeys << "," << s.cleared << ","
            << s.level / s.journeys << "," << s.coins / s.journeys << "\n";
    rate.points.push_back({index, won});
    stageLevel.points.push_back({index, s.stageLevel});
    highest = std::max(highest, static_cast<double>(s.stageLevel));
  }
  levels.insert(levels.begin(), stageLevel);
  const double axis = std::max(10.0, std::ceil(highest / 20) * 20);
  bool ok = DrawChart((dir / "progression_win_rate.png").string(),
                      "First tries won at each stage, the team grown by the stages before",
                      "tries won", {rate}, 1.0, count);
  ok = DrawChart((dir / "progression_level.png").string(),
                 "Mean team level after winning each stage", "level", levels, axis, count) &&
       ok;
  std::printf("%zu journeys: %s/progression.csv, progression_win_rate.png, progression_level.png\n",
              files.size(), outDir.c_str());
  return ok;
}

}  // namespace balance
