#pragma once
// A headless run of the whole game that plays battles as a player would who presses every
// ready skill button: the team stored in a fresh data folder, the stage handed over in bMain's
// statics as the map does, the area's battle scene loaded and stepped on the virtual clock until
// the battle is won or lost. Shared by the tools that play many battles (soak, balance).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/engine_host.h"

class bMain;

namespace autoplay {

constexpr int kAreas = 11;
constexpr int kStagesPerArea = 5;
constexpr int kFramesPerSecond = 30;

// The stage level the map hands over for stage j (1 to 5) of area `area` (1 to 11).
int MapStageLevel(int area, int j);
// The same for a stage index (0 to 54): area = index / 5 + 1, j = index % 5 + 1.
int MapStageLevelOf(int stageIndex);

struct Team {
  int level = 1;
  // When above 0, every slot of every insect is open and holds a leaf of its type of this power.
  int leafPower = 0;
};

struct Outcome {
  bool ended = false;  // false: still fighting when the frame limit came
  bool won = false;
  int frames = 0;
};

class AutoBattle {
 public:
  // A game run on its own temporary data folder (removed again), or on `dataDir` when given.
  // Throws std::runtime_error when the engine cannot start.
  explicit AutoBattle(uint64_t seed, const std::filesystem::path& dataDir = {});
  ~AutoBattle();
  AutoBattle(const AutoBattle&) = delete;
  AutoBattle& operator=(const AutoBattle&) = delete;

  engine::EngineHost& host() { return *host_; }

  // Stores a new player's record with the three starters grown as `team` says, the tutorial
  // behind them.
  void StoreTeam(const Team& team);
  // Plays stage `stageIndex` at `stageLevel` until it ends or `limitFrames` have run; `skills`
  // presses each standing fighter's ready skills (the first and the second in turn).
  Outcome Play(int stageIndex, int stageLevel, bool skills, int limitFrames);

  // Play in its two halves, for a caller that times the battle apart from its loading.
  // Load hands the stage over in bMain's statics and loads the area's battle scene; Run plays
  // it, and `eachFrame`, when given, gets the wall time of every frame in microseconds (the
  // skill presses and the frame itself).
  using FrameTimes = std::function<void(double micros)>;
  void Load(int stageIndex, int stageLevel);
  Outcome Run(bool skills, int limitFrames, const FrameTimes& eachFrame = {});

  bMain* controller();
  void PressReadySkills();

 private:
  std::filesystem::path ownDir_;
  std::unique_ptr<engine::EngineHost> host_;
  int pressed_ = 0;
  std::string scene_;
};

}  // namespace autoplay
