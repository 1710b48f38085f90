#pragma once
// The battle results on the small battle scene: the stored record read back as a player's next
// session would read it, the panels' labels and bars, and a rewarded advertisement that the test
// watches to its end.
#include <functional>
#include <string>
#include <vector>

#include "game/framework/_BarCtrl.h"
#include "game/services/RewordControl.h"
#include "tests/game/battle/bmain_fixture.h"

namespace bmain_test {

class ResultsTest : public BattleTest {
 protected:
  // A new player's record, stored: the starting team past its first battle unless `tutorial`,
  // none of the three due a level; `edit` changes it first.
  void saveRecord(bool tutorial, const std::function<void(dDataBeetle&)>& edit = nullptr) {
    dDataBeetle record;
    record.DataLoad();
    record.SkillDataLoad();
    record.AddStarterTeam();
    record.tutrial = tutorial ? 0 : 1;
    record.stageList = {1};
    for (dDataBeetle::MyBugs& bug : record.myBugs) bug.nextLevelBs = 1000000;
    if (edit) edit(record);
    record.MySave();
    saved_ = true;
  }

  // What the preferences hold now: a fresh copy, as the next scene would load it.
  static dDataBeetle stored() { return dDataBeetle().MyLoad(); }

  engine::GameObject insectPanel(int i) {
    return find("Canvas/EndPanel/newClPanel" + std::to_string(i));
  }
  static engine::GameObject below(engine::GameObject root, const std::string& path) {
    size_t from = 0;
    while (root && from <= path.size()) {
      size_t slash = path.find('/', from);
      if (slash == std::string::npos) slash = path.size();
      root = root.findChild(path.substr(from, slash - from));
      from = slash + 1;
    }
    return root;
  }
  static std::string textOf(engine::GameObject g) {
    auto* label = g ? g.getComponent<engine::Text>() : nullptr;
    return label ? label->text : "<no label>";
  }
  // The width a bar is heading for, as a fraction of its frame.
  static float barTarget(engine::GameObject bar) {
    auto* b = bar.getComponent<_BarCtrl>();
    return b && bar.parent().size().x > 0 ? b->mxx / bar.parent().size().x : -1;
  }

  // The live children of the second panel's reward list, in order.
  std::vector<engine::GameObject> rewardItems(
      const std::string& list = "Canvas/EndPanel2/gtitems") {
    std::vector<engine::GameObject> out;
    for (const engine::GameObject& g : find(list).children())
      if (!host_->world().isPendingDestroy(g)) out.push_back(g);
    return out;
  }

  // Times (since `from`) at which `clip` played.
  std::vector<double> playTimes(size_t mark, const std::string& clip, double from) {
    std::vector<double> out;
    for (const engine::PlayRecord& r : playsSince(mark))
      if (r.clip == clip) out.push_back(r.time - from);
    return out;
  }

  // A rewarded advertisement controller on the battle's "VidzRew", loaded and ready.
  RewordControl* offerRewarded() {
    engine::GameObject holder = find("VidzRew");
    EXPECT_TRUE(holder);
    if (!holder) return nullptr;
    auto* control = holder.addComponent<RewordControl>();
    runSeconds(1.5);  // the stand-in network answers after a second
    EXPECT_TRUE(control->_rewardedAd);
    return control;
  }
  // The open rewarded advertisement is watched to its end and closed.
  void watchToTheEnd() {
    ASSERT_TRUE(host_->ads().fullScreen()) << "no advertisement is showing";
    runSeconds(host_->ads().behaviour().rewardSeconds + 0.1);
    ASSERT_TRUE(host_->ads().close(host_->ads().fullScreen()->ad));
    step();
  }
  // A tap on the button, as the input routing delivers it.
  static void press(engine::GameObject button) {
    ASSERT_TRUE(button);
    button.getComponent<engine::Button>()->OnPointerClick({});
  }
};

}  // namespace bmain_test
