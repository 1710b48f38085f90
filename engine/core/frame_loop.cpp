/*
 * Runs one frame from a single delta: beginFrame must come first because it computes the capped,
 * scaled dt that the clock, physics, delayed calls and audio then share; empty hooks are skipped.
 */
#include "engine/core/frame_loop.h"

#include "engine/core/game_time.h"
#include "engine/core/local_clock.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

void FrameLoop::runFrame(float realSeconds) {
  if (paused_) return;
  time_.beginFrame(realSeconds);
  float dt = time_.deltaTime();
  clock_.advance(dt);
  if (inputPhase) inputPhase();
  if (physicsPhase) physicsPhase(dt);
  world_.startAndUpdate();
  world_.runDelayedCalls(dt);
  world_.lateUpdate();
  if (audioPhase) audioPhase(dt);
  world_.flushDestroys();
  scenes_.applyPendingLoad();
  if (renderPhase) renderPhase();
}

}  // namespace engine
