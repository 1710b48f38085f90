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

engine::Resources& ContextResources() {
  engine::Context* context = engine::Context::current();
  if (!context || !context->resources) throw DataError("no resources to read the master tables");
  return *context->resources;
}

// Column indices of `names` in the table's header; one problem per missing name.
template <size_t N>
std::optional<std::array<int, N>> Columns(const TextTable& table,
                                          const std::array<std::string_view, N>& names,
                                          ProblemSink& sink) {
  std::array<int, N> columns{};
  bool complete = true;
  for (size_t i = 0; i < N; ++i) {
    columns[i] = table.Column(names[i]);
    if (columns[i] < 0) {
      complete = false;
      sink.Report(table.name +
                  (table.headerLine ? " line " + std::to_string(table.headerLine)
                                    : std::string(": no header line")) +
                  ": no column " + std::string(names[i]));
    }
  }
  if (!complete) return std::nullopt;
  return columns;
}

bool RowComplete(const TextTable& table, const TextTable::Row& row, ProblemSink& sink) {
  if (row.cells.size() >= table.header.size()) return true;
  sink.Report(table.Where(row.line, static_cast<int>(row.cells.size())) + ": the row has " +
              std::to_string(row.cells.size()) + " cells, the header " +
              std::to_string(table.header.size()));
  return false;
}

// Order of the insect columns read; the fields are assigned by index below.
enum InsectColumn {
  kTypeNameJa,
  kTypeNameEn,
  kInsecType,
  kRare,
  kTypeId,
  kMsSkil,
  kDropSkil,
  kDropSkilRate,
  kGetBaseExp,
  kBtlType,
  kBaseStmn,
  kBaseOffe,
  kBaseRecv,
  kAddStmn,
  kAddOffe,
  kAddRecv,
  kLevelupBase,
  kMaxLevel,
  kBuyCoin,
  kDrR,
  kDrO,
  kDrD,
  kInsectColumns
};
constexpr std::array<std::string_view, kInsectColumns> kInsectNames = {
    "TYPE_NAME", "TYPE_NAME_EN",   "INSEC_TYPE",   "RARE",     "TYPE_ID",      "MS_SKIL",
    "DROP_SKIL", "DROP_SKIL_RATE", "GET_BASE_EXP", "BTL_TYPE", "BASE_STMN",    "BASE_OFFE",
    "BASE_RECV", "ADD_STMN",       "ADD_OFFE",     "ADD_RECV", "LEVELUP_BASE", "MAX_LEVEL",
    "BUY_COIN",  "DR_R",           "DR_O",         "DR_D"};

enum SkillColumn {
  kSkillId,
  kSkillBtlType,
  kSkillInsecType,
  kRera1,
  kRera2,
  kAtk,
  kUpAtk,
  kUpDmg,
  kLfTime,
  kRfTime,
  kCare,
  kName,
  kName1,
  kImg,
  kDtl,
  kSkillColumns
};
constexpr std::array<std::string_view, kSkillColumns> kSkillNames = {
    "SKILL_ID", "BTL_TYPE", "INSEC_TYPE", "RERA1", "RERA2", "ATK", "UPATK", "UPDMG",
    "LFTIME",   "RFTIME",   "CARE",       "NAME",  "NAME1", "IMG", "DTL"};

}  // namespace

std::string dDataBeetle::ImageKey(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path.substr(0, path.find('.')));
}

