/*
 * Turns the CSV rows of many battles into a summary table and two line charts. Plot reads the
 * rows, groups them by team level, leaf power and stage, and averages each group into one table
 * line and one point on each chart. The grouping map is sorted with the stage last in its key,
 * which is what hands DrawChart each team's points from left to right. DrawChart knows nothing of
 * battles and serves any series over stage indices.
 */
#include "tools/balance/balance_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace balance {

// Rows from all the files go into one list in the order given. One bad row throws and discards
// everything read so far.
std::vector<Row> ReadRows(const std::vector<std::string>& files) {
  std::vector<Row> rows;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // The first line of each file is skipped whatever it holds. Blank lines are skipped too but
      // still counted, so the number in an error matches the file.
      if (number == 1 || line.empty()) continue;  // the header
      Row r;
      int won = 0, ended = 0;
      // All ten fields must convert. The two flags are read into ints first because %d cannot
      // write to a bool.
      if (std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%lf", &r.stageIndex, &r.area,
                      &r.stage, &r.stageLevel, &r.teamLevel, &r.leafPower, &r.battle, &won, &ended,
                      &r.seconds) != 10)
        throw std::runtime_error(file + ":" + std::to_string(number) + ": not a battle row");
      r.won = won != 0;
      r.ended = ended != 0;
      rows.push_back(r);
    }
  }
  return rows;
}

namespace {

// Per stage index, team level and leaf power: battles, wins, seconds.
struct Cell {
  // The defaults matter: a cell is created by its first row and counted up from zero.
  int battles = 0, wins = 0;
  double seconds = 0;
};
using Key = std::tuple<int, int, int>;  // team level, leaf power, stage index

struct Rgb {
  double r, g, b;
};

// Red rises and blue falls with t while green peaks in the middle. Three series give (0.15, 0.35,
// 0.85), (0.55, 0.75, 0.5) and (0.95, 0.35, 0.15); a lone series takes the cool end, which also
// avoids dividing by zero.
Rgb seriesColour(size_t i, size_t n) {
  // From cool to warm as the team grows.
  double t = n <= 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1);
  return {0.15 + 0.8 * t, 0.35 + 0.4 * std::sin(t * 3.14159), 0.85 - 0.7 * t};
}

}  // namespace

bool DrawChart(const std::string& file, const std::string& title, const std::string& yLabel,
               const std::vector<Series>& series, double yMax, int stages) {
  // The wide right margin holds the key of the series.
  const int width = 1400, height = 800, left = 90, right = 230, top = 70, bottom = 90;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  double plotW = width - left - right, plotH = height - top - bottom;
  // With 55 stages the 1080 pixels of plot width give 20 per stage, so stage 10 is at x = 290. The
  // max keeps a chart of one stage from dividing by zero.
  auto x = [&](double stage) { return left + plotW * stage / std::max(1, stages - 1); };
  // Cairo's y grows downwards, so the value is flipped: 0 lands at 710 and yMax at 70. yMax must
  // be above 0.
  auto y = [&](double v) { return top + plotH * (1 - v / yMax); };

  // Areas as bands, so the stages read by area.
  for (int area = 0; area * 5 < stages; ++area) {
    // A band reaches half a stage beyond its first and last stage, so neighbours meet between two
    // points: area 2 runs from x(4.5) to x(9.5). The outermost bands are then cut to the plot, and
    // a last area with fewer than five stages ends early.
    double a = x(area * 5 - 0.5), b = x(std::min(stages - 1, area * 5 + 4) + 0.5);
    a = std::max(a, static_cast<double>(left));
    b = std::min(b, static_cast<double>(left + plotW));
    cairo_set_source_rgb(cr, area % 2 ? 0.96 : 0.91, area % 2 ? 0.96 : 0.93,
                         area % 2 ? 0.96 : 0.97);
    cairo_rectangle(cr, a, top, b - a, plotH);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_font_size(cr, 15);
    std::string label = "area " + std::to_string(area + 1);
    cairo_move_to(cr, (a + b) / 2 - 24, height - bottom + 50);
    cairo_show_text(cr, label.c_str());
  }
  // Grid and axes.
  cairo_set_line_width(cr, 1);
  cairo_set_font_size(cr, 14);
  for (int i = 0; i <= 5; ++i) {
    double v = yMax * i / 5;
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_move_to(cr, left, y(v));
    cairo_line_to(cr, left + plotW, y(v));
    cairo_stroke(cr);
    char text[32];
    // An axis up to 1 is taken as a share and labelled in percent, so 0.2 reads 20%; larger axes
    // show the plain value.
    std::snprintf(text, sizeof text, yMax <= 1 ? "%.0f%%" : "%.0f", yMax <= 1 ? v * 100 : v);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, left - 60, y(v) + 5);
    cairo_show_text(cr, text);
  }
  for (int s = 0; s < stages; s += 5) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", s);
    cairo_move_to(cr, x(s) - 6, height - bottom + 22);
    cairo_show_text(cr, text);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_font_size(cr, 24);
  cairo_move_to(cr, left, 40);
  cairo_show_text(cr, title.c_str());
  cairo_set_font_size(cr, 16);
  cairo_move_to(cr, left + plotW / 2 - 40, height - 12);
  cairo_show_text(cr, "stage index");
  // The rotation for the upright label is undone by the restore; otherwise everything drawn
  // afterwards would be turned too.
  cairo_save(cr);
  cairo_move_to(cr, 24, top + plotH / 2 + 40);
  cairo_rotate(cr, -3.14159 / 2);
  cairo_show_text(cr, yLabel.c_str());
  cairo_restore(cr);

  // One line per team, with its key on the right.
  for (size_t i = 0; i < series.size(); ++i) {
    Rgb c = seriesColour(i, series.size());
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 2.5);
    bool started = false;
    // Points are joined in the order given, so they must come sorted by stage. A missing stage is
    // bridged by a straight line, and values above yMax are held at the top edge.
    for (auto [stage, v] : series[i].points) {
      if (started)
        cairo_line_to(cr, x(stage), y(std::min(v, yMax)));
      else
        cairo_move_to(cr, x(stage), y(std::min(v, yMax)));
      started = true;
    }
    cairo_stroke(cr);
    // The dots wait until the line is stroked, which clears the path; an arc added to an open path
    // would be joined to it. They also make a series of one point visible, since it has no line.
    for (auto [stage, v] : series[i].points) {
      cairo_arc(cr, x(stage), y(std::min(v, yMax)), 3, 0, 2 * 3.14159);
      cairo_fill(cr);
    }
    double ky = top + 10 + 26 * static_cast<double>(i);
    cairo_rectangle(cr, width - right + 20, ky, 24, 12);
    cairo_fill(cr);
    const std::string& key = series[i].label;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, width - right + 52, ky + 11);
    cairo_show_text(cr, key.c_str());
  }
  bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}

