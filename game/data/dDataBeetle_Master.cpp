/*
 * Reads the insect and skill master tables from text resources into typed records and appends them
 * to Master and Skills. Both readers work alike: header names are resolved to cell positions once,
 * then each row is checked for length and its cells are copied into a record through member
 * pointers. Problems go to a ProblemSink instead of stopping the load: a missing required column
 * gives an empty result, while a rejected row is skipped and the others still come through. The
 * loaders add to their lists without clearing them, so calling one again on the same list repeats
 * its rows.
 */
#include <array>

#include "engine/core/context.h"
#include "engine/core/resources.h"
#include "game/data/DataError.h"
#include "game/data/NumberText.h"
#include "game/data/TextTable.h"
#include "game/data/dDataBeetle.h"

namespace {

constexpr std::string_view kInsectResource = "Data/INSEC_MASTER";
constexpr std::string_view kSkillResource = "Data/SKILL";
constexpr int kImagePathCell = 4;  // the fifth cell of an insect row holds its image path

// Throws instead of returning null, so the loaders can use the reference without a check.
engine::Resources& ContextResources() {
  engine::Context* context = engine::Context::current();
  if (!context || !context->resources) throw DataError("no resources to read the master tables");
  return *context->resources;
}

// A column read into a field of a row record, through a conversion.
template <class Row, class T>
struct ColumnField {
  std::string_view name;
  T Row::*field;
};

using BugInfo = dDataBeetle::BugInfo;
using SkillInfo = dDataBeetle::SkillInfo;

// Every insect column is kept as text; the recovery columns are rewritten afterwards.
constexpr ColumnField<BugInfo, std::string> kInsectColumns[] = {
    {"TYPE_NAME", &BugInfo::TYPE_NAME},
    {"TYPE_NAME_EN", &BugInfo::TYPE_NAME_EN},
    {"INSEC_TYPE", &BugInfo::INSEC_TYPE},
    {"RARE", &BugInfo::RARE},
    {"TYPE_ID", &BugInfo::TYPE_ID},
    {"MS_SKIL", &BugInfo::MS_SKIL},
    {"DROP_SKIL", &BugInfo::DROP_SKIL},
    {"DROP_SKIL_RATE", &BugInfo::DROP_SKIL_RATE},
    {"GET_BASE_EXP", &BugInfo::GET_BASE_EXP},
    {"BTL_TYPE", &BugInfo::BTL_TYPE},
    {"BASE_STMN", &BugInfo::BASE_STMN},
    {"BASE_OFFE", &BugInfo::BASE_OFFE},
    {"BASE_RECV", &BugInfo::BASE_RECV},
    {"ADD_STMN", &BugInfo::ADD_STMN},
    {"ADD_OFFE", &BugInfo::ADD_OFFE},
    {"ADD_RECV", &BugInfo::ADD_RECV},
    {"LEVELUP_BASE", &BugInfo::LEVELUP_BASE},
    {"MAX_LEVEL", &BugInfo::MAX_LEVEL},
    {"BUY_COIN", &BugInfo::BUY_COIN},
    {"DR_R", &BugInfo::DR_R},
    {"DR_O", &BugInfo::DR_O},
    {"DR_D", &BugInfo::DR_D},
};

// Skill columns are split by field type because each array carries a single T and is read with a
// single conversion. A new column belongs in the array that matches its field; the position arrays
// take their size from these.
constexpr ColumnField<SkillInfo, int> kSkillWholeColumns[] = {
    {"SKILL_ID", &SkillInfo::SKILL_ID},
    {"BTL_TYPE", &SkillInfo::BTL_TYPE},
    {"INSEC_TYPE", &SkillInfo::INSEC_TYPE},
    {"RERA1", &SkillInfo::RERA1},
    {"RERA2", &SkillInfo::RERA2}};
constexpr ColumnField<SkillInfo, float> kSkillDecimalColumns[] = {
    {"ATK", &SkillInfo::ATK},       {"UPATK", &SkillInfo::UPATK},   {"UPDMG", &SkillInfo::UPDMG},
    {"LFTIME", &SkillInfo::LFTIME}, {"RFTIME", &SkillInfo::RFTIME}, {"CARE", &SkillInfo::CARE}};
constexpr ColumnField<SkillInfo, std::string> kSkillTextColumns[] = {{"NAME", &SkillInfo::NAME},
                                                                     {"NAME1", &SkillInfo::NAME1},
                                                                     {"IMG", &SkillInfo::IMG},
                                                                     {"DTL", &SkillInfo::DTL}};

// Header positions of the columns; one problem per missing name, and false if any is missing.
template <class Row, class T, size_t N>
bool FindColumns(const TextTable& table, const ColumnField<Row, T> (&columns)[N],
                 std::array<int, N>& found, ProblemSink& sink) {
  // The loop carries on after a missing name, so one pass reports them all. A missing column
  // leaves a negative position in `found`, which must not reach ReadColumns: callers have to stop
  // on false.
  bool complete = true;
  for (size_t i = 0; i < N; ++i) {
    found[i] = table.Column(columns[i].name);
    if (found[i] >= 0) continue;
    complete = false;
    sink.Report(table.name +
                (table.headerLine ? " line " + std::to_string(table.headerLine)
                                  : std::string(": no header line")) +
                ": no column " + std::string(columns[i].name));
  }
  return complete;
}

// Fills the fields of `record` from `row` through `convert`.
template <class Row, class T, size_t N, class Convert>
void ReadColumns(const TextTable::Row& row, const ColumnField<Row, T> (&columns)[N],
                 const std::array<int, N>& found, Row& record, Convert convert) {
  // Nothing is bounds-checked here. The positions must come from a FindColumns that returned true,
  // and the row must have passed RowComplete.
  for (size_t i = 0; i < N; ++i) record.*(columns[i].field) = convert(row.cells[found[i]]);
}

bool RowComplete(const TextTable& table, const TextTable::Row& row, ProblemSink& sink) {
  // Longer rows pass too. With a header of 22 names, a row of 20 cells is refused and the problem
  // is placed at index 20, the first cell it lacks.
  if (row.cells.size() >= table.header.size()) return true;
  sink.Report(table.Where(row.line, static_cast<int>(row.cells.size())) + ": the row has " +
              std::to_string(row.cells.size()) + " cells, the header " +
              std::to_string(table.header.size()));
  return false;
}

// Hands back the cell by reference, so the only copy is the assignment in ReadColumns.
const std::string& AsText(const std::string& cell) { return cell; }

}  // namespace

