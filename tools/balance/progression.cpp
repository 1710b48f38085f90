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
#include "game/scenes/grounds/ceMain.h"
#include "game/scenes/pots/tbFeed.h"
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
  Player(uint64_t seed, bool collects) : seed_(seed), collects_(collects), game_(seed) {
    NewGame();
  }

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

  // Back on the map. A collector first goes to the grounds (Collect); then every coin buys
  // levels for the team, the lowest insect first, and the strongest leaves go into the team's
  // open slots of their type.
  void Grow() {
    dDataBeetle db = dDataBeetle().MyLoad();
    earned_ += db.coin - left_;
    if (collects_) {
      Collect(db);
      db = dDataBeetle().MyLoad();
    }
    // A collector saves for the pot level the nuts already call for.
    const int saved = collects_ ? WantedPotLevelPrice(db) : 0;
    for (;;) {
      MyBugs* lowest = nullptr;
      for (int id : db.TeamIDs) {
        MyBugs* bug = db.GetMyBug(id);
        if (bug && (!lowest || bug->lvl < lowest->lvl)) lowest = bug;
      }
      if (!lowest ||
          db.coin - dDataBeetle::LevelPrice(lowest->MasterRow(db).RARE, lowest->lvl) < saved ||
          !db.BuyLevel(lowest->idx))
        break;
    }
    SetLeaves(db);
    db.MySave();
    left_ = db.coin;
  }

  long long hatched() const { return hatched_; }
  long long earned() const { return earned_; }

 private:
  using MyBugs = dDataBeetle::MyBugs;

  // The grounds as a collector uses them: the gift and every ready pot hatched; a locked pot
  // opened when there are coins for it and nuts to feed it; each empty pot fed at the top tier
  // its level allows once the nuts fill it, the rarest kinds first, the pot levelled first when
  // the nuts already fill the next tier (the coins are saved for it); then the team is the three
  // strongest insects owned.
  void Collect(dDataBeetle& db) {
    if (db.TsuboList.empty())  // as the grounds make them on the first visit
      for (int i = 0; i < 4; ++i) db.TsuboList.push_back({i == 0 ? 1 : 0, 1, 0, "", 0});
    if (db.prsTsubo) {
      const dDataBeetle::Tsubo gift = *db.prsTsubo;
      db.prsTsubo.reset();
      Hatched(db, db.NewBug(gift, true), "gift");
    }
    for (dDataBeetle::Tsubo& pot : db.TsuboList) {
      if (pot.st != 3) continue;
      pot.st = 1;
      Hatched(db, db.NewBug(pot, true), "pot");
    }
    for (size_t i = 0; i < db.TsuboList.size(); ++i) {
      dDataBeetle::Tsubo& pot = db.TsuboList[i];
      if (pot.st == 0 && db.Kinomis.size() >= 4 && db.coin >= ceMain::KaihoPrice(db.TsuboList)) {
        db.coin -= ceMain::KaihoPrice(db.TsuboList);
        pot.st = 1;
      }
      if (pot.st != 1) continue;
      const int index = static_cast<int>(i);
      while (NextTierWanted(db, pot)) {
        if (!tbFeed::LevelUp(db, index)) break;
      }
      // Only at the pot's top tier: the nuts wait for it rather than hatch a low insect.
      int best = 1;
      for (int tier = tbFeed::NextTier(1, pot.lvl); tier != 1;
           tier = tbFeed::NextTier(tier, pot.lvl))
        if (!tbFeed::TierBlocked(tier, pot.lvl)) best = tier;
      const std::map<int, int> slots = NutSlots(db, best);
      if (slots.size() == 4 &&
          tbFeed::Feed(db, index, slots, best, game_.host().random()) == tbFeed::Outcome::Fed)
        std::printf("  pot %d (level %d) fed at tier %d, %zu nuts left\n", index + 1, pot.lvl, best,
                    db.Kinomis.size());
    }
    db.MySave();
    // The strongest three as a collector reads them: each insect's life times attack at the
    // level of the highest owned one (the stars matter, since a low insect in the team catches
    // up fast on the battles' experience), with its birth bonus.
    int top = 1;
    for (const MyBugs& bug : db.myBugs) top = std::max(top, bug.lvl);
    std::vector<std::pair<long long, int>> strength;
    for (const MyBugs& bug : db.myBugs) {
      const dDataBeetle::BugInfo& row = bug.MasterRow(db);
      const long long life =
          dDataBeetle::LevelStat(row.BASE_STMN, row.ADD_STMN, top) + bug.bonusStmn;
      const long long attack =
          dDataBeetle::LevelStat(row.BASE_OFFE, row.ADD_OFFE, top) + bug.bounsAtck;
      strength.push_back({life * attack, bug.idx});
    }
    std::stable_sort(strength.begin(), strength.end(),
                     [](auto& a, auto& b) { return a.first > b.first; });
    db.TeamIDs.clear();
    for (size_t i = 0; i < strength.size() && i < 3; ++i) db.TeamIDs.push_back(strength[i].second);
    db.MySave();
  }

  // The pot's next level opens a tier whose nuts the player already holds.
  static bool NextTierWanted(const dDataBeetle& db, const dDataBeetle::Tsubo& pot) {
    for (int tier = tbFeed::NextTier(1, pot.lvl + 1); tier != 1;
         tier = tbFeed::NextTier(tier, pot.lvl + 1))
      if (tbFeed::TierBlocked(tier, pot.lvl) && NutSlots(db, tier).size() == 4) return true;
    return false;
  }

  // The price of the first open pot's level the nuts call for; 0 when none.
  static int WantedPotLevelPrice(const dDataBeetle& db) {
    for (const dDataBeetle::Tsubo& pot : db.TsuboList)
      if (pot.st != 0 && NextTierWanted(db, pot)) return tbFeed::LevelUpPrice(pot.lvl);
    return 0;
  }

  void Hatched(const dDataBeetle& db, const MyBugs& bug, const char* from) {
    ++hatched_;
    std::printf("  hatched from the %s: %s, rarity %s, level %d\n", from, bug.keyIMG.c_str(),
                bug.MasterRow(db).RARE.c_str(), bug.lvl);
  }

  // The four feeding slots filled through the feeding scene's own drop rule, each with the
  // rarest kind still on the shelf in `tier` nuts; fewer than four entries when the nuts run out.
  static std::map<int, int> NutSlots(const dDataBeetle& db, int tier) {
    std::map<int, int> shelf, slots;
    for (int kind : db.Kinomis) ++shelf[kind];
    static constexpr int kRarestFirst[] = {8, 7, 6, 5, 4, 3, 2, 1};
    for (int slot = 1; slot <= 4; ++slot)
      for (int kind : kRarestFirst)
        if (tbFeed::Drop(slots, shelf, slot, kind, tier)) break;
    return slots;
  }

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
    std::vector<const MyBugs*> team;
    for (int id : db.TeamIDs)
      if (const MyBugs* bug = db.GetMyBug(id)) team.push_back(bug);
    size_t most = 0;
    for (const MyBugs* bug : team) most = std::max(most, bug->Leafs.size());
    for (size_t s = 0; s < most; ++s)
      for (const MyBugs* bug : team)
        if (s < bug->Leafs.size() && bug->Leafs[s].op)
          slots.push_back({bug->idx, static_cast<int>(s), bug->Leafs[s].type});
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
  bool collects_;
  autoplay::AutoBattle game_;
  long long hatched_ = 0;
  int battles_ = 0;
  long long earned_ = 0;  // every coin the results paid so far
  int left_ = 0;          // coins kept after the last shopping
};

