#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// The insect detail panel: face, name, level, stars, the three stats, the skills and the eight
// leaf slots of one owned insect. The power-up scene and the insect lists show the same panel,
// so its filling lives here once; each caller passes the panel's root and what differs.
namespace InsectDetail {

using MyBugs = dDataBeetle::MyBugs;

// What a slot or a leaf of a type looks like on the detail panel and the leaf cards.
struct Look {
  const char* sprite;
  const char* color;
};
// The slot icon shows attack only for type 1; a leaf is attack for any type but 0.
Look SlotLook(int slotType);
Look LeafLook(int leafType);

// The fighting-type badge "zksicn": sword, heart or shield for BTL_TYPE 1, 2, 3, else plain.
const char* FightingIcon(std::string_view btlType);

// The stats the panel shows: the level stat of each (decimal reading of the master) plus the
// leaves in open slots; the creation bonus is shown beside them, not in them.
struct Stats {
  int life = 0;
  int attack = 0;
  int recv = 0;
};
Stats PanelStats(const dDataBeetle& db, const MyBugs& bug, const dDataBeetle::BugInfo& row);

// The first leaf of `db` worn by insect `idx` in slot `slot`; nullptr when the slot is empty.
const dDataBeetle::Leaf* WornLeaf(const dDataBeetle& db, int idx, int slot);

// The first object named `name` in the tree under `root` (inactive ones included); none when
// there is no such object.
GameObject Find(GameObject root, std::string_view name);

struct Options {
  // Called for every slot object "pup1".."pup8" with its slot index, so the caller can point
  // the slot's behaviour at the insect.
  std::function<void(GameObject pup, int slot)> onSlot;
  // What a tap on a skill button does; the buttons keep their old action when unset.
  std::function<void(const dDataBeetle::SkillInfo&)> onSkill;
};

// Fills the panel under `panel` with `bug` as `db` has it (its master row, skills and leaves)
// and answers the stats shown. An insect whose master row is missing leaves the panel as it was
// and answers zeros; a skill id no row has hides that skill's button.
Stats Fill(Base& owner, GameObject panel, const dDataBeetle& db, const MyBugs& bug,
           const Options& options = {});

// The leaf icon `typimg` and power label `Text` of a leaf card's or slot's "lff".
void ShowLeaf(Base& owner, GameObject lff, const dDataBeetle::Leaf& leaf);

// One level of insect `idx` bought with coins from a fresh copy of the record, as every scene
// with a level-up panel sells it: the refusal sound when short, the coin sound and the stored
// copy when bought. Answers the bought insect and the coins left, or nothing (refused, or a
// record that cannot be read: logged, nothing stored).
struct Purchase {
  MyBugs bug;
  int coin = 0;
};
std::optional<Purchase> BuyLevel(Base& owner, int idx);

// The level-up panel's price label "lvlupcin" under `panel`: what the next level of `bug` costs.
void ShowLevelPrice(GameObject panel, const MyBugs& bug, const dDataBeetle::BugInfo& row);

}  // namespace InsectDetail
