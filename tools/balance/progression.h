#pragma once
// A player's journey through the stages: the starters of a new game play the stages in order,
// each until it is won, and grow only as the game lets them — the results panels pay the
// experience, coins, leaves and nuts and advance the pots, the coins buy the team's levels at
// the game's price, the leaves are set into the team's open slots. A collector (the default)
// also goes to the grounds after each win: hatches the gift and the ready pots, feeds the empty
// ones with the nuts held (the feeding scene's rules), and fields the three strongest insects
// owned; `startersOnly` keeps the three starters and spends nothing on pots. Each stage is first
// tried `trials` times from the same team (a fair estimate of how winnable the next stage is for a
// player who won the previous ones once); the first won try carries on. When no try wins, the
// player retries, and after `retries` lost retries grinds the stage before (one win, then one
// retry) up to `grinds` times, and gives up after that.
#include <cstdint>
#include <string>
#include <vector>

namespace balance {

inline constexpr const char* kProgressionHeader =
    "seed,stage_index,area,stage,stage_level,trials,trial_wins,attempts,grinds,cleared,"
    "level_min,level_mean,level_max,coins_earned,coins_left,leaves,leaf_life,leaf_attack,seconds,"
    "owned,hatched,team_rarity";

struct ProgressionOptions {
  int firstStage = 0;
  int lastStage = 50;  // the map offers index 50 as the last area's only stage
  int trials = 4;
  int retries = 6;
  int grinds = 20;
  uint64_t seed = 1;
  bool startersOnly = false;
};

// Plays one player's journey and writes one CSV row per stage to `out` (kProgressionHeader).
// Answers false when the player gave up before the last stage.
bool PlayProgression(const std::string& out, const ProgressionOptions& options);

// From the rows of one or more journeys (one file each): OUT_DIR/progression.csv (per stage, over
// all journeys: the tries' win rate, the mean attempts and grinds, the team level and coins),
// progression_win_rate.png and progression_level.png. False when a file cannot be written.
bool PlotProgression(const std::string& outDir, const std::vector<std::string>& files);

}  // namespace balance
