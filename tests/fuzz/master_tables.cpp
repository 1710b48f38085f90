// The three master tables as the game reads them. The first byte picks the table (its value
// modulo 3): 0 the insect table (comma-separated, dDataBeetle::ReadInsectTable), 1 the skill
// table (tab-separated, ReadSkillTable), 2 the message table (Base::Msg); the rest is the text.
// Rows that read go through the rules that use their cells, and every cell through the checks
// of the data checker, which must agree with the number readers.
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/data/CellText.h"
#include "game/data/DataCheck.h"
#include "game/data/DataError.h"
#include "game/data/NumberText.h"
#include "game/data/TextTable.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

namespace {

void CheckCell(const std::string& cell) {
  if (CellText::WholeProblem(cell).empty() != NumberText::ParseWhole(cell).has_value())
    Fail("the checker and the whole-number reader disagree on '" + cell + "'");
  if (CellText::DecimalProblem(cell).empty() != NumberText::ParseDecimal(cell).has_value())
    Fail("the checker and the decimal reader disagree on '" + cell + "'");
  if (auto bad = CellText::FirstBadUtf8(cell); bad && *bad >= cell.size())
    Fail("a bad UTF-8 byte past the end of '" + cell + "'");
}

void CheckCells(const TextTable& table) {
  for (const std::string& cell : table.header) CheckCell(cell);
  for (const TextTable::Row& row : table.rows) {
    (void)table.Where(row.line, static_cast<int>(row.cells.size()) - 1);
    for (const std::string& cell : row.cells) CheckCell(cell);
  }
}

template <class Read>
void ReadBothWays(const TextTable& table, Read read) {
  std::vector<std::string> problems;
  ProblemSink collect(&problems);
  auto rows = read(table, collect);
  ProblemSink throwing;
  try {
    auto strict = read(table, throwing);
    if (!problems.empty()) Fail("a table with problems read without an error");
    if (strict.size() != rows.size()) Fail("the strict and the collecting reads differ");
  } catch (const DataError&) {
    if (problems.empty()) Fail("a table without problems threw");
  }
}

void InsectTable(std::string_view text) {
  TextTable table = TextTable::Parse("Data/INSEC_MASTER", text, ',');
  CheckCells(table);
  ReadBothWays(
      table, [](const TextTable& t, ProblemSink& s) { return dDataBeetle::ReadInsectTable(t, s); });
  std::vector<std::string> problems;
  ProblemSink collect(&problems);
  for (const dDataBeetle::BugInfo& bug : dDataBeetle::ReadInsectTable(table, collect)) {
    int top = dDataBeetle::ic(bug.MAX_LEVEL);
    for (int lvl : {1, 2, top}) {
      (void)dDataBeetle::LevelStat(bug.BASE_STMN, bug.ADD_STMN, lvl);
      (void)dDataBeetle::LevelStat(bug.BASE_OFFE, bug.ADD_OFFE, lvl);
      (void)dDataBeetle::LevelStat(bug.BASE_RECV, bug.ADD_RECV, lvl);
      (void)dDataBeetle::ExpThreshold(bug.RARE, lvl);
      (void)dDataBeetle::LevelPrice(bug.RARE, lvl);
    }
    (void)dDataBeetle::ImageKey(bug.IMG);
  }
}

void SkillTable(std::string_view text) {
  TextTable table = TextTable::Parse("Data/SKILL", text, '\t');
  CheckCells(table);
  ReadBothWays(
      table, [](const TextTable& t, ProblemSink& s) { return dDataBeetle::ReadSkillTable(t, s); });
  std::vector<std::string> problems;
  ProblemSink collect(&problems);
  (void)NamedMessageIds(dDataBeetle::ReadSkillTable(table, collect));
}

// The message table is read from its resource on the first message asked for.
void MessageTable(std::string_view text) {
  static engine::Log log;
  static engine::Resources resources;
  static engine::World world;  // behaviours' statics ask for a running engine
  static engine::Context context;
  static const bool ready = [] {
    log.setEcho(false);
    WriteFile(ScratchDir() / "tables" / "Data" / "MSG_MASTER.txt", "");
    resources.addRoot(ScratchDir() / "tables");
    context.log = &log;
    context.resources = &resources;
    context.world = &world;
    return true;
  }();
  (void)ready;
  WriteFile(ScratchDir() / "tables" / "Data" / "MSG_MASTER.txt", text);
  engine::Context::makeCurrent(&context);
  log.clear();
  Base::_msgTbl.reset();
  (void)Base::Msg("TTL", "");
  for (const std::string& id : Base::MessageIdsInOrder()) (void)Base::Msg(id, "");
  engine::Context::makeCurrent(nullptr);
}

}  // namespace

int MasterTablesInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text = AsText(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      InsectTable(text);
      break;
    case 1:
      SkillTable(text);
      break;
    default:
      MessageTable(text);
      break;
  }
  return 0;
}

}  // namespace fuzz

MARROWFEN_FUZZ_ENTRY(fuzz::MasterTablesInput)
