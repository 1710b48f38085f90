#pragma once
// The balance report's tables and pictures, from the rows `marrowfen_balance play` writes.
#include <string>
#include <vector>

namespace balance {

inline constexpr const char* kCsvHeader =
    "stage_index,area,stage,stage_level,team_level,leaf_power,battle,won,ended,seconds";

// One battle of the CSV.
struct Row {
  int stageIndex = 0, area = 0, stage = 0, stageLevel = 0, teamLevel = 0, leafPower = 0;
  int battle = 0;
  bool won = false, ended = false;
  double seconds = 0;
};

// Reads the rows of `files`; throws std::runtime_error naming the file and line of a bad row.
std::vector<Row> ReadRows(const std::vector<std::string>& files);

// Writes OUT_DIR/summary.csv (win rate and mean length per stage, team level and leaf power),
// OUT_DIR/win_rate.png and OUT_DIR/battle_length.png. False when a file cannot be written.
bool Plot(const std::string& outDir, const std::vector<std::string>& files);

}  // namespace balance
