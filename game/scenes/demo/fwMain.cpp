/*
 * Keeps its counts in plain fields: Start2 notes the active scene, Update2 counts frames, and the
 * two setters hand over lambdas that raise their counters when they run.
 */
#include "game/scenes/demo/fwMain.h"

#include "engine/core/context.h"
#include "engine/core/world.h"

void fwMain::Start2() { startedIn = world().activeSceneName(); }

void fwMain::Update2() { ++updates; }

void fwMain::AddCountingAction(float seconds) {
  AddTimerAction([this] { ++actionsRun; }, seconds);
}

void fwMain::SetCountingOneShot(float seconds) {
  __dlt = seconds;
  _OneTimeDFunc = [this] { ++oneShots; };
}

std::vector<std::string> fwMain::History() const {
  // Unset `scenes` give an empty list.
  return scenes.value_or(std::vector<std::string>{});
}
