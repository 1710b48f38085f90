/*
 * Runs battles one after another in a single engine that lives as long as the AutoBattle object.
 * The constructor clears the game's statics and starts the engine on a data folder; a stored team
 * and a loaded stage then set up a battle, which Run steps frame by frame until the controller
 * reports an end. Load must come before Run, which looks for the controller in the scene loaded
 * last. The stage travels through process-wide statics, so battles in one process have to take
 * turns.
 */
#include "tools/autoplay/auto_battle.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"
#include "game/types/register_game.h"

namespace autoplay {

// The area must be 1 to 11, as it indexes the table unchecked. Levels rise by 2 within an area but
// may drop between areas: area 1 ends at 10 - 1 = 9 and area 2 starts at 2 + 6 = 8.
int MapStageLevel(int area, int j) {
  static constexpr int kOffset[kAreas] = {-1, 6, 13, 20, 27, 34, 41, 48, 55, 62, 78};
  return 2 * j + kOffset[area - 1];
}

int MapStageLevelOf(int stageIndex) {
  return MapStageLevel(stageIndex / kStagesPerArea + 1, stageIndex % kStagesPerArea + 1);
}

namespace {

// Only builds a name: the process id separates running programs, the serial separates objects
// within one.
std::filesystem::path freshDir() {
  static std::atomic<int> serial{0};
  return std::filesystem::temp_directory_path() /
         ("marrowfen-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
}

}  // namespace

AutoBattle::AutoBattle(uint64_t seed, const std::filesystem::path& dataDir) {
  std::filesystem::path data = dataDir;
  if (data.empty()) {
    // Set only for a folder made here; the destructor deletes nothing when it is empty.
    ownDir_ = freshDir();
    data = ownDir_ / "data";
  }
  std::filesystem::create_directories(data);
  // Statics outlive an earlier AutoBattle in the same process, so they are cleared before the
  // engine starts.
  Base::ResetStatics();
  bMain::ResetStatics();
  engine::HostOptions options;
  options.assetsDir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
  std::filesystem::path generated = std::filesystem::path(MARROWFEN_BINARY_DIR) / "generated";
  if (std::filesystem::is_directory(generated)) options.generatedDir = generated;
  options.dataDir = data;
  options.seed = seed;
  options.silentAudio = true;
  options.recordUrls = true;
  options.echoLog = false;
  options.registerTypes = registerGameTypes;
  std::string error;
  host_ = engine::EngineHost::start(options, &error);
  if (!host_) throw std::runtime_error("the engine did not start: " + error);
}

AutoBattle::~AutoBattle() {
  // The engine goes first, so that it no longer uses the folder being deleted. The error code
  // keeps a failed removal from throwing out of the destructor.
  host_.reset();
  if (!ownDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ownDir_, ignored);
  }
}

void AutoBattle::StoreTeam(const Team& team) {
  dDataBeetle record = dDataBeetle().MyLoad();
  record.AddStarterTeam();
  int lid = 0;
  for (dDataBeetle::MyBugs& bug : record.myBugs) {
    bug.lvl = team.level;
    if (team.leafPower <= 0) continue;
    for (size_t slot = 0; slot < bug.Leafs.size(); ++slot) {
      dDataBeetle::LeafInfo& info = bug.Leafs[slot];
      info.op = true;
      info.kaiho = 0;
      // A leaf is tied to its place by the insect's idx and the slot number, and takes the slot's
      // own type.
      record.Leafs.push_back({++lid, info.type, team.leafPower, bug.idx, static_cast<int>(slot)});
    }
  }
  record.tutrial = 4;
  record.MySave();
}

bMain* AutoBattle::controller() {
  engine::GameObject main = host_->world().find("Main");
  return main ? main.getComponent<bMain>() : nullptr;
}

void AutoBattle::PressReadySkills() {
  bMain* m = controller();
  if (!m) return;
  for (engine::GameObject f : m->players) {
    auto* p = f ? f.getComponent<bPlayer>() : nullptr;
    if (!p || p->wazaDeatTime > 0) continue;
    // The count moves only for fighters with a second skill and is shared by them: two ready
    // together press the first and the second skill respectively.
    if (!p->waza2Prm.empty() && (pressed_++ % 2))
      p->Waza2Click();
    else
      p->Waza1Click();
  }
}

Outcome AutoBattle::Play(int stageIndex, int stageLevel, bool skills, int limitFrames) {
  Load(stageIndex, stageLevel);
  return Run(skills, limitFrames);
}

void AutoBattle::Load(int stageIndex, int stageLevel) {
  bMain::stageIndex = stageIndex;
  bMain::stageLvl = stageLevel;
  scene_ = "Stage" + std::to_string(stageIndex / kStagesPerArea + 1);
  if (!host_->scenes().loadNow(scene_)) throw std::runtime_error("no scene " + scene_);
}

Outcome AutoBattle::Run(bool skills, int limitFrames, const FrameTimes& eachFrame) {
  Outcome outcome;
  for (; outcome.frames < limitFrames; ++outcome.frames) {
    bMain* m = controller();
    if (!m) throw std::runtime_error("the battle scene " + scene_ + " has no controller");
    // Checked before stepping, so `frames` counts only frames that ran.
    if (m->ClearFlg || m->DeadEnd) {
      outcome.ended = true;
      outcome.won = m->ClearFlg;
      return outcome;
    }
    const auto begin = std::chrono::steady_clock::now();
    if (skills) PressReadySkills();
    host_->runFrames(1);
    if (eachFrame) {
      eachFrame(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                    .count());
    }
  }
  return outcome;
}

}  // namespace autoplay
