/*
 * Checks the insect, skill and message tables and gathers what is wrong as lines of text instead
 * of stopping at the first problem. CheckMasterData makes one Checker, whose Run loads the tables
 * in turn and passes the parsed records to the checks, which add to the shared `problems` list.
 * Checks that need a table that did not load are skipped, while the messages are looked at in
 * either case. The insect records and their line numbers travel as two parallel lists.
 */
#include "game/data/DataCheck.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/resources.h"
#include "game/data/CellText.h"
#include "game/data/DataError.h"
#include "game/data/NumberText.h"
#include "game/data/StageData.h"
#include "game/data/TextTable.h"
#include "game/data/dDataBeetle.h"

namespace {

using BugInfo = dDataBeetle::BugInfo;
using SkillInfo = dDataBeetle::SkillInfo;

}  // namespace

// Lists the message ids that must exist: fixed names, numbered families, then two for each skill,
// so SKILL_ID 7 adds SKILID7 and SKDTLL7. With no skills it still holds 21 + 31 = 52 ids.
std::vector<std::string> NamedMessageIds(const std::vector<SkillInfo>& skills) {
  std::vector<std::string> ids = {
      "STLVL",     "BOSS",    "Com1",     "gtpow",    "gtlife",   "TTL",     "TTLSUB",
      "TTLCOM1",   "TTLCOM4", "_C262267", "_C262257", "_C262258", "getComv", "HTYOUKOSU",
      "CoinTKVal", "ENDV1",   "ENDV2",    "MPV1",     "MPV2",     "MPV3",    "MPV4"};
  for (int i = 1; i <= 4; ++i) ids.push_back("WPN" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) ids.push_back("OPCM" + std::to_string(i));
  for (int area = 1; area <= 11; ++area) ids.push_back("StageN" + std::to_string(area));
  for (int chips = 1; chips <= 10; ++chips) ids.push_back("CPVAL" + std::to_string(chips));
  for (const SkillInfo& skill : skills) {
    ids.push_back("SKILID" + std::to_string(skill.SKILL_ID));
    ids.push_back("SKDTLL" + std::to_string(skill.SKILL_ID));
  }
  return ids;
}

namespace {

// Keeps the resources by reference, so it must not outlive them. The problems stay in the order in
// which they were found.
struct Checker {
  engine::Resources& resources;
  std::vector<std::string> problems;

  // A table that fails with DataError becomes one problem and an empty result, which lets Run go
  // on with the others. Other exceptions pass through.
  std::optional<TextTable> Load(std::string_view resource, char separator) {
    try {
      return TextTable::Load(resources, resource, separator);
    } catch (const DataError& error) {
      problems.push_back(error.what());
      return std::nullopt;
    }
  }

  // Takes the column by its title. The lookup gives a negative number for a missing column, and
  // that number goes on to Where unchanged.
  void Report(const TextTable& table, int line, std::string_view column, const std::string& what) {
    problems.push_back(table.Where(line, table.Column(column)) + ": " + what);
  }

  // Every cell of the table, header included, is well-formed UTF-8: names and messages are
  // drawn as UTF-8, and a broken byte shows as nothing or cuts the text short.
  void CheckTextCells(const TextTable& table) {
    auto check = [&](int line, const std::vector<std::string>& cells) {
      for (size_t c = 0; c < cells.size(); ++c) {
        // Only the first bad byte of a cell is reported, counted from 1 for the reader: offset 3
        // is printed as byte 4.
        if (auto bad = CellText::FirstBadUtf8(cells[c])) {
          char byte[8];
          // Without the cast, where char is signed, a byte such as 0xE3 would widen to a negative
          // int and print as the start of 0xFFFFFFE3.
          std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(cells[c][*bad]));
          problems.push_back(table.Where(line, static_cast<int>(c)) + ", byte " +
                             std::to_string(*bad + 1) + " of the cell: " + byte +
                             " is not valid UTF-8");
        }
      }
    };
    if (table.headerLine) check(table.headerLine, table.header);
    for (const TextTable::Row& row : table.rows) check(row.line, row.cells);
  }

