#pragma once
#include <string>
#include <vector>

#include "game/data/dDataBeetle.h"

namespace engine {
class Resources;
}

// Checks the master tables "Data/INSEC_MASTER" and "Data/SKILL" and the message table
// "Data/MSG_MASTER" against everything the game asks of them: both tables load; every insect row
// has a fitting skill, and one a random enemy may use; every key and skill id of the bosses, the
// last area's waves and the starting team exists; every stage's enemy pool is filled; the pots
// can find a row for every kind and rarity they draw; the paid draw and the battle gift find
// candidates; every message the game names has Japanese and English texts; every cell holds what
// the game reads it as (stats and skill numbers 32-bit whole numbers, decimals decimal numbers,
// recovery a multiple of 10) and every cell of the three tables is UTF-8.
// Answers one line per problem naming the file, line and field (the cell's 1-based position in
// its row) where it applies; empty when all is well.
std::vector<std::string> CheckMasterData(engine::Resources& resources);

// The message ids the game names: the fixed ones and "SKILID" and "SKDTLL" of every skill.
std::vector<std::string> NamedMessageIds(const std::vector<dDataBeetle::SkillInfo>& skills);
