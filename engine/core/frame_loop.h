#pragma once
#include <functional>

namespace engine {

class World;
class GameTime;
class LocalClock;
class SceneManager;

// The one place where the order of a frame is written down (runFrame follows it line by line):
//   1. input events            2. physics steps (fixed 0.02 s) with their notifications
//   3. start, then update of every active behaviour, in tree order
//   4. delayed calls           5. late update
//   6. audio bookkeeping (finished voices are released)
//   7. deferred destroys       8. scene switch, when a load has finished
//   9. render
// Phases of services outside the core are hooks the engine host fills in.
class FrameLoop {
 public:
  FrameLoop(World& world, GameTime& time, LocalClock& clock, SceneManager& scenes)
      : world_(world), time_(time), clock_(clock), scenes_(scenes) {}

  std::function<void()> inputPhase;
  std::function<void(float deltaTime)> physicsPhase;
  std::function<void(float deltaTime)> audioPhase;  // voice bookkeeping, after the update
  std::function<void()> renderPhase;

  void runFrame(float realSeconds);
  bool paused() const { return paused_; }
  // While paused (the window lost focus) frames do nothing.
  void setPaused(bool paused) { paused_ = paused; }

 private:
  World& world_;
  GameTime& time_;
  LocalClock& clock_;
  SceneManager& scenes_;
  bool paused_ = false;
};

}  // namespace engine
