// The frame step of Base: PreUpdate, then (unless stopped) Update2, TimeUpdate, the one-shot
// call and the timed actions. Frame lengths are chosen so that no timer lands on a rounding edge.
#include <string>
#include <vector>

#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using Steps = std::vector<int>;

class BaseFrameStepTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    load("op");
    probe_ = addProbe("Stepper");
  }
  void frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) host_->runFrame(seconds);
  }
  // A timed action that notes `name` in the probe's record.
  void addNoting(const std::string& name, float timer) {
    probe_->AddTimerAction([p = probe_, name] { p->note(name); }, timer);
  }

  Probe* probe_ = nullptr;
};

TEST_F(BaseFrameStepTest, OneStepRunsItsPartsInOrder) {
  probe_->_TimeCountVal = 0.1f;
  probe_->__dlt = 0;
  probe_->_OneTimeDFunc = [p = probe_] { p->note("OneShot"); };
  addNoting("Action", 0);
  frames(1, 0.25f);
  EXPECT_EQ(probe_->eventsOf(1),
            (std::vector<std::string>{"PreUpdate", "Update2", "TimeUpdate", "OneShot", "Action"}));
}

TEST_F(BaseFrameStepTest, AStoppedStepRunsOnlyPreUpdateAndItsTimersWait) {
  struct Case {
    const char* name;
    bool updateStop;
    bool process;
  };
  for (const Case& c : {Case{"UpdateStop", true, true}, Case{"Process off", false, false}}) {
    SCOPED_TRACE(c.name);
    Probe* p = addProbe(std::string("Stopped ") + c.name);
    p->_TimeCountVal = 0.1f;
    p->__dlt = 0.5f;
    p->_OneTimeDFunc = [p] { p->note("OneShot"); };
    p->AddTimerAction([p] { p->note("Action"); }, 0.5f);
    p->UpdateStop = c.updateStop;
    Base::Process = c.process;
    frames(4, 0.25f);
    EXPECT_EQ(p->stepsOf("PreUpdate"), (Steps{1, 2, 3, 4}));
    EXPECT_EQ(p->stepsOf("Update2"), Steps{});
    EXPECT_EQ(p->stepsOf("TimeUpdate"), Steps{});
    EXPECT_EQ(p->stepsOf("OneShot"), Steps{});
    EXPECT_EQ(p->stepsOf("Action"), Steps{});

    // Nothing was counted down while stopped: both half-second timers need two more steps.
    p->UpdateStop = false;
    Base::Process = true;
    frames(1, 0.25f);
    EXPECT_EQ(p->stepsOf("Action"), Steps{});
    EXPECT_EQ(p->stepsOf("OneShot"), Steps{});
    frames(1, 0.25f);
    EXPECT_EQ(p->stepsOf("Action"), Steps{6});
    EXPECT_EQ(p->stepsOf("OneShot"), Steps{6});
    EXPECT_EQ(p->stepsOf("Update2"), (Steps{5, 6}));
  }
}

TEST_F(BaseFrameStepTest, TimeUpdateNeedsMoreThanThePeriodAndDropsTheRest) {
  // Quarter-second steps against a one-second period: 1.0 s gathered is not yet more than the
  // period, 1.25 s is; the 0.25 s beyond it is dropped, so the next call comes five steps later.
  frames(10, 0.25f);
  EXPECT_EQ(probe_->stepsOf("TimeUpdate"), (Steps{5, 10}));
}

TEST_F(BaseFrameStepTest, TheOneShotCallCountsFromTheFirstStepThatFindsItAndRunsOnce) {
  probe_->__dlt = 1;
  frames(3, 0.25f);  // no call set: nothing gathers
  probe_->_OneTimeDFunc = [p = probe_] { p->note("OneShot"); };
  frames(10, 0.25f);
  EXPECT_EQ(probe_->stepsOf("OneShot"), Steps{7}) << "1 s gathered over steps 4 to 7";
}

TEST_F(BaseFrameStepTest, AOneShotCallSetRightAfterTheLastOneWaitsItsWholeDelay) {
  probe_->__dlt = 0.5f;
  probe_->_OneTimeDFunc = [p = probe_] { p->note("First"); };
  frames(2, 0.25f);
  ASSERT_EQ(probe_->stepsOf("First"), Steps{2});
  // Set between frames, so the very next step finds it: the time gathered for the first call
  // must not count towards this one.
  probe_->_OneTimeDFunc = [p = probe_] { p->note("Second"); };
  frames(3, 0.25f);
  EXPECT_EQ(probe_->stepsOf("Second"), Steps{4});
}

TEST_F(BaseFrameStepTest, AOneShotCallSetWhileTheCallRunsIsDropped) {
  probe_->__dlt = 0;
  probe_->_OneTimeDFunc = [p = probe_] {
    p->note("First");
    p->_OneTimeDFunc = [p] { p->note("Second"); };
  };
  frames(5, 0.25f);
  EXPECT_EQ(probe_->stepsOf("First"), Steps{1});
  EXPECT_EQ(probe_->stepsOf("Second"), Steps{});
  EXPECT_FALSE(probe_->_OneTimeDFunc);
}

TEST_F(BaseFrameStepTest, TimedActionsRunInTheStepTheirTimerRunsOut) {
  struct Action {
    const char* name;
    float timer;
  };
  struct Case {
    const char* name;
    std::vector<Action> actions;
    float frame;
    std::vector<std::pair<std::string, Steps>> expected;
  };
  const Case cases[] = {
      {"a zero timer runs in the next step, once", {{"a", 0}}, 0.25f, {{"a", {1}}}},
      {"a negative timer too", {{"a", -1}}, 0.25f, {{"a", {1}}}},
      {"each action in its own step",
       {{"long", 0.5f}, {"short", 0.2f}},
       0.15f,
       {{"short", {2}}, {"long", {4}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* p = addProbe(c.name);
    for (const Action& a : c.actions)
      p->AddTimerAction([p, n = std::string(a.name)] { p->note(n); }, a.timer);
    frames(6, c.frame);
    for (const auto& [name, steps] : c.expected) EXPECT_EQ(p->stepsOf(name), steps) << name;
    EXPECT_TRUE(p->actList.empty());
  }
}

TEST_F(BaseFrameStepTest, ActionsDueInOneStepRunInTheOrderAdded) {
  addNoting("slow", 0.4f);
  addNoting("added first", 0.2f);
  addNoting("due first", 0.1f);
  frames(1, 0.25f);
  EXPECT_EQ(probe_->eventsOf(1),
            (std::vector<std::string>{"PreUpdate", "Update2", "added first", "due first"}));
  frames(1, 0.25f);
  EXPECT_EQ(probe_->eventsOf(2), (std::vector<std::string>{"PreUpdate", "Update2", "slow"}));
  EXPECT_TRUE(probe_->actList.empty());
}

TEST_F(BaseFrameStepTest, AnActionAddedDuringThePassWaitsForTheNextStep) {
  probe_->AddTimerAction(
      [p = probe_] {
        p->note("outer");
        p->AddTimerAction([p] { p->note("inner"); }, 0);
      },
      0);
  addNoting("after", 0);  // added behind the outer action: its removal must not take the inner one
  frames(3, 0.25f);
  EXPECT_EQ(probe_->stepsOf("outer"), Steps{1});
  EXPECT_EQ(probe_->stepsOf("after"), Steps{1});
  EXPECT_EQ(probe_->stepsOf("inner"), Steps{2});
  EXPECT_TRUE(probe_->actList.empty());
}

}  // namespace
}  // namespace fwtest
