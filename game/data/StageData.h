#pragma once
#include <array>
#include <cstddef>

// Fixed game content of the stages and the new player: per area its music, enemy pool filter,
// start placements, weather and nut kind; the boss of every stage, the fixed waves of the last
// area and the starting team. Area a (1 to 11) holds stage indices 5(a-1) to 5(a-1)+4. The battle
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

  // What a battle places on its field at start.
  enum class StartPlacement {
    None,
    Tumbleweeds,   // a "Prefab/tanburu" at every spawn point
    CoconutTrees,  // trees drop coconuts; the corner icons turn black
    Snowmen,       // a "Prefab/yukidama" at every spawn point
    WhiteWater,    // white sky, the water surface "suimen" hidden
  };

  // What falls on the field while the battle runs.
  enum class Weather {
    None,
    Coconuts,      // dropped by the trees when a fighter walks in
    Snow,          // powder snow every tick
    Rain,          // constant rain with thunderbolts
    VolcanoBombs,  // a bomb box at "kznpos" every second
    Showers,       // ten-second showers that start by chance
  };

  // One area's settings; its enemy pool is kPools at the same position.
  struct Stage {
    int area;
    const char* music;  // nullptr: the scene's own music plays on
    StartPlacement start;
    Weather weather;
    bool fixedWaves;  // fixed waves, three bosses and no warning
    int nutLow;       // kind of the nut an enemy drops, drawn from nutLow to nutHigh
    int nutHigh;
  };

  static constexpr std::array<Stage, 11> kStages = {{
      {1, nullptr, StartPlacement::None, Weather::None, false, 1, 1},
      {2, "Audio/stage2bgm", StartPlacement::Tumbleweeds, Weather::None, false, 2, 2},
      {3, "Audio/stage3bgm", StartPlacement::CoconutTrees, Weather::Coconuts, false, 3, 3},
      {4, "Audio/stage4bgm", StartPlacement::None, Weather::None, false, 4, 4},
      {5, "Audio/stage5bgm", StartPlacement::Snowmen, Weather::Snow, false, 5, 5},
      {6, "Audio/stage6bgm", StartPlacement::None, Weather::Rain, false, 6, 6},
      {7, "Audio/stage7bgm", StartPlacement::None, Weather::None, false, 4, 4},
      {8, "Audio/stage8bgm", StartPlacement::None, Weather::None, false, 5, 5},
      {9, "Audio/stage9bgm", StartPlacement::None, Weather::VolcanoBombs, false, 6, 6},
      {10, "Audio/stage10bgm", StartPlacement::None, Weather::Showers, false, 4, 6},
      {11, "Audio/stage11bgm", StartPlacement::WhiteWater, Weather::None, true, 1, 1},
  }};
  static constexpr int kLastStageIndex = 54;

  // The area's settings of a stage index; none above 54 (the map never hands those over).
  static constexpr const Stage* StageOf(int stageIndex) {
    if (stageIndex < 0 || stageIndex > kLastStageIndex) return nullptr;
    return &kStages[stageIndex / 5];
  }
  static constexpr const PoolFilter* PoolOf(int stageIndex) {
    if (stageIndex < 0 || stageIndex > kLastStageIndex) return nullptr;
    return &kPools[stageIndex / 5];
  }
  static constexpr const WaveEntry* BossOf(int stageIndex) {
    if (stageIndex < 0 || stageIndex >= static_cast<int>(kBosses.size())) return nullptr;
    return &kBosses[stageIndex];
  }
  // The nut kinds an enemy of this stage drops, both ends included; from index 50 on, kind 1.
  struct NutRange {
    int low;
    int high;
  };
  static constexpr NutRange NutKinds(int stageIndex) {
    if (const Stage* stage = StageOf(stageIndex); stage && stageIndex < 50)
      return {stage->nutLow, stage->nutHigh};
    return {1, 1};
  }
  // The template placed at every spawn point, or nullptr.
  static constexpr const char* PointTemplate(StartPlacement start) {
    switch (start) {
      case StartPlacement::Tumbleweeds:
        return "Prefab/tanburu";
      case StartPlacement::Snowmen:
        return "Prefab/yukidama";
      default:
        return nullptr;
    }
  }

  static bool EnemyMayUse(int skillId) {
    for (int excluded : kEnemyExcludedSkills) {
      if (skillId == excluded) return false;
    }
    return true;
  }
};

// Area a is row a - 1 of both tables, five stage indices from 5(a-1).
constexpr bool StageTablesLineUp() {
  for (size_t i = 0; i < StageData::kStages.size(); ++i) {
    if (StageData::kStages[i].area != static_cast<int>(i) + 1) return false;
    if (StageData::kPools[i].firstIndex != static_cast<int>(i) * 5) return false;
    if (StageData::kPools[i].lastIndex != static_cast<int>(i) * 5 + 4) return false;
  }
  return StageData::kStages.size() == StageData::kPools.size();
}
static_assert(StageTablesLineUp());
