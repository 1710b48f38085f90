#pragma once
#include <string>

#include "game/framework/Base.h"

// The controller of "savebroken", the panel the game shows instead of any scene while the saved
// record cannot be read (SaveGuard sends the loads here). It says what happened and where the
// data folder is, and offers two ways on: bring back the newest earlier version of the record that
// reads, or start a new game. Either way the unreadable text stays among the record's versions
// in the store and in its dated copy; then the scene that was asked for loads.
class sbMain : public Base {
 public:
  ENGINE_TYPE(sbMain)
  void Start2() override;
  void Update2() override {}

  void RestoreClick();
  void NewGameClick();
  // Only offered when the record reads after all.
  void ContinueClick();

  std::string problem;      // why the record cannot be read; empty when it reads
  std::string dataFolder;   // the folder of the preferences store
  std::string copyFile;     // the dated copy of the unreadable text; empty when none was made
  int restoreVersion = 0;   // the version a restore brings back; 0 when no earlier one reads
  std::string restoreDate;  // when that version was saved, local time "yyyy/MM/dd HH:mm"
  std::string next;         // the scene it goes on to after a choice
  std::string outcome;  // after a choice: "restored", "new game"; "failed" when the store refused

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("problem", &sbMain::problem)
        .field("dataFolder", &sbMain::dataFolder)
        .field("copyFile", &sbMain::copyFile)
        .field("restoreVersion", &sbMain::restoreVersion)
        .field("restoreDate", &sbMain::restoreDate)
        .field("next", &sbMain::next)
        .field("outcome", &sbMain::outcome)
        .method("RestoreClick", &sbMain::RestoreClick)
        .method("NewGameClick", &sbMain::NewGameClick)
        .method("ContinueClick", &sbMain::ContinueClick);
  }

 private:
  void ShowChoices();
  void GoOn(const char* what);
  void Refused();
  bool chosen_ = false;
};