namespace {

std::string teamLabel(int level, int leafPower) {
  std::string key = "team level " + std::to_string(level);
  if (leafPower > 0) key += ", leaves " + std::to_string(leafPower);
  return key;
}

}  // namespace

// Losses and draws count towards the mean length as well as wins. With no rows at all the table
// holds just its header and the charts are drawn without lines.
bool Plot(const std::string& outDir, const std::vector<std::string>& files) {
  std::vector<Row> rows = ReadRows(files);
  std::map<Key, Cell> cells;
  int stages = 0;
  for (const Row& r : rows) {
    Cell& c = cells[{r.teamLevel, r.leafPower, r.stageIndex}];
    ++c.battles;
    c.wins += r.won ? 1 : 0;
    c.seconds += r.seconds;
    // The axis runs to the highest stage seen, counted from 0, even when the rows start at a later
    // stage.
    stages = std::max(stages, r.stageIndex + 1);
  }
  std::filesystem::create_directories(outDir);
  std::ofstream summary(std::filesystem::path(outDir) / "summary.csv");
  if (!summary) return false;
  summary << "team_level,leaf_power,stage_index,battles,win_rate,mean_seconds\n";
  std::map<std::pair<int, int>, Series> winRate, length;
  double longest = 0;
  for (const auto& [key, c] : cells) {
    auto [level, leaf, stage] = key;
    // A cell exists only once a row has been counted in it, so the divisor is at least 1. Three
    // wins in four battles give 0.75.
    double rate = static_cast<double>(c.wins) / c.battles, mean = c.seconds / c.battles;
    summary << level << "," << leaf << "," << stage << "," << c.battles << "," << rate << ","
            << mean << "\n";
    auto& w = winRate[{level, leaf}];
    w.label = teamLabel(level, leaf);
    w.points.push_back({stage, rate});
    auto& l = length[{level, leaf}];
    l.label = w.label;
    l.points.push_back({stage, mean});
    longest = std::max(longest, mean);
  }
  auto list = [](const std::map<std::pair<int, int>, Series>& m) {
    std::vector<Series> out;
    for (const auto& [key, s] : m) out.push_back(s);
    return out;
  };
  // Rounded up to whole minutes, with one minute as the least: a longest mean of 61 gives 120, and
  // 0 still gives a usable axis of 60.
  double lengthAxis = std::max(60.0, std::ceil(longest / 60) * 60);
  std::filesystem::path dir(outDir);
  bool ok = DrawChart((dir / "win_rate.png").string(), "Win rate per stage, by team level",
                      "battles won", list(winRate), 1.0, stages);
  // DrawChart stands before `&& ok` so that the second chart is drawn even if the first could not
  // be written.
  ok = DrawChart((dir / "battle_length.png").string(), "Battle length per stage, by team level",
                 "simulated seconds", list(length), lengthAxis, stages) &&
       ok;
  std::printf("%zu battles: %s/summary.csv, win_rate.png, battle_length.png\n", rows.size(),
              outDir.c_str());
  return ok;
}

}  // namespace balance