  // The stat rules read life, attack, recovery and their gains per level as whole numbers (ic),
  // and a cell they cannot read counts as 0. Battles read the same cells as decimals, so only
  // whole numbers make the two agree. Recovery is checked as kept: divided by 10 and written
  // back, so 145 becomes 14.5 and reads as 0.
  void CheckStats(const TextTable& table, const BugInfo& bug, int line) {
    const TextTable::Row* row = RowAt(table, line);
    for (auto [column, stored] : {std::pair{"BASE_STMN", &bug.BASE_STMN},
                                  {"BASE_OFFE", &bug.BASE_OFFE},
                                  {"BASE_RECV", &bug.BASE_RECV},
                                  {"ADD_STMN", &bug.ADD_STMN},
                                  {"ADD_OFFE", &bug.ADD_OFFE},
                                  {"ADD_RECV", &bug.ADD_RECV}}) {
      std::string problem = CellText::WholeProblem(*stored);
      if (problem.empty()) continue;
      int c = table.Column(column);
      // Quotes the cell as written in the table when the row reaches that column, else the kept
      // text. A recovery of 125 is thus shown both as '125' and as the kept '12.5', so the reader
      // can find it in the file.
      std::string cell =
          row && c >= 0 && c < static_cast<int>(row->cells.size()) ? row->cells[c] : *stored;
      if (std::string_view(column) == "BASE_RECV") {
        problem = "recovery '" + cell + "' is kept divided by 10 as '" + *stored + "', which " +
                  problem + ": give a multiple of 10";
      } else if (cell != *stored) {
        problem = "'" + cell + "' is kept as '" + *stored + "', which " + problem;
      } else {
        problem = "'" + cell + "' " + problem;
      }
      Report(table, line, column, problem + " (the stat rules read it as 0)");
    }
  }

  // Gives null when no row has that line; CheckStats then quotes the kept text instead of the
  // cell.
  static const TextTable::Row* RowAt(const TextTable& table, int line) {
    for (const TextTable::Row& row : table.rows) {
      if (row.line == line) return &row;
    }
    return nullptr;
  }

  // `lines[i]` is the table line of `bugs[i]`, so both lists must have the same length and order.
  // The two maps remember where each image key and TYPE_ID was first used.
  void CheckInsectCells(const TextTable& table, const std::vector<BugInfo>& bugs,
                        const std::vector<int>& lines) {
    std::map<std::string, int> images, typeIds;
    for (size_t i = 0; i < bugs.size(); ++i) {
      const BugInfo& bug = bugs[i];
      int line = lines[i];
      // Compared as text, so '01' is reported although it has the value 1.
      if (bug.INSEC_TYPE != "1" && bug.INSEC_TYPE != "2" && bug.INSEC_TYPE != "3") {
        Report(table, line, "INSEC_TYPE", "insect kind '" + bug.INSEC_TYPE + "' is not 1, 2 or 3");
      }
      if (bug.BTL_TYPE != "1" && bug.BTL_TYPE != "2" && bug.BTL_TYPE != "3") {
        Report(table, line, "BTL_TYPE", "fighting style '" + bug.BTL_TYPE + "' is not 1, 2 or 3");
      }
      auto rare = NumberText::ParseWhole(bug.RARE);
      // Zero and negative rarities are reported along with unreadable ones; there is no upper
      // limit here.
      if (!rare || *rare < 1) {
        Report(table, line, "RARE", "rarity '" + bug.RARE + "' is not a whole number of stars");
      }
      CheckStats(table, bug, line);
      if (bug.TYPE_NAME.empty()) Report(table, line, "TYPE_NAME", "empty name");
      if (bug.TYPE_NAME_EN.empty()) Report(table, line, "TYPE_NAME_EN", "empty name");
      // The image key is placed by cell index 4 and not by its title, so this message and the next
      // depend on the order of the columns.
      if (bug.IMG.empty()) problems.push_back(table.Where(line, 4) + ": empty image key");
      // emplace leaves an existing entry alone, so `it` is the first use and a third use still
      // names that first line. Two empty keys count as a repeat as well.
      if (auto [it, fresh] = images.emplace(bug.IMG, line); !fresh) {
        problems.push_back(table.Where(line, 4) + ": image key " + bug.IMG +
                           " already used on line " + std::to_string(it->second));
      }
      if (auto [it, fresh] = typeIds.emplace(bug.TYPE_ID, line); !fresh) {
        Report(table, line, "TYPE_ID",
               "TYPE_ID " + bug.TYPE_ID + " already used on line " + std::to_string(it->second));
      }
    }
  }

  // Works on the raw rows because SkillInfo keeps SKILL_ID as a number, from which the text of an
  // unreadable cell could no longer be quoted.
  void CheckSkillCells(const TextTable& table) {
    constexpr std::string_view kWhole[] = {"SKILL_ID", "BTL_TYPE", "INSEC_TYPE", "RERA1", "RERA2"};
    constexpr std::string_view kDecimal[] = {"ATK", "UPATK", "UPDMG", "LFTIME", "RFTIME", "CARE"};
    std::map<std::string, int> ids;
    for (const TextTable::Row& row : table.rows) {
      auto check = [&](std::string_view column, bool whole) {
        int c = table.Column(column);
        // A missing column, or a row too short to reach it, is passed over here without a problem.
        if (c < 0 || c >= static_cast<int>(row.cells.size())) return;
        const std::string& text = row.cells[c];
        std::string problem = whole ? CellText::WholeProblem(text) : CellText::DecimalProblem(text);
        if (!problem.empty()) {
          problems.push_back(table.Where(row.line, c) + ": '" + text + "' " + problem +
                             " (the game reads it as 0)");
        }
      };
      for (auto column : kWhole) check(column, true);
      for (auto column : kDecimal) check(column, false);
      int c = table.Column("SKILL_ID");
      if (c >= 0 && c < static_cast<int>(row.cells.size())) {
        // Ids are compared as written, so 7 and 07 count as different.
        if (auto [it, fresh] = ids.emplace(row.cells[c], row.line); !fresh) {
          problems.push_back(table.Where(row.line, c) + ": SKILL_ID " + row.cells[c] +
                             " already used on line " + std::to_string(it->second));
        }
      }
    }
  }

