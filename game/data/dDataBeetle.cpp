/*
 * Loads and saves the player's record, searches its lists and supplies date stamps. MyLoad reads
 * the stored record, fills empty master tables from the resources and returns a copy by value; the
 * lookups then hand out pointers into the lists of the object they are called on. The date stamps
 * need a current engine context with a clock.
 */
#include "game/data/dDataBeetle.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/local_clock.h"
#include "game/data/DataError.h"
#include "game/data/NumberText.h"
#include "game/data/Saturating.h"

dDataBeetle dDataBeetle::_LoadGObj;

dDataBeetle dDataBeetle::MyLoad() const {
  dDataBeetle r = Load<dDataBeetle>();
  // Skills are filled before Master is tested, so the Save below stores both tables at once.
  if (r.Skills.empty()) r.SkillDataLoad();
  if (r.Master.empty()) {
    r.DataLoad();
    Save(r);
  }
  _LoadGObj = r;
  return r;
}

void dDataBeetle::MySave() const { Save(*this); }

namespace {

// The result is a const or a plain pointer depending on List, so one template serves both versions
// of each lookup. The search is linear, and the first match wins when a key repeats.
template <class List, class Match>
auto* FirstOf(List& list, Match match) {
  auto it = std::find_if(list.begin(), list.end(), match);
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

dDataBeetle::BugInfo* dDataBeetle::BugInf(std::string_view img) {
  return FirstOf(Master, [&](const BugInfo& b) { return b.IMG == img; });
}
const dDataBeetle::BugInfo* dDataBeetle::BugInf(std::string_view img) const {
  return FirstOf(Master, [&](const BugInfo& b) { return b.IMG == img; });
}
dDataBeetle::BugInfo* dDataBeetle::BugInfT(std::string_view typeId) {
  return FirstOf(Master, [&](const BugInfo& b) { return b.TYPE_ID == typeId; });
}
const dDataBeetle::BugInfo* dDataBeetle::BugInfT(std::string_view typeId) const {
  return FirstOf(Master, [&](const BugInfo& b) { return b.TYPE_ID == typeId; });
}
dDataBeetle::SkillInfo* dDataBeetle::GetSkill(int id) {
  return FirstOf(Skills, [&](const SkillInfo& s) { return s.SKILL_ID == id; });
}
const dDataBeetle::SkillInfo* dDataBeetle::GetSkill(int id) const {
  return FirstOf(Skills, [&](const SkillInfo& s) { return s.SKILL_ID == id; });
}
dDataBeetle::MyBugs* dDataBeetle::GetMyBug(int idx) {
  return FirstOf(myBugs, [&](const MyBugs& m) { return m.idx == idx; });
}
const dDataBeetle::MyBugs* dDataBeetle::GetMyBug(int idx) const {
  return FirstOf(myBugs, [&](const MyBugs& m) { return m.idx == idx; });
}

int dDataBeetle::NewLeafIdx() const {
  if (Leafs.empty()) return 1;
  // Starting from the first leaf instead of 0 keeps the rule right for negative ids too: 3 and 7
  // give 8, a lone -5 gives -4.
  int largest = Leafs.front().lid;
  for (const Leaf& leaf : Leafs) largest = std::max(largest, leaf.lid);
  return Saturating::Add(largest, 1);
}

int dDataBeetle::ic(std::string_view o) { return NumberText::ParseWhole(o).value_or(0); }

float dDataBeetle::fc(std::string_view o) { return NumberText::ParseDecimal(o).value_or(0.0f); }

namespace {

engine::LocalClock& Clock() {
  engine::Context* context = engine::Context::current();
  if (!context || !context->clock) throw DataError("no local clock for date stamps");
  return *context->clock;
}

}  // namespace

std::string dDataBeetle::Today() { return Clock().format("yyyyMMdd"); }

std::string dDataBeetle::NowStamp() { return Clock().format("yyyyMMddHHmmss"); }