void WriteRow(std::ofstream& csv, uint64_t seed, int stage, int trials, int trialWins, int attempts,
              int grinds, bool cleared, long long earned, long long hatched, double seconds) {
  const dDataBeetle db = dDataBeetle().MyLoad();
  int low = 0, high = 0, sum = 0, life = 0, attack = 0, rare = 0, members = 0;
  for (int id : db.TeamIDs) {
    const dDataBeetle::MyBugs* bug = db.GetMyBug(id);
    if (!bug) continue;
    low = members == 0 ? bug->lvl : std::min(low, bug->lvl);
    high = std::max(high, bug->lvl);
    sum += bug->lvl;
    rare += dDataBeetle::ic(bug->MasterRow(db).RARE);
    ++members;
    const dDataBeetle::LeafPower power = bug->Leaves(db, true);
    life += power.life;
    attack += power.attack;
  }
  const double mean = members ? static_cast<double>(sum) / members : 0;
  const double rarity = members ? static_cast<double>(rare) / members : 0;
  csv << seed << "," << stage << "," << stage / autoplay::kStagesPerArea + 1 << ","
      << stage % autoplay::kStagesPerArea + 1 << "," << autoplay::MapStageLevelOf(stage) << ","
      << trials << "," << trialWins << "," << attempts << "," << grinds << "," << (cleared ? 1 : 0)
      << "," << low << "," << mean << "," << high << "," << earned << "," << db.coin << ","
      << db.Leafs.size() << "," << life << "," << attack << "," << seconds << ","
      << db.myBugs.size() << "," << hatched << "," << rarity << "\n";
  csv.flush();
}

}  // namespace

bool PlayProgression(const std::string& out, const ProgressionOptions& options) {
  std::ofstream csv(out);
  if (!csv) throw std::runtime_error("cannot write " + out);
  csv << kProgressionHeader << "\n";
  Player player(options.seed, !options.startersOnly);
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
             player.earned(), player.hatched(), seconds);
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
  double levelMean = 0, seconds = 0, teamRare = 0;
  long long earned = 0, left = 0, owned = 0, hatched = 0;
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
    if (std::sscanf(
            line.c_str(),
            "%llu,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%lf,%d,%lld,%lld,%d,%d,%d,%lf,%lld,%lld,%lf",
            &r.seed, &r.stage, &area, &j, &r.stageLevel, &r.trials, &r.trialWins, &r.attempts,
            &r.grinds, &r.cleared, &r.levelMin, &r.levelMean, &r.levelMax, &r.earned, &r.left,
            &r.leaves, &r.leafLife, &r.leafAttack, &r.seconds, &r.owned, &r.hatched,
            &r.teamRare) != 22)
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
    double level = 0, coins = 0, owned = 0, teamRare = 0;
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
      s.owned += static_cast<double>(r.owned);
      s.teamRare += r.teamRare;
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
             "cleared,mean_team_level,mean_coins_earned,mean_owned,mean_team_rarity\n";
  Series rate{"tries won, all journeys", {}}, stageLevel{"stage level", {}};
  for (const auto& [index, s] : stages) {
    const double won = s.trials ? static_cast<double>(s.wins) / s.trials : 0;
    summary << index << "," << s.stageLevel << "," << s.journeys << "," << s.trials << "," << won
            << "," << static_cast<double>(s.attempts) / s.journeys << ","
            << static_cast<double>(s.grinds) / s.journeys << "," << s.cleared << ","
            << s.level / s.journeys << "," << s.coins / s.journeys << "," << s.owned / s.journeys
            << "," << s.teamRare / s.journeys << "\n";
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