  // Tells apart an insect that no skill fits and one whose fitting skills are all refused by
  // EnemyMayUse. `lines` must run parallel to db.Master, as in CheckInsectCells.
  void CheckSkillsFit(const TextTable& table, const dDataBeetle& db,
                      const std::vector<int>& lines) {
    for (size_t i = 0; i < db.Master.size(); ++i) {
      const BugInfo& bug = db.Master[i];
      auto fitting = db.FittingSkills(bug);
      bool enemyUsable = false;
      for (const SkillInfo* skill : fitting) enemyUsable |= StageData::EnemyMayUse(skill->SKILL_ID);
      std::string who = "insect " + bug.IMG + " (BTL_TYPE " + bug.BTL_TYPE + ", INSEC_TYPE " +
                        bug.INSEC_TYPE + ", RARE " + bug.RARE + ")";
      // Must be tested first: with no fitting skill `enemyUsable` is false too, and the second
      // message would hide the real cause.
      if (fitting.empty()) {
        Report(table, lines[i], "BTL_TYPE", who + " has no fitting skill");
      } else if (!enemyUsable) {
        Report(table, lines[i], "BTL_TYPE",
               who + " has no fitting skill other than 33, 34 and 49 for enemies");
      }
    }
  }

  // Looks up the insects and skills that StageData names outright for bosses, waves and starters.
  // `skills` is null when that table did not load; then only the insects are checked, or each
  // entry would be reported as lacking its skill.
  void CheckNamedRows(const TextTable& insects, const TextTable* skills, const dDataBeetle& db) {
    auto need = [&](const StageData::WaveEntry& entry, const std::string& use) {
      if (!db.BugInf(entry.key)) {
        problems.push_back(insects.name + ", column IMG: no insect " + entry.key + " (" + use +
                           ")");
      }
      if (skills && !db.GetSkill(entry.skill)) {
        problems.push_back(skills->name + ", column SKILL_ID: no skill " +
                           std::to_string(entry.skill) + " (" + use + ")");
      }
    };
    for (size_t i = 0; i < StageData::kBosses.size(); ++i) {
      // Stages are printed by their index, so the first boss is that of stage 0.
      need(StageData::kBosses[i], "boss of stage " + std::to_string(i));
    }
    for (const auto& entry : StageData::kFinalWave) need(entry, "wave of the last area");
    for (const auto& entry : StageData::kFinalLastWave) need(entry, "last wave of the last area");
    for (const auto& entry : StageData::kFinalBosses) need(entry, "boss of the last area");
    for (const auto& starter : StageData::kStarters) {
      // Starters are not WaveEntry records, so their key and skill are put into one for `need`.
      need({starter.key, starter.skill}, "starting team");
    }
  }

  // Makes sure that random draws have something to draw from: each condition below must match at
  // least one insect of the table.
  void CheckDraws(const TextTable& table, const dDataBeetle& db) {
    auto count = [&](auto match) {
      int n = 0;
      for (const BugInfo& bug : db.Master) n += match(bug) ? 1 : 0;
      return n;
    };
    for (const auto& pool : StageData::kPools) {
      int n = count([&](const BugInfo& bug) {
        // An `insType` of 0 takes all kinds, and both ends of the rarity range count: for 2 to 4,
        // an insect of rarity 4 matches and one of rarity 5 does not.
        return (pool.insType == 0 || dDataBeetle::fc(bug.INSEC_TYPE) == pool.insType) &&
               pool.rareStart <= dDataBeetle::fc(bug.RARE) &&
               dDataBeetle::fc(bug.RARE) <= pool.rareEnd;
      });
      if (n == 0) {
        problems.push_back(
            table.name + ", column RARE: no enemy for stages " + std::to_string(pool.firstIndex) +
            " to " + std::to_string(pool.lastIndex) + " (INSEC_TYPE " +
            std::to_string(pool.insType) + ", RARE " + std::to_string(pool.rareStart) + " to " +
            std::to_string(pool.rareEnd) + ")");
      }
    }
    // Pots draw insect kinds 1 to 3 and, with the strongest nuts, rarities up to 9.
    for (int kind = 1; kind <= 3; ++kind) {
      // All 27 pairs of kind and rarity are tested on their own, so a gap at kind 2, rarity 7 is
      // reported even when kinds 1 and 3 have that rarity.
      for (int rarity = 1; rarity <= 9; ++rarity) {
        int n = count([&](const BugInfo& bug) {
          return dDataBeetle::fc(bug.INSEC_TYPE) == kind && dDataBeetle::fc(bug.RARE) == rarity;
        });
        if (n == 0) {
          problems.push_back(table.name + ", column RARE: no insect of INSEC_TYPE " +
                             std::to_string(kind) + " and RARE " + std::to_string(rarity) +
                             " for the pots");
        }
      }
    }
    // Rarity 4 lies in both this range and the next, so one such insect satisfies both tests.
    if (count([](const BugInfo& bug) { return dDataBeetle::fc(bug.RARE) >= 4; }) == 0) {
      problems.push_back(table.name +
                         ", column RARE: no insect of RARE 4 or more for the paid draw");
    }
    if (count([](const BugInfo& bug) { return dDataBeetle::fc(bug.RARE) <= 4; }) == 0) {
      problems.push_back(table.name +
                         ", column RARE: no insect of RARE 4 or less for the battle gift");
    }
  }

