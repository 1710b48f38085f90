/*
 * Tests a whole frame: the order of its phases, how the given seconds become game time, and what a
 * pause holds back. The order test makes the phase callbacks, the hooks and the scene listener
 * write to one journal, so a single list shows the sequence. The other tests read the clocks and
 * captured values.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using FrameLoopTest = CoreFixture;
using Lines = std::vector<std::string>;

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInTheWrittenOrder) {
  writeFile("scenes/first.json", R"({"objects": [{"name": "victim", "components": [
      {"type": "Probe", "label": "victim"}]}]})");
  writeFile("scenes/second.json", R"({"objects": [{"name": "newcomer", "components": [
      {"type": "Probe", "label": "newcomer"}]}]})");
  ASSERT_TRUE(scenes_.loadNow("first"));

  Probe* probe = addProbe("probe");
  // Keeps the probe through the scene change at the end of the frame. It also places the probe
  // after the scene's objects, so "victim" comes first in each pass.
  probe->gameObject().dontDestroyOnLoad();
  probe->onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    // Delayed calls run after the updates, so a call with no delay still fires in this frame.
    self.invoke([&] { journal_.add("delayed"); }, 0);
    // Takes effect only after the audio phase, so the victim still gets its late update. The scene
    // switch waits as well: late update sees "first" and render sees "second".
    world_.find("victim").destroy();
    ASSERT_TRUE(scenes_.loadAsync("second"));
  };
  struct Late : Behaviour {
    std::string_view typeName() const override { return "Late"; }
    void LateUpdate() override {
      // A local struct cannot capture the fixture's members, so it goes through the current
      // context and the probe's static journal.
      Probe::journal->add("late, scene " + Context::current()->scenes->activeSceneName());
    }
  };
  probe->gameObject().addComponent<Late>();
  loop_.inputPhase = [&] { journal_.add("input"); };
  loop_.physicsPhase = [&](float) { journal_.add("physics"); };
  loop_.audioPhase = [&](float) { journal_.add("audio"); };
  loop_.renderPhase = [&] { journal_.add("render, scene " + scenes_.activeSceneName()); };
  scenes_.addSceneUnloadedListener("order",
                                   [&](const std::string& s) { journal_.add("unloaded " + s); });
  // Drops the awake and enable lines of the set-up. The starts are still to come, as no pass has
  // run yet.
  journal_.lines.clear();

  frame();
  EXPECT_EQ(journal_.lines, (Lines{
                                "input",
                                "physics",
                                "victim.start",
                                "probe.start",
                                "victim.update",
                                "probe.update",
                                "delayed",
                                "victim.late",
                                "probe.late",
                                "late, scene first",
                                "audio",
                                "victim.disable",
                                "victim.destroy",
                                "unloaded first",
                                "newcomer.awake",
                                "newcomer.enable",
                                "render, scene second",
                            }));
}

TEST_F(FrameLoopTest, FrameTimeIsCappedScaledAndAdvancesTheClocks) {
  ASSERT_TRUE(clock_.set("2024-05-01T12:00:00"));
  std::vector<float> physicsSteps;
  loop_.physicsPhase = [&](float dt) { physicsSteps.push_back(dt); };
  frame(5.0f);
  EXPECT_FLOAT_EQ(time_.deltaTime(), GameTime::kMaxDeltaTime);
  time_.setTimeScale(2);
  frame(0.25f);
  EXPECT_FLOAT_EQ(time_.deltaTime(), 0.5f);
  frame(-1.0f);
  EXPECT_FLOAT_EQ(time_.deltaTime(), 0);
  EXPECT_EQ(time_.frameCount(), 3);
  // Physics is called in every frame, even the one whose time was raised from -1 to 0.
  ASSERT_EQ(physicsSteps.size(), 3u);
  EXPECT_FLOAT_EQ(physicsSteps[1], 0.5f);
  for (int i = 0; i < 4; ++i) frame(0.25f);  // 4 x 0.5 s
  // The clock has gained the capped first frame, 0.5 s, 0 s and 4 x 0.5 s. That is 2.5 s plus the
  // cap, which reads as 02 while the cap is below half a second.
  EXPECT_EQ(clock_.format("HHmmss"), "120002");
}

TEST_F(FrameLoopTest, APausedLoopDoesNothing) {
  Probe* p = addProbe("p");
  bool fired = false;
  // With no delay this would fire in the first frame that runs, so a pause that let delayed calls
  // through would show at once.
  p->invoke([&] { fired = true; }, 0);
  int renders = 0;
  loop_.renderPhase = [&] { ++renders; };
  loop_.setPaused(true);
  frame();
  EXPECT_FALSE(p->started());
  EXPECT_FALSE(fired);
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(time_.frameCount(), 0);
  loop_.setPaused(false);
  frame();
  // The call was held during the pause, not dropped.
  EXPECT_TRUE(fired);
  EXPECT_EQ(renders, 1);
}

}  // namespace
}  // namespace engine::test
