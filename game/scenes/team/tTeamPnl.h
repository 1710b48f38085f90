#pragma once
#include <optional>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

class tMain;

// A summary panel of one insect: face, level, skills, stats, name, stars and fighting type. It
// is each team slot (TeamIdx 1 to 3, taking dropped cards through the _DDDrop on its object),
// the detail panel of the selected insect (TeamIdx 0) and the body of the new-insect panel.
class tTeamPnl : public Base {
 public:
  ENGINE_TYPE(tTeamPnl)
  void Start2() override;
  void Update2() override {}
  void Set(const dDataBeetle::MyBugs& mb, const dDataBeetle::BugInfo& bi);
  // A tapped slot opens the list editing this slot with its insect; a slot that never showed
  // an insect opens it without editing.
  void OnClick();
  // A dragged card let go over this slot puts its insect here, unless it is already in the team.
  void OnDropCard(GameObject dropped);

  engine::Ref<tMain> main;
  int TeamIdx = 0;
  std::optional<dDataBeetle::MyBugs> mb;
  std::optional<dDataBeetle::BugInfo> bi;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("main", &tTeamPnl::main)
        .field("TeamIdx", &tTeamPnl::TeamIdx)
        .field("mb", &tTeamPnl::mb)
        .field("bi", &tTeamPnl::bi)
        .method("Set", &tTeamPnl::Set)
        .method("OnClick", &tTeamPnl::OnClick);
  }

 private:
  // The tMain on "Main", looked up when first needed (the new-insect panel lives without one).
  tMain* mainOf();
  void setSkill(GameObject button, const dDataBeetle::SkillInfo& skill);
};