  // Takes the needed ids from db.Skills. When the skill table did not load, only the fixed and
  // numbered ids are asked for.
  void CheckMessages(const dDataBeetle& db) {
    auto table = Load("Data/MSG_MASTER", '\t');
    if (!table) return;
    CheckTextCells(*table);
    int idColumn = table->Column("ID");
    int columns[] = {table->Column("Japanese"), table->Column("English")};
    for (auto [column, name] :
         {std::pair{idColumn, "ID"}, {columns[0], "Japanese"}, {columns[1], "English"}}) {
      if (column < 0) {
        problems.push_back(table->name + " line " + std::to_string(table->headerLine) +
                           ": no column " + name);
      }
    }
    // Without ids no message can be looked up, so the check ends here. A missing language column
    // does not end it: it has been reported once above and is skipped for each message below.
    if (idColumn < 0) return;
    std::map<std::string, const TextTable::Row*> rows;  // a later row of an id replaces it
    for (const TextTable::Row& row : table->rows) {
      // The map points into `table->rows`, so the table must stay unchanged while the map is in
      // use.
      if (idColumn < static_cast<int>(row.cells.size())) rows[row.cells[idColumn]] = &row;
    }
    for (const std::string& id : NamedMessageIds(db.Skills)) {
      auto it = rows.find(id);
      if (it == rows.end()) {
        problems.push_back(table->name + ", column ID: no message " + id);
        continue;
      }
      for (int column : columns) {
        if (column < 0) continue;
        const auto& cells = it->second->cells;
        // A row too short to reach the column and a cell of blanks both count as no text. Each
        // language is reported separately, so one message can give two problems.
        if (column >= static_cast<int>(cells.size()) || NumberText::Trim(cells[column]).empty()) {
          problems.push_back(table->Where(it->second->line, column) + ": message " + id +
                             " has no text");
        }
      }
    }
  }

  // The order matters: the insect and skill records are read first, because the later checks
  // compare them with each other and with the messages.
  void Run() {
    dDataBeetle db;
    std::vector<int> insectLines;
    auto insects = Load("Data/INSEC_MASTER", ',');
    if (insects) {
      ProblemSink sink(&problems);
      CheckTextCells(*insects);
      // Fills the records and their line numbers together. Neither list may be sorted or filtered
      // alone afterwards, or problems would name the wrong lines.
      db.Master = dDataBeetle::ReadInsectTable(*insects, sink, &insectLines);
      CheckInsectCells(*insects, db.Master, insectLines);
    }
    auto skills = Load("Data/SKILL", '\t');
    if (skills) {
      ProblemSink sink(&problems);
      CheckTextCells(*skills);
      db.Skills = dDataBeetle::ReadSkillTable(*skills, sink);
      CheckSkillCells(*skills);
    }
    // Needs both tables: with no skills loaded, each insect would be reported as having no fitting
    // skill.
    if (insects && skills) CheckSkillsFit(*insects, db, insectLines);
    if (insects) {
      CheckNamedRows(*insects, skills ? &*skills : nullptr, db);
      CheckDraws(*insects, db);
    }
    // Runs even when the other tables failed, so one run also shows the problems of the messages.
    CheckMessages(db);
  }
};

}  // namespace

// An empty list means that no problem was found. A table that TextTable rejects with DataError
// comes back as an entry in the list, so the caller must look at the list to notice it.
std::vector<std::string> CheckMasterData(engine::Resources& resources) {
  Checker checker{resources, {}};
  checker.Run();
  return checker.problems;
}
