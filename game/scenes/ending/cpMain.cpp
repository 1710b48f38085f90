#include "game/scenes/ending/cpMain.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/dDataBeetle.h"

int cpMain::ChipCount(const std::vector<int>& chipLst) {
  int owned = static_cast<int>(std::count(chipLst.begin(), chipLst.end(), 1));
  // A record longer than the ten areas would ask for a message that does not exist.
  return std::clamp(owned, 1, kChips);
}

std::string cpMain::ChipSprite(int n) { return "Sprites/chip/chip" + std::to_string(n); }

void cpMain::setPicture(GameObject g, const std::string& sprite) {
  if (!g) return;
  if (auto* image = g.getComponent<engine::Image>()) image->sprite = LoadSprite(sprite);
}

void cpMain::Start2() {
  dDataBeetle db = dDataBeetle().MyLoad();
  const int n = ChipCount(db.chipLst);
  SetComm("Commentv", "CPVAL" + std::to_string(n), "");
  engine::log().info("chipget >- chips " + std::to_string(n));

  // Sockets in area order; the large picture is the newest chip (areas are won in order).
  int newest = 0;
  for (int c = 1; c <= kChips; ++c) {
    const size_t at = static_cast<size_t>(c - 1);
    const bool owned = at < db.chipLst.size() && db.chipLst[at] == 1;
    if (owned) newest = c;
    setPicture(GO({"chips", "chip" + std::to_string(c)}), owned ? ChipSprite(c) : kEmptySocket);
  }
  setPicture(GO("chipimg"), newest > 0 ? ChipSprite(newest) : kEmptySocket);
}
