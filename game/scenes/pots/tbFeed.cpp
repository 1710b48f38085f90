/*
 * Works on the record, maps and random source passed in; loading and saving stay with the caller.
 * Feed is where the pieces meet: the nuts of the four slots change a Pool through AddNut, a level,
 * a type and a rarity are drawn, and a master row matching both goes into the pot. Drop fills the
 * kind of slot map that Feed reads, and both expect the same tier.
 */
#include "game/scenes/pots/tbFeed.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/data/Saturating.h"

namespace tbFeed {

namespace {

void dropCommonRarities(std::vector<int>& R) {
  std::erase_if(R, [](int r) { return r >= 1 && r <= 3; });
}

// Takes up to `count` of `kind` out of `nuts`, the first ones first.
void removeFirst(std::vector<int>& nuts, int kind, int count) {
  std::vector<int> kept;
  kept.reserve(nuts.size());
  for (int k : nuts) {
    if (k == kind && count > 0)
      --count;
    else
      kept.push_back(k);
  }
  nuts = std::move(kept);
}

// Each entry is equally likely, so a value listed several times is drawn that much more often. The
// vector must not be empty.
template <class T>
const T& pick(const std::vector<T>& from, engine::Random& random) {
  return from[static_cast<size_t>(random.rangeExclusive(0, static_cast<int>(from.size())))];
}

}  // namespace

// Repeats in the pool act as weights. Kinds 1, 1, 5 and 8 turn T into eleven 1s, six 2s and one 3,
// and R into 4, 5, 4, 5, 6, 7, 8, 9, so type 1 has 11 chances in 18.
void AddNut(int kind, Pool& pool) {
  if (kind >= 1 && kind <= 6) {
    const int type = kind % 3 == 0 ? 3 : kind % 3;
    pool.T.insert(pool.T.end(), 5, type);
    if (kind >= 4) pool.R.insert(pool.R.end(), {4, 5});
  } else if (kind == 7) {
    pool.R.insert(pool.R.end(), {4, 5, 6, 7});
    // No kind adds rarities 1 to 3 back, so one such nut removes them whichever slot it is in.
    dropCommonRarities(pool.R);
  } else if (kind == 8) {
    pool.R.insert(pool.R.end(), {4, 5, 6, 7, 8, 9});
    dropCommonRarities(pool.R);
  }
}

int NeededLevel(int tier) {
  switch (tier) {
    case 5:
      return 2;
    case 10:
      return 3;
    case 30:
      return 4;
    default:
      return 1;
  }
}

bool TierBlocked(int tier, int potLvl) { return potLvl < NeededLevel(tier); }

// The test is on the present tier, not the next, so the cycle reaches one tier the pot cannot feed
// yet: a level 2 pot goes 1, 5, 10, 1.
int NextTier(int tier, int potLvl) {
  switch (tier) {
    case 1:
      return 5;
    case 5:
      return TierBlocked(5, potLvl) ? 1 : 10;
    case 10:
      return TierBlocked(10, potLvl) ? 1 : 30;
    default:
      return 1;
  }
}

// Grows with the square of the present level: 5000 at level 1, 20000 at 2, 45000 at 3.
int LevelUpPrice(int potLvl) {
  // The square stops first: a stored level far past the game's would pass even 64 bits.
  const int square = Saturating::Clamp(static_cast<int64_t>(potLvl) * potLvl);
  return Saturating::Clamp(static_cast<int64_t>(square) * 5000);
}

std::pair<int, int> LevelRange(int tier) {
  switch (tier) {
    case 5:
      return {11, 13};
    case 10:
      return {21, 29};
    case 30:
      return {40, 44};
    default:
      return {3, 6};
  }
}

bool Drop(std::map<int, int>& slots, std::map<int, int>& shelf, int slot, int kind, int tier) {
  // The held nuts go back before the shelf is checked, so dropping the same kind again works even
  // when the shelf shows 0 of it. The amount returned is the tier passed in, so a slot must have
  // been filled at that same tier.
  if (auto held = slots.find(slot); held != slots.end()) {
    shelf[held->second] += tier;
    slots.erase(held);
  }
  auto have = shelf.find(kind);
  if (have == shelf.end() || have->second < tier) return false;
  slots[slot] = kind;
  have->second -= tier;
  return true;
}

bool LevelUp(dDataBeetle& db, int index) {
  if (index < 0 || index >= static_cast<int>(db.TsuboList.size())) return false;
  dDataBeetle::Tsubo& pot = db.TsuboList[static_cast<size_t>(index)];
  const int price = LevelUpPrice(pot.lvl);
  if (db.coin < price) return false;
  pot.lvl = Saturating::Add(pot.lvl, 1);
  db.coin -= price;
  return true;
}

Outcome Feed(dDataBeetle& db, int index, const std::map<int, int>& slots, int tier,
             engine::Random& random) {
  for (int i = 1; i <= 4; ++i)
    if (!slots.contains(i)) return Outcome::EmptySlot;
  if (index < 0 || index >= static_cast<int>(db.TsuboList.size())) return Outcome::NoPot;
  // Only an empty pot takes nuts: feeding a locked one would skip its unlock, a growing or
  // ready one would lose the insect it holds.
  if (db.TsuboList[static_cast<size_t>(index)].st != 1) return Outcome::PotNotEmpty;

  Pool pool;
  // Nuts are taken from a copy, so the NoCandidate return further down leaves Kinomis whole.
  std::vector<int> nuts = db.Kinomis;
  for (int i = 1; i <= 4; ++i) {
    const int kind = slots.at(i);
    AddNut(kind, pool);
    removeFirst(nuts, kind, tier);
  }

  // Drawn at every tier, then replaced at 5, 10 and 30. Leaving it out there would shift the later
  // draws from the same generator.
  int lvl = random.rangeInclusive(3, 6);
  if (tier == 5 || tier == 10 || tier == 30) {
    const auto [low, high] = LevelRange(tier);
    lvl = random.rangeInclusive(low, high);
  }
  const int t = pick(pool.T, random);
  const int r = pick(pool.R, random);

  std::vector<const dDataBeetle::BugInfo*> candidates;
  for (const dDataBeetle::BugInfo& row : db.Master)
    if (dDataBeetle::fc(row.INSEC_TYPE) == static_cast<float>(t) &&
        dDataBeetle::fc(row.RARE) == static_cast<float>(r))
      candidates.push_back(&row);
  if (candidates.empty()) return Outcome::NoCandidate;
  const dDataBeetle::BugInfo& chosen = *pick(candidates, random);

  // The record is first written here, after the last return that can refuse the feed. State 2
  // makes a second feed of this pot fail the check for state 1.
  dDataBeetle::Tsubo& pot = db.TsuboList[static_cast<size_t>(index)];
  pot.TYPE_ID = chosen.TYPE_ID;
  pot.INSECT_LVL = lvl;
  pot.BTLCOUNT = 3;
  pot.st = 2;
  db.Kinomis = std::move(nuts);
  if (db.tutrial == 2) db.tutrial = 3;
  return Outcome::Fed;
}

}  // namespace tbFeed
