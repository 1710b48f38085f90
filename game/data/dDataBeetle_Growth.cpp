/*
 * Holds the number rules for levels, experience, prices and stats, and the operations that apply
 * them to owned insects. The static rules work on master table text and a level; the MyBugs stats
 * look up the insect's master row, add leaf points and then the bonus. Battles and purchases both
 * go through LevelUp, which sets the next threshold and moves a leaf slot towards opening.
 * BuyLevel and NewBug store the record themselves, while GainExp and AddStarterTeam leave saving
 * to the caller.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/DataError.h"
#include "game/data/NumberText.h"
#include "game/data/Saturating.h"
#include "game/data/StageData.h"
#include "game/data/dDataBeetle.h"

using MyBugs = dDataBeetle::MyBugs;

namespace {

constexpr int kSlotCount = 8;
constexpr int kOpenAtBirth = 2;
constexpr int kKaihoStart = 8;

engine::Random& ContextRandom() {
  engine::Context* context = engine::Context::current();
  if (!context || !context->random) throw DataError("no random source for a new insect");
  return *context->random;
}

using Saturating::Cut;

// base + add x lvl, as whole readings of the master cells.
int WholeLevelStat(std::string_view base, std::string_view add, int lvl) {
  // Widening to 64 bits before the multiplication keeps the product from overflowing int. A cell
  // such as "2.5" counts as 0 here, while LevelStat uses its decimal value: base "10", add "2.5",
  // level 4 gives 10 here and 20 there.
  return Saturating::Clamp(static_cast<int64_t>(dDataBeetle::ic(base)) +
                           static_cast<int64_t>(dDataBeetle::ic(add)) * lvl);
}

// `random` may be null when drawTypes is false, since it is used only for drawing; undrawn slots
// are all type 0.
std::vector<dDataBeetle::LeafInfo> NewSlots(bool drawTypes, engine::Random* random) {
  std::vector<dDataBeetle::LeafInfo> slots(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) {
    slots[i].kaiho = kKaihoStart;
    slots[i].op = i < kOpenAtBirth;
    slots[i].type = drawTypes ? random->rangeInclusive(0, 1) : 0;
  }
  return slots;
}

}  // namespace

// --- level rules ---------------------------------------------------------------------------

int dDataBeetle::LevelStat(std::string_view base, std::string_view add, int lvl) {
  float scaled = fc(add) * static_cast<float>(lvl);
  // Both parts are cut before they are added: base 10.6 and add 1.5 at level 3 give 10 + 4 = 14,
  // not 15.
  return Saturating::Add(Cut(fc(base)), Cut(scaled));
}

int dDataBeetle::ExpThreshold(std::string_view rare, int lvl) {
  // Rarity 1 at level 2 gives (1 + 10) * 2 * 1000 / 10 = 2200.
  float need = (fc(rare) + 10.0f) * static_cast<float>(lvl);
  need = need * 1000.0f;
  need = need / 10.0f;
  return Cut(need);
}

int dDataBeetle::BattleExp(int stageLvl, int lvl) {
  int64_t full = static_cast<int64_t>(stageLvl) * 1000;
  if (lvl <= stageLvl) return Saturating::Clamp(full);
  // The divisor is at least 4 here, because lvl is above stageLvl. On stage level 10, an insect of
  // level 10 gets 10000, level 11 gets 2500 and level 12 gets 1250.
  return Saturating::Clamp(full / ((static_cast<int64_t>(lvl) - stageLvl) * 4));
}

int dDataBeetle::LevelPrice(std::string_view rare, int lvl) {
  float price = fc(rare) / 5.0f;
  // The level is widened before adding 1, so the largest int does not overflow. Rarity 5 at level
  // 4 costs 1 * 5 * 1000 = 5000.
  price = price * static_cast<float>(static_cast<int64_t>(lvl) + 1);
  price = price * 1000.0f;
  return Cut(price);
}

bool dDataBeetle::SkillFits(const SkillInfo& skill, const BugInfo& bug) {
  // The comparison is between texts, so the master cell must be written exactly as FormatWhole
  // writes the number.
  if (NumberText::FormatWhole(skill.BTL_TYPE) != bug.BTL_TYPE) return false;
  if (skill.INSEC_TYPE != 0 && NumberText::FormatWhole(skill.INSEC_TYPE) != bug.INSEC_TYPE) {
    return false;
  }
  int rarity = Cut(fc(bug.RARE));
  return skill.RERA1 <= rarity && rarity <= skill.RERA2;
}

// The pointers lead into Skills, so they must not be used after that list is resized.
std::vector<const dDataBeetle::SkillInfo*> dDataBeetle::FittingSkills(const BugInfo& bug) const {
  std::vector<const SkillInfo*> fitting;
  for (const SkillInfo& skill : Skills) {
    if (SkillFits(skill, bug)) fitting.push_back(&skill);
  }
  return fitting;
}

// --- stats of an owned insect --------------------------------------------------------------

const dDataBeetle::BugInfo& MyBugs::MasterRow(const dDataBeetle& db) const {
  const BugInfo* row = db.BugInf(keyIMG);
  if (!row) throw DataError("insect " + std::to_string(idx) + ": no master row " + keyIMG);
  return *row;
}

int MyBugs::LifeBase(const dDataBeetle& db) const {
  const BugInfo& m = MasterRow(db);
  return WholeLevelStat(m.BASE_STMN, m.ADD_STMN, lvl);
}
int MyBugs::AtkBase(const dDataBeetle& db) const {
  const BugInfo& m = MasterRow(db);
  return WholeLevelStat(m.BASE_OFFE, m.ADD_OFFE, lvl);
}
int MyBugs::RecvBase(const dDataBeetle& db) const {
  const BugInfo& m = MasterRow(db);
  return WholeLevelStat(m.BASE_RECV, m.ADD_RECV, lvl);
}

dDataBeetle::LeafPower MyBugs::Leaves(const dDataBeetle& db, bool openSlotsOnly) const {
  LeafPower power;
  for (size_t slot = 0; slot < Leafs.size(); ++slot) {
    if (openSlotsOnly && !Leafs[slot].op) continue;
    for (const Leaf& leaf : db.Leafs) {
      if (leaf.mbIdx != idx || leaf.mbLeafIndex != static_cast<int>(slot)) continue;
      // The leaf's own type picks the sum; the type of the slot it sits in plays no part.
      int& sum = leaf.type == 0 ? power.life : power.attack;
      sum = Saturating::Add(sum, leaf.power);
      break;
    }
  }
  return power;
}

int MyBugs::LifeLeaf(const dDataBeetle& db) const { return Leaves(db, true).life; }
int MyBugs::AtkLeaf(const dDataBeetle& db) const { return Leaves(db, true).attack; }
int MyBugs::Life2(const dDataBeetle& db) const {
  return Saturating::Add(LifeBase(db), LifeLeaf(db));
}
int MyBugs::Attack2(const dDataBeetle& db) const {
  return Saturating::Add(AtkBase(db), AtkLeaf(db));
}
int MyBugs::Recv2(const dDataBeetle& db) const { return RecvBase(db); }
// The bonus comes on top of Life2: a level stat of 120, leaves worth 15 and a bonus of 60 give
// 195.
int MyBugs::Life(const dDataBeetle& db) const { return Saturating::Add(Life2(db), bonusStmn); }
int MyBugs::Attack(const dDataBeetle& db) const { return Saturating::Add(Attack2(db), bounsAtck); }
int MyBugs::Recv(const dDataBeetle& db) const { return Saturating::Add(Recv2(db), bounsRecv); }

std::string MyBugs::Hoshi(const dDataBeetle& db) const {
  const BugInfo& m = MasterRow(db);
  auto stars = NumberText::ParseWhole(m.RARE);
  if (!stars)
    throw DataError("insect type " + m.IMG + ": RARE '" + m.RARE + "' is not a whole number");
  std::string text;
  // A RARE of zero or below is still a whole number and gives an empty text.
  for (int i = 0; i < *stars; ++i) text += "★";
  return text;
}

// Each of these reads the stored record, not a copy the caller holds.
int MyBugs::LifeBase() const { return LifeBase(dDataBeetle().MyLoad()); }
// Only the master row and the leaves come from the stored record; level, keyIMG and bonuses are
// those of this object. Every call loads again, so load once and use the overloads when several
// stats are needed.
int MyBugs::AtkBase() const { return AtkBase(dDataBeetle().MyLoad()); }
int MyBugs::RecvBase() const { return RecvBase(dDataBeetle().MyLoad()); }
int MyBugs::LifeLeaf() const { return LifeLeaf(dDataBeetle().MyLoad()); }
int MyBugs::AtkLeaf() const { return AtkLeaf(dDataBeetle().MyLoad()); }
int MyBugs::Life() const { return Life(dDataBeetle().MyLoad()); }
int MyBugs::Attack() const { return Attack(dDataBeetle().MyLoad()); }
int MyBugs::Recv() const { return Recv(dDataBeetle().MyLoad()); }
int MyBugs::Life2() const { return Life2(dDataBeetle().MyLoad()); }
int MyBugs::Attack2() const { return Attack2(dDataBeetle().MyLoad()); }
int MyBugs::Recv2() const { return Recv2(dDataBeetle().MyLoad()); }
std::string MyBugs::Hoshi() const { return Hoshi(dDataBeetle().MyLoad()); }

// --- growth --------------------------------------------------------------------------------

int MyBugs::LeafSlotStep() {
  // Only the first closed slot counts down, so slots open one after another; a later one waits
  // until those before it are open.
  for (size_t slot = 0; slot < Leafs.size(); ++slot) {
    LeafInfo& info = Leafs[slot];
    if (info.op) continue;
    info.kaiho = Saturating::Sub(info.kaiho, 1);
    if (info.kaiho <= 0) info.op = true;
    return static_cast<int>(slot);
  }
  return -1;
}

int MyBugs::LevelUp(const BugInfo& master) {
  lvl = Saturating::Add(lvl, 1);  // a level at the end of int stays there
  // The threshold is that of the level just reached, so lvl has to be raised first.
  nextLevelBs = ExpThreshold(master.RARE, lvl);
  return LeafSlotStep();
}

int MyBugs::GainExp(int exp, const BugInfo& master, const LevelGained& onLevel) {
  int total = Saturating::Add(nextLevel, exp);
  int gained = 0;
  // With 200 gathered, a threshold of 1100, rarity 1 and level 1, a gain of 2000 makes 2200. One
  // level takes 1100, the new threshold is 2200, and the remaining 1100 goes into nextLevel.
  while (total >= nextLevelBs && gained < kMostLevelsAtOnce) {
    // LevelUp overwrites nextLevelBs, so the amount paid is kept for the subtraction and the
    // callback. During the callback nextLevel still holds its value from before the battle.
    const int need = nextLevelBs;
    total = Saturating::Sub(total, need);
    const int slot = LevelUp(master);
    ++gained;
    if (onLevel) onLevel(need, slot);
    // A threshold that is not positive (bad rarity text) would pay levels forever.
    if (nextLevelBs <= 0) break;
  }
  nextLevel = total;
  return gained;
}

bool dDataBeetle::BuyLevel(int idx) {
  MyBugs* bug = GetMyBug(idx);
  if (!bug) throw DataError("no owned insect " + std::to_string(idx));
  const BugInfo& master = bug->MasterRow(*this);
  // The price belongs to the current level, so it is taken before LevelUp. Returning here when
  // coins are short leaves the record untouched.
  int price = LevelPrice(master.RARE, bug->lvl);
  if (coin < price) return false;
  bug->LevelUp(master);
  bug->nextLevel = 0;                   // experience gathered towards the bought level is dropped
  coin = Saturating::Sub(coin, price);  // a broken rarity prices a level below 0
  MySave();
  return true;
}

MyBugs dDataBeetle::NewBug(const Tsubo& pot, bool join) {
  BugInfo* master = BugInfT(pot.TYPE_ID);
  if (!master) throw DataError("no insect type with TYPE_ID '" + pot.TYPE_ID + "'");
  std::vector<const SkillInfo*> candidates = FittingSkills(*master);
  if (candidates.empty()) {
    throw DataError("no skill fits insect type " + master->IMG + " (TYPE_ID " + master->TYPE_ID +
                    ")");
  }
  // Fetched before the first write, so a missing random source throws with the record unchanged.
  engine::Random& random = ContextRandom();
  master->FLG = true;

  MyBugs bug;
  bug.keyIMG = master->IMG;
  int first = random.rangeInclusive(0, static_cast<int>(candidates.size()) - 1);
  bug.SKILL_ID1 = candidates[first]->SKILL_ID;
  // Removing the first pick keeps the same row from being drawn twice. With a single candidate no
  // second draw happens and SKILL_ID2 stays 0.
  candidates.erase(candidates.begin() + first);
  if (!candidates.empty() && random.rangeInclusive(0, 1) == 0) {
    int second = random.rangeInclusive(0, static_cast<int>(candidates.size()) - 1);
    bug.SKILL_ID2 = candidates[second]->SKILL_ID;
  }
  bug.lvl = pot.INSECT_LVL;
  // The birth bonus is half the level stat at the birth level.
  bug.bonusStmn = LevelStat(master->BASE_STMN, master->ADD_STMN, bug.lvl) / 2;
  bug.bounsAtck = LevelStat(master->BASE_OFFE, master->ADD_OFFE, bug.lvl) / 2;
  bug.bounsRecv = LevelStat(master->BASE_RECV, master->ADD_RECV, bug.lvl) / 2;
  bug.nextLevel = 0;
  bug.nextLevelBs = ExpThreshold(master->RARE, bug.lvl);
  // Starting at 0 gives the first insect idx 1, which keeps 0 free to mean "no insect" in
  // Leaf::mbIdx.
  int largest = 0;
  for (const MyBugs& owned : myBugs) largest = std::max(largest, owned.idx);
  bug.idx = Saturating::Add(largest, 1);

  bug.Leafs = NewSlots(true, &random);
  // Every eight birth levels open one more slot, and the remainder counts towards the next. Level
  // 20 opens slots 0 to 3 and lowers slot 4 from 8 to 4; from level 48 on all eight are open and
  // the loop below finds nothing to lower.
  int lastOpen = std::min(kOpenAtBirth - 1 + bug.lvl / 8, kSlotCount - 1);
  for (int slot = kOpenAtBirth; slot <= lastOpen; ++slot) bug.Leafs[slot].op = true;
  for (LeafInfo& slot : bug.Leafs) {
    if (slot.op) continue;
    slot.kaiho -= bug.lvl % 8;
    break;
  }

  if (join) myBugs.push_back(bug);
  // Saved even without `join`, because the master row's FLG has changed; the insect itself then
  // exists only in the returned copy.
  MySave();
  return bug;
}

void dDataBeetle::AddStarterTeam() {
  engine::Random* random = nullptr;
  for (const StageData::Starter& starter : StageData::kStarters) {
    // The random source is fetched once, and only if a starter draws its slot types, so a team
    // without draws works without one.
    if (starter.drawSlotTypes && !random) random = &ContextRandom();
    MyBugs bug;
    bug.keyIMG = starter.key;
    bug.idx = starter.idx;
    bug.SKILL_ID1 = starter.skill;
    bug.lvl = StageData::kStarterLevel;
    bug.Leafs = NewSlots(starter.drawSlotTypes, random);
    myBugs.push_back(std::move(bug));
    // Master must already be filled in this copy for FLG to be set. A missing row is only logged,
    // and the insect still joins.
    if (BugInfo* master = BugInf(starter.key)) {
      master->FLG = true;
    } else {
      engine::log().warning(std::string("starting insect without master row: ") + starter.key);
    }
  }
  // These ids are fixed here and not taken from kStarters, so the idx values in that table have to
  // agree with them.
  TeamIDs = {1, 2, 3};
}
