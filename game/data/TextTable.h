#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// A master table text: a header line of column names, then one row per line, cells separated
// by one character and matched to the header by position. Lines end at a line feed, a carriage
// return or both; blank lines are skipped (their numbers still count) and a leading UTF-8
// byte-order mark is dropped. Cells are kept exactly as written.
struct TextTable {
  struct Row {
    int line = 0;  // 1-based line number in the file
    std::vector<std::string> cells;
  };

  std::string name;  // what messages call the table: the file when known, else the resource path
  std::vector<std::string> header;
  std::vector<Row> rows;
  int headerLine = 0;  // 0 when the text has no header line at all

  static TextTable Parse(std::string name, std::string_view text, char separator);
  // Throws DataError when the resource is missing.
  static TextTable Load(engine::Resources& resources, std::string_view resource, char separator);

  // Index of the column with that exact name; the last one when the name repeats (a later column
  // replaces an earlier one of the same name). -1 when absent.
  int Column(std::string_view columnName) const;

  // "<name> line 4, field 7 (RARE)": the place of a cell, as its line and its 1-based position
  // among the row's cells (a field, not a character column). `column` is the 0-based index of the
  // cell; -1 leaves the field out.
  std::string Where(int line, int column) const;
};

// Reports problems of a table or record either by throwing DataError at the first one (loading)
// or by collecting all of them (the data checker).
class ProblemSink {
 public:
  ProblemSink() = default;  // throws
  explicit ProblemSink(std::vector<std::string>* collected) : collected_(collected) {}
  void Report(const std::string& problem);
  bool Collecting() const { return collected_ != nullptr; }

 private:
  std::vector<std::string>* collected_ = nullptr;
};
