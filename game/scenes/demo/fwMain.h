#pragma once
#include "game/framework/Base.h"

// The controller of the framework's own scenes ("basetest", "basetest2"): it counts its frame
// steps, periodic updates and timed actions, so a run can be inspected from outside, and its
// buttons change scenes forward and back.
class fwMain : public Base {
 public:
  ENGINE_TYPE(fwMain)
  void Start2() override;
  void Update2() override;
  void PreUpdate() override { ++preUpdates; }
  void TimeUpdate() override { ++timeUpdates; }

  // Adds a timed action that counts itself in `actionsRun` after `seconds`.
  void AddCountingAction(float seconds);
  // Sets the one-shot call to count itself in `oneShots` after `seconds`.
  void SetCountingOneShot(float seconds);
  // The scene history, most recent first.
  std::vector<std::string> History() const;

  int preUpdates = 0;
  int updates = 0;
  int timeUpdates = 0;
  int actionsRun = 0;
  int oneShots = 0;
  std::string startedIn;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("preUpdates", &fwMain::preUpdates)
        .field("updates", &fwMain::updates)
        .field("timeUpdates", &fwMain::timeUpdates)
        .field("actionsRun", &fwMain::actionsRun)
        .field("oneShots", &fwMain::oneShots)
        .field("startedIn", &fwMain::startedIn)
        .method("AddCountingAction", &fwMain::AddCountingAction)
        .method("SetCountingOneShot", &fwMain::SetCountingOneShot)
        .method("History", &fwMain::History);
  }
};
