#pragma once
#include <array>

// Fixed game content that names rows of the master tables: the stage filters of the enemy pool,
// the boss of every stage, the fixed waves of the last area and the starting team. The battle
// and map code read these, and the data checker proves every key and id exists in the tables.
struct StageData {
  // A master key (IMG) and a skill id.
  struct WaveEntry {
    const char* key;
    int skill;
  };

  // The enemy pool of a range of stage indices: insect kind (0 any) and rarity range.
  struct PoolFilter {
    int firstIndex;
    int lastIndex;
    int insType;
    int rareStart;
    int rareEnd;
  };

  struct Starter {
    const char* key;
    int idx;
    int skill;
    bool drawSlotTypes;  // else every slot takes life leaves
  };

  static constexpr std::array<PoolFilter, 11> kPools = {{
      {0, 4, 1, 1, 2},
      {5, 9, 2, 1, 2},
      {10, 14, 3, 1, 2},
      {15, 19, 1, 3, 5},
      {20, 24, 2, 3, 5},
      {25, 29, 3, 3, 5},
      {30, 34, 1, 6, 7},
      {35, 39, 2, 6, 7},
      {40, 44, 3, 6, 7},
      {45, 49, 0, 8, 8},
      {50, 54, 0, 8, 8},
  }};

  // Boss of stage indices 0 to 49, in index order.
  static constexpr std::array<WaveEntry, 50> kBosses = {{
      {"btl26", 29}, {"btl29", 29}, {"btl44", 27}, {"btl45", 29},  {"btl46", 27}, {"kwg84", 60},
      {"kwg86", 69}, {"kwg87", 69}, {"kwg94", 60}, {"kwg95", 69},  {"btf25", 54}, {"btf45", 61},
      {"btf61", 48}, {"btf12", 54}, {"btf5", 55},  {"btl97", 10},  {"btl80", 32}, {"btl89", 13},
      {"btl79", 32}, {"btl35", 36}, {"kwg19", 61}, {"kwg99", 68},  {"kwg60", 69}, {"kwg82", 17},
      {"kwg83", 20}, {"btf44", 22}, {"btf80", 23}, {"btf85", 40},  {"btf67", 71}, {"btf79", 25},
      {"btl74", 50}, {"btl75", 51}, {"btl83", 32}, {"btl85", 31},  {"btl86", 36}, {"kwg67", 69},
      {"kwg50", 17}, {"kwg76", 6},  {"kwg79", 18}, {"kwg81", 21},  {"btf69", 40}, {"btf71", 41},
      {"btf78", 24}, {"btf68", 25}, {"btf77", 26}, {"kwg100", 38}, {"kwg68", 69}, {"btf75", 55},
      {"btf76", 55}, {"btl76", 51},
  }};

  // The last area: every wave but the last, the last wave, and its three bosses.
  static constexpr std::array<WaveEntry, 3> kFinalWave = {
      {{"btl68", 61}, {"kwg72", 53}, {"btf90", 55}}};
  static constexpr std::array<WaveEntry, 3> kFinalLastWave = {
      {{"btl70", 61}, {"kwg69", 69}, {"btf88", 55}}};
  static constexpr std::array<WaveEntry, 3> kFinalBosses = {
      {{"btl72", 12}, {"kwg104", 69}, {"btf73", 55}}};

  // Skills that random enemies never get.
  static constexpr std::array<int, 3> kEnemyExcludedSkills = {33, 34, 49};

  static constexpr std::array<Starter, 3> kStarters = {{
      {"btl42", 1, 1, false},
      {"kwg29", 2, 16, true},
      {"btf1", 3, 56, true},
  }};
  static constexpr int kStarterLevel = 4;

  static bool EnemyMayUse(int skillId) {
    for (int excluded : kEnemyExcludedSkills) {
      if (skillId == excluded) return false;
    }
    return true;
  }
};