std::vector<dDataBeetle::BugInfo> dDataBeetle::ReadInsectTable(const TextTable& table,
                                                               ProblemSink& sink,
                                                               std::vector<int>* lines) {
  std::vector<BugInfo> rows;
  auto columns = Columns(table, kInsectNames, sink);
  if (!columns) return rows;
  const int imgColumn = table.Column("IMG");  // a real IMG column replaces the derived key
  for (const TextTable::Row& row : table.rows) {
    if (!RowComplete(table, row, sink)) continue;
    if (row.cells.size() <= kImagePathCell) {
      sink.Report(table.Where(row.line, kImagePathCell) + ": no image path cell");
      continue;
    }
    auto cell = [&](InsectColumn c) -> const std::string& { return row.cells[(*columns)[c]]; };
    BugInfo bug;
    bug.TYPE_NAME = cell(kTypeNameJa);
    bug.TYPE_NAME_EN = cell(kTypeNameEn);
    bug.INSEC_TYPE = cell(kInsecType);
    if (bug.INSEC_TYPE == "4") continue;  // kind 4 is never part of the game
    bug.IMG = imgColumn >= 0 ? row.cells[imgColumn] : ImageKey(row.cells[kImagePathCell]);
    bug.RARE = cell(kRare);
    bug.FLG = false;
    bug.TYPE_ID = cell(kTypeId);
    bug.MS_SKIL = cell(kMsSkil);
    bug.DROP_SKIL = cell(kDropSkil);
    bug.DROP_SKIL_RATE = cell(kDropSkilRate);
    bug.GET_BASE_EXP = cell(kGetBaseExp);
    bug.BTL_TYPE = cell(kBtlType);
    bug.BASE_STMN = cell(kBaseStmn);
    bug.BASE_OFFE = cell(kBaseOffe);
    // Recovery is stored already divided by 10; both recovery cells must be numbers.
    auto recv = NumberText::ParseDecimal(cell(kBaseRecv));
    auto addRecv = NumberText::ParseDecimal(cell(kAddRecv));
    if (!recv || !addRecv) {
      InsectColumn bad = recv ? kAddRecv : kBaseRecv;
      sink.Report(table.Where(row.line, (*columns)[bad]) + ": '" + cell(bad) + "' is not a number");
      continue;
    }
    bug.BASE_RECV = NumberText::FormatDecimal(*recv / 10.0f);
    bug.ADD_STMN = cell(kAddStmn);
    bug.ADD_OFFE = cell(kAddOffe);
    bug.ADD_RECV = NumberText::FormatDecimal(*addRecv);
    bug.LEVELUP_BASE = cell(kLevelupBase);
    bug.MAX_LEVEL = cell(kMaxLevel);
    bug.BUY_COIN = cell(kBuyCoin);
    bug.DR_R = cell(kDrR);
    bug.DR_O = cell(kDrO);
    bug.DR_D = cell(kDrD);
    rows.push_back(std::move(bug));
    if (lines) lines->push_back(row.line);
  }
  return rows;
}

std::vector<dDataBeetle::SkillInfo> dDataBeetle::ReadSkillTable(const TextTable& table,
                                                                ProblemSink& sink) {
  std::vector<SkillInfo> rows;
  auto columns = Columns(table, kSkillNames, sink);
  if (!columns) return rows;
  for (const TextTable::Row& row : table.rows) {
    if (!RowComplete(table, row, sink)) continue;
    auto cell = [&](SkillColumn c) -> const std::string& { return row.cells[(*columns)[c]]; };
    SkillInfo skill;
    skill.SKILL_ID = ic(cell(kSkillId));
    skill.BTL_TYPE = ic(cell(kSkillBtlType));
    skill.NAME = cell(kName);
    skill.NAME1 = cell(kName1);
    skill.INSEC_TYPE = ic(cell(kSkillInsecType));
    skill.ATK = fc(cell(kAtk));
    skill.UPATK = fc(cell(kUpAtk));
    skill.UPDMG = fc(cell(kUpDmg));
    skill.LFTIME = fc(cell(kLfTime));
    skill.RFTIME = fc(cell(kRfTime));
    skill.CARE = fc(cell(kCare));
    skill.RERA1 = ic(cell(kRera1));
    skill.RERA2 = ic(cell(kRera2));
    skill.IMG = cell(kImg);
    skill.DTL = cell(kDtl);
    rows.push_back(std::move(skill));
  }
  return rows;
}

void dDataBeetle::DataLoad() {
  ProblemSink sink;
  auto rows = ReadInsectTable(TextTable::Load(ContextResources(), kInsectResource, ','), sink);
  Master.insert(Master.end(), std::make_move_iterator(rows.begin()),
                std::make_move_iterator(rows.end()));
}

void dDataBeetle::SkillDataLoad() {
  ProblemSink sink;
  auto rows = ReadSkillTable(TextTable::Load(ContextResources(), kSkillResource, '\t'), sink);
  Skills.insert(Skills.end(), std::make_move_iterator(rows.begin()),
                std::make_move_iterator(rows.end()));
}
