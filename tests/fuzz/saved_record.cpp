// The saved progress as MyLoad reads it back: Base64 text of the record's XML. The input is
// taken as a stored text; when it is not Base64 it is read as the XML itself, so that changes
// to a record's elements reach the XML reader directly. A record that reads is written again,
// read back and written once more to the same text, the numbers the team screens show are
// worked out from it, and its insects gain the levels a won battle would pay.
#include <limits>
#include <string>

#include "game/data/Base64.h"
#include "game/data/DataError.h"
#include "game/data/RecordXml.h"
#include "game/data/dDataBeetle.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

namespace {

void ShowStats(const dDataBeetle& db) {
  for (const dDataBeetle::MyBugs& bug : db.myBugs) {
    try {
      (void)bug.Life(db);
      (void)bug.Attack(db);
      (void)bug.Recv(db);
      (void)bug.Life2(db);
      (void)bug.Attack2(db);
      (void)bug.Recv2(db);
      (void)bug.Leaves(db, false);
      (void)bug.Hoshi(db);
    } catch (const DataError&) {
      // an insect whose master row is missing or unreadable: the screens say so
    }
  }
}

// The growth steps of a won battle on a copy of each insect: the experience of a battle at its
// own level and at the first, then far more than any battle pays.
void Grow(const dDataBeetle& db) {
  for (const dDataBeetle::MyBugs& owned : db.myBugs) {
    const dDataBeetle::BugInfo* master = db.BugInf(owned.keyIMG);
    if (!master) continue;
    dDataBeetle::MyBugs bug = owned;
    bug.GainExp(dDataBeetle::BattleExp(bug.lvl, bug.lvl), *master);
    bug.GainExp(dDataBeetle::BattleExp(1, bug.lvl), *master);
    bug.GainExp(std::numeric_limits<int>::max(), *master);
    bug.LevelUp(*master);
  }
}

// The first line where two written records differ, both ways.
std::string FirstChange(const std::string& before, const std::string& after) {
  size_t at = 0;
  while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
  auto lineAround = [at](const std::string& text) {
    size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return text.substr(start, text.find('\n', at) - start);
  };
  return "'" + lineAround(before) + "' came back as '" + lineAround(after) + "'";
}

}  // namespace

int SavedRecordInput(const uint8_t* data, size_t size) {
  std::string_view input = AsText(data, size);
  if (Base64::Decode(Base64::Encode(input)) != input) Fail("Base64 does not read back its bytes");

  std::string xml;
  try {
    xml = Base64::Decode(input);
  } catch (const DataError&) {
    xml = std::string(input);
  }
  dDataBeetle db;
  try {
    db = RecordXml::FromXml<dDataBeetle>(xml);
  } catch (const DataError&) {
    return 0;
  }
  std::string written = RecordXml::ToXml(db);
  dDataBeetle again;
  try {
    again = RecordXml::FromXml<dDataBeetle>(written);
  } catch (const DataError& error) {
    Fail(std::string("a written record does not read: ") + error.what() + "\n" + written);
  }
  // Compared as written: NaN, which a record may hold, equals nothing, itself included.
  std::string rewritten = RecordXml::ToXml(again);
  if (rewritten != written)
    Fail("a record read back writes differently: " + FirstChange(written, rewritten));
  ShowStats(db);
  Grow(db);
  return 0;
}

}  // namespace fuzz

MARROWFEN_FUZZ_ENTRY(fuzz::SavedRecordInput)
