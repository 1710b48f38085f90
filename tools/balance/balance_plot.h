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

// One line of a chart: a value per stage index.
struct Series {
  std::string label;
  std::vector<std::pair<int, double>> points;  // stage index, value
};

// A chart of `series` over the stage indices 0 to stages - 1, the areas banded, the y axis from
// 0 to yMax (as a percentage when yMax is 1). False when the PNG cannot be written.
bool DrawChart(const std::string& file, const std::string& title, const std::string& yLabel,
               const std::vector<Series>& series, double yMax, int stages);

// Reads the rows of `files`; throws std::runtime_error naming the file and line of a bad row.
std::vector<Row> ReadRows(const std::vector<std::string>& files);

// Writes OUT_DIR/summary.csv (win rate and mean length per stage, team level and leaf power),
// OUT_DIR/win_rate.png and OUT_DIR/battle_length.png. False when a file cannot be written.
bool Plot(const std::string& outDir, const std::vector<std::string>& files);

}  // namespace balance
