/*
 * Turns the insect and skill tables, delimited text with a header row, into rows for the drawing
 * code. Both readers pass their path to readTable, which fills a Table with column positions and
 * data rows, and then pick cells by column name. An unreadable or empty file or a missing required
 * column gives no rows and a message in `error`. On success `error` is left untouched, so a caller
 * that tests it must pass it in empty.
 */
#include "tools/artgen/master_tables.h"

#include <fstream>
#include <map>
#include <sstream>

namespace artgen {

namespace {

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, sep)) cells.push_back(cell);
  // getline yields nothing after a final separator, so "a,b," would lose its empty third cell
  // without this.
  if (!line.empty() && line.back() == sep) cells.emplace_back();
  return cells;
}

// A table read by column name, so a column added or moved does not change what is drawn.
struct Table {
  std::map<std::string, size_t> columns;
  std::vector<std::vector<std::string>> rows;

  // Null when the column is unknown or the row is too short to reach it. The pointer refers into
  // `row` and lasts only as long as that row does.
  const std::string* cell(const std::vector<std::string>& row, const std::string& column) const {
    auto it = columns.find(column);
    return it != columns.end() && it->second < row.size() ? &row[it->second] : nullptr;
  }
};

bool readTable(const std::filesystem::path& file, char sep, const std::vector<std::string>& needs,
               Table& table, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A UTF-8 byte order mark would otherwise become part of the first column's name.
    if (header && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.empty()) continue;
    auto cells = split(line, sep);
    if (header) {
      for (size_t i = 0; i < cells.size(); ++i) table.columns[cells[i]] = i;
      for (const auto& column : needs) {
        if (!table.columns.count(column)) {
          error = file.string() + ": no column " + column;
          return false;
        }
      }
      header = false;
      continue;
    }
    table.rows.push_back(std::move(cells));
  }
  if (header) error = file.string() + ": empty";
  return !header;
}

// Leading digits are enough for stoi, so "3x" gives 3; text without a number, or one too large for
// int, throws and gives the fallback.
int number(const std::string* text, int fallback) {
  if (!text || text->empty()) return fallback;
  try {
    return std::stoi(*text);
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace

std::vector<InsectRow> readInsects(const std::filesystem::path& file, std::string& error) {
  Table table;
  std::vector<InsectRow> rows;
  if (!readTable(file, ',', {"IMG_FILE", "INSEC_TYPE", "RARE"}, table, error)) return rows;
  for (const auto& cells : table.rows) {
    const std::string* img = table.cell(cells, "IMG_FILE");
    if (!img || img->empty()) continue;
    InsectRow row;
    row.img = std::filesystem::path(*img).stem().string();
    int kind = number(table.cell(cells, "INSEC_TYPE"), 1);
    // Kinds other than 2 and 3, including a blank cell, become beetles.
    row.kind = kind == 2   ? InsectKind::Stag
               : kind == 3 ? InsectKind::Butterfly
                           : InsectKind::Beetle;
    row.rarity = number(table.cell(cells, "RARE"), 1);
    // This column is not among the required ones, so the name may stay empty.
    if (const std::string* name = table.cell(cells, "TYPE_NAME_EN")) row.name = *name;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<SkillRow> readSkills(const std::filesystem::path& file, std::string& error) {
  Table table;
  std::vector<SkillRow> rows;
  if (!readTable(file, '\t', {"SKILL_ID", "IMG"}, table, error)) return rows;
  for (const auto& cells : table.rows) {
    const std::string* icon = table.cell(cells, "IMG");
    if (!icon || icon->empty()) continue;
    SkillRow row;
    row.id = number(table.cell(cells, "SKILL_ID"), -1);
    if (const std::string* name = table.cell(cells, "NAME")) row.name = *name;
    row.icon = *icon;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace artgen
