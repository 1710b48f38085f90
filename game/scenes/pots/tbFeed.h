#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/dDataBeetle.h"

namespace engine {
class Random;
}

// The rules of feeding a pot, apart from the scene that shows them: what each nut kind adds to
// the draw, the tiers (nuts per slot) and the pot level each needs, the pot's level-up price, and
// the feed itself on a loaded copy of the record.
namespace tbFeed {

// The draw starts from these types and rarities; the nuts add to them.
struct Pool {
  std::vector<int> T{1, 2, 3};
  std::vector<int> R{1, 2, 3};
};

// Kinds 1 to 6 favour the type kind mod 3 (0 meaning 3), 4 to 6 also rarities 4 and 5; kinds 7
// and 8 drop the common rarities for 4 to 7 or 4 to 9. Any other kind adds nothing.
void AddNut(int kind, Pool& pool);

// The pot level a tier asks for (1 for the first tier and any unknown one).
int NeededLevel(int tier);
// A tier the pot is not yet level enough for offers the level-up instead of the feed button.
bool TierBlocked(int tier, int potLvl);
// 1 -> 5 -> 10 -> 30 -> 1, back to 1 from a tier the pot is not yet level enough to follow.
int NextTier(int tier, int potLvl);
// Coins for the pot's next level.
int LevelUpPrice(int potLvl);
// The insect's level range of a tier, both ends included.
std::pair<int, int> LevelRange(int tier);

// A nut of `kind` dropped on feeding slot `slot`: the nuts the slot held go back to the shelf,
// then the slot takes `tier` of the new kind if the shelf has that many, else stays empty.
// True when the slot was filled.
bool Drop(std::map<int, int>& slots, std::map<int, int>& shelf, int slot, int kind, int tier);

// Raises pot `index` by a level for its price; false and nothing changed when the coins are
// short or there is no such pot.
bool LevelUp(dDataBeetle& db, int index);

enum class Outcome { Fed, EmptySlot, NoPot, PotNotEmpty, NoCandidate };

// Feeds pot `index` with the kinds in slots 1 to 4, `tier` nuts each: the nuts leave Kinomis,
// the drawn insect's TYPE_ID and level go into the pot, which incubates for three battles, and a
// tutorial at step 2 moves to 3. On any other outcome than Fed the copy is left as it was.
Outcome Feed(dDataBeetle& db, int index, const std::map<int, int>& slots, int tier,
             engine::Random& random);

}  // namespace tbFeed
