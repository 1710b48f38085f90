/*
 * Turns separated text into a header and rows, and words messages about places in it. Load fetches
 * the resource text and passes it to Parse, which cuts it into lines and sends the non-empty ones
 * through Split: the first becomes the header, later ones become rows. Rows keep their line number
 * so that Where can point back to the source. ProblemSink decides whether a reported problem
 * throws or is gathered.
 */
#include "game/data/TextTable.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "game/data/DataError.h"

namespace {

// Splits at every separator, with no quoting: n separators give n + 1 cells, so "a,,b," split at a
// comma gives "a", "", "b" and "".
std::vector<std::string> Split(std::string_view line, char separator) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t end = line.find(separator, start);
    if (end == std::string_view::npos) {
      cells.emplace_back(line.substr(start));
      return cells;
    }
    cells.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

TextTable TextTable::Parse(std::string name, std::string_view text, char separator) {
  TextTable table;
  table.name = std::move(name);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(pos, end - pos);
    ++line;
    pos = end;
    // Testing the carriage return first makes "\r\n" one line end; "\n\r" would count as two.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    if (content.empty()) continue;
    if (table.headerLine == 0) {
      table.headerLine = line;
      table.header = Split(content, separator);
    } else {
      table.rows.push_back(Row{line, Split(content, separator)});
    }
  }
  return table;
}

TextTable TextTable::Load(engine::Resources& resources, std::string_view resource, char separator) {
  // This lookup only supplies the name for messages; whether the resource is missing is decided by
  // loadText.
  auto file = resources.find(resource, engine::Resources::textExtensions());
  std::optional<std::string> text = resources.loadText(resource);
  if (!text) throw DataError("missing resource " + std::string(resource));
  std::string name = file ? file->generic_string() : std::string(resource);
  return Parse(std::move(name), *text, separator);
}

int TextTable::Column(std::string_view columnName) const {
  for (int i = static_cast<int>(header.size()) - 1; i >= 0; --i) {
    if (header[i] == columnName) return i;
  }
  return -1;
}

std::string TextTable::Where(int line, int column) const {
  std::string where = name + " line " + std::to_string(line);
  if (column >= 0) {
    where += ", field " + std::to_string(column + 1);
    if (column < static_cast<int>(header.size())) where += " (" + header[column] + ")";
  }
  return where;
}

void ProblemSink::Report(const std::string& problem) {
  if (!collected_) throw DataError(problem);
  collected_->push_back(problem);
}