// Keeps what lies between the last slash and the first dot after it: "img/beetle.v2.png" loses
// "img/" and becomes "beetle". Without a slash the whole path is used, and without a dot nothing
// is cut off the end, because substr accepts npos as a length.
std::string dDataBeetle::ImageKey(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, path.find('.')));
}

// `lines` may be null. Otherwise it gains one source line number per accepted row, so a list that
// starts empty stays index for index with the result.
std::vector<dDataBeetle::BugInfo> dDataBeetle::ReadInsectTable(const TextTable& table,
                                                               ProblemSink& sink,
                                                               std::vector<int>* lines) {
  std::vector<BugInfo> rows;
  std::array<int, std::size(kInsectColumns)> columns{};
  if (!FindColumns(table, kInsectColumns, columns, sink)) return rows;
  const int imgColumn = table.Column("IMG");  // a real IMG column replaces the derived key
  // Looked up again only to point at the bad cell in a report; FindColumns has already shown that
  // both exist.
  const int baseRecvColumn = table.Column("BASE_RECV");
  const int addRecvColumn = table.Column("ADD_RECV");
  for (const TextTable::Row& row : table.rows) {
    if (!RowComplete(table, row, sink)) continue;
    if (row.cells.size() <= kImagePathCell) {
      sink.Report(table.Where(row.line, kImagePathCell) + ": no image path cell");
      continue;
    }
    BugInfo bug;
    ReadColumns(row, kInsectColumns, columns, bug, AsText);
    // Dropped without a report, and before the recovery cells are parsed, so a bad number in such
    // a row goes unmentioned.
    if (bug.INSEC_TYPE == "4") continue;  // kind 4 is never part of the game
    bug.IMG = imgColumn >= 0 ? row.cells[imgColumn] : ImageKey(row.cells[kImagePathCell]);
    // Recovery is stored already divided by 10; both recovery cells must be numbers.
    auto recv = NumberText::ParseDecimal(bug.BASE_RECV);
    auto addRecv = NumberText::ParseDecimal(bug.ADD_RECV);
    if (!recv || !addRecv) {
      // When both cells are bad, only BASE_RECV is named, which keeps it to one problem per row.
      int bad = recv ? addRecvColumn : baseRecvColumn;
      sink.Report(table.Where(row.line, bad) + ": '" + row.cells[bad] + "' is not a number");
      continue;
    }
    // Only the base value is scaled: a BASE_RECV of 25 becomes 2.5, while an ADD_RECV of 25 stays
    // 25 and is just rewritten by the same formatter.
    bug.BASE_RECV = NumberText::FormatDecimal(*recv / 10.0f);
    bug.ADD_RECV = NumberText::FormatDecimal(*addRecv);
    rows.push_back(std::move(bug));
    if (lines) lines->push_back(row.line);
  }
  return rows;
}

std::vector<dDataBeetle::SkillInfo> dDataBeetle::ReadSkillTable(const TextTable& table,
                                                                ProblemSink& sink) {
  std::vector<SkillInfo> rows;
  std::array<int, std::size(kSkillWholeColumns)> whole{};
  std::array<int, std::size(kSkillDecimalColumns)> decimal{};
  std::array<int, std::size(kSkillTextColumns)> text{};
  bool complete = FindColumns(table, kSkillWholeColumns, whole, sink);
  // `&=` rather than `&&` makes all three searches run, so missing names from every group are
  // reported together.
  complete &= FindColumns(table, kSkillDecimalColumns, decimal, sink);
  complete &= FindColumns(table, kSkillTextColumns, text, sink);
  if (!complete) return rows;
  for (const TextTable::Row& row : table.rows) {
    if (!RowComplete(table, row, sink)) continue;
    SkillInfo skill;
    ReadColumns(row, kSkillWholeColumns, whole, skill, [](const std::string& c) { return ic(c); });
    ReadColumns(row, kSkillDecimalColumns, decimal, skill,
                [](const std::string& c) { return fc(c); });
    ReadColumns(row, kSkillTextColumns, text, skill, AsText);
    rows.push_back(std::move(skill));
  }
  return rows;
}

void dDataBeetle::DataLoad() {
  ProblemSink sink;
  // The whole table is read before Master is touched, so an exception while loading leaves the
  // list as it was.
  auto rows = ReadInsectTable(TextTable::Load(ContextResources(), kInsectResource, ','), sink);
  Master.insert(Master.end(), std::make_move_iterator(rows.begin()),
                std::make_move_iterator(rows.end()));
}

void dDataBeetle::SkillDataLoad() {
  ProblemSink sink;
  // This table is split at tabs, unlike the comma-separated insect table.
  auto rows = ReadSkillTable(TextTable::Load(ContextResources(), kSkillResource, '\t'), sink);
  Skills.insert(Skills.end(), std::make_move_iterator(rows.begin()),
                std::make_move_iterator(rows.end()));
}
