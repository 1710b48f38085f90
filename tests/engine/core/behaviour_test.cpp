/*
 * Checks which lifecycle hooks a behaviour receives and in what order. The tests add probes to the
 * fixture's world, drive it by hand with startAndUpdate, lateUpdate and flushDestroys, and compare
 * the lines the probes left in the shared journal. Each line carries the label of its probe, so
 * one journal also shows the order between objects. Tests that care only about the next pass clear
 * the journal after a set-up pass.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using BehaviourTest = CoreFixture;
using Lines = std::vector<std::string>;

TEST_F(BehaviourTest, AwakeAndEnableOnCreationThenStartBeforeTheFirstUpdate) {
  addProbe("p");
  // Awake and enable have already run when addProbe returns; only start waits for a pass.
  EXPECT_EQ(journal_.lines, (Lines{"p.awake", "p.enable"}));
  world_.startAndUpdate();
  world_.startAndUpdate();
  EXPECT_EQ(journal_.lines, (Lines{"p.awake", "p.enable", "p.start", "p.update", "p.update"}));
}

TEST_F(BehaviourTest, UnderAnInactiveParentNothingRunsUntilItIsActivated) {
  GameObject parent = world_.create("parent");
  parent.setActive(false);
  Probe* p = addProbe("p", parent);
  world_.startAndUpdate();
  world_.lateUpdate();
  EXPECT_TRUE(journal_.lines.empty());
  EXPECT_FALSE(p->started());

  parent.setActive(true);
  EXPECT_EQ(journal_.lines, (Lines{"p.awake", "p.enable"}));
  world_.startAndUpdate();
  EXPECT_EQ(journal_.count("p.start"), 1);
  EXPECT_EQ(journal_.count("p.update"), 1);
}

TEST_F(BehaviourTest, UpdateRunsOnlyWhileActiveAndEnabled) {
  struct Case {
    const char* name;
    std::function<void(Probe&)> pause, resume;
    const char* pauseHook;   // what the pause calls
    const char* resumeHook;  // what the resume calls
  };
  // The cases switch off the component, its object and its parent in turn; each must send the same
  // disable and enable hooks.
  const Case cases[] = {
      {"component disabled", [](Probe& p) { p.setEnabled(false); },
       [](Probe& p) { p.setEnabled(true); }, "disable", "enable"},
      {"object inactive", [](Probe& p) { p.gameObject().setActive(false); },
       [](Probe& p) { p.gameObject().setActive(true); }, "disable", "enable"},
      {"parent inactive", [](Probe& p) { p.gameObject().parent().setActive(false); },
       [](Probe& p) { p.gameObject().parent().setActive(true); }, "disable", "enable"},
  };
  for (const Case& c : cases) {
    journal_.lines.clear();
    GameObject parent = world_.create("parent");
    Probe* p = addProbe("p", parent);
    world_.startAndUpdate();
    c.pause(*p);
    EXPECT_EQ(journal_.lines.back(), std::string("p.") + c.pauseHook) << c.name;
    // The pause has already written its one line, so any growth from here on is a hook that ran
    // while paused.
    size_t before = journal_.lines.size();
    world_.startAndUpdate();
    world_.lateUpdate();
    EXPECT_EQ(journal_.lines.size(), before) << c.name << ": ran while paused";
    c.resume(*p);
    EXPECT_EQ(journal_.lines.back(), std::string("p.") + c.resumeHook) << c.name;
    world_.startAndUpdate();
    EXPECT_EQ(journal_.lines.back(), "p.update") << c.name;
    // The journal was cleared at the top of the round, so the one start is from the first pass;
    // resuming must not add a second.
    EXPECT_EQ(journal_.count("p.start"), 1) << c.name << ": start runs once";
    // Destroying the parent takes the probe with it, and the flush completes that before the next
    // round adds another probe labelled "p".
    parent.destroy();
    world_.flushDestroys();
  }
}

TEST_F(BehaviourTest, ADisabledBehaviourStartsWhenFirstEnabled) {
  Probe* p = addProbe("p");
  // Awake and enable ran at creation, but start has not: it waits for a pass that finds the
  // behaviour enabled.
  p->setEnabled(false);
  world_.startAndUpdate();
  EXPECT_FALSE(p->started());
  p->setEnabled(true);
  world_.startAndUpdate();
  EXPECT_TRUE(p->started());
  EXPECT_EQ(journal_.count("p.update"), 1);
}

TEST_F(BehaviourTest, ABehaviourDeactivatedEarlierInThePassDoesNotUpdate) {
  Probe* first = addProbe("first");
  Probe* second = addProbe("second");
  world_.startAndUpdate();
  // This runs in the middle of the pass, before the turn of "second". Its disable is written at
  // once, and the pass must check again before updating it, or "second.update" would follow.
  first->onUpdate = [&](Probe&) { second->gameObject().setActive(false); };
  journal_.lines.clear();
  world_.startAndUpdate();
  EXPECT_EQ(journal_.lines, (Lines{"first.update", "second.disable"}));
}

TEST_F(BehaviourTest, AHookThatThrowsEndsOnlyItsOwnWorkAndIsLogged) {
  Probe* failing = addProbe("failing");
  addProbe("next");
  failing->onUpdate = [](Probe&) { throw std::runtime_error("no child named face"); };
  // The hook throws in this pass too. That it is called again in the next one shows that a failure
  // does not switch the behaviour off.
  world_.startAndUpdate();
  journal_.lines.clear();
  world_.startAndUpdate();
  EXPECT_EQ(journal_.lines, (Lines{"failing.update", "next.update"}));
  ASSERT_FALSE(log_.lines().empty());
  EXPECT_NE(log_.lines().back().find("Probe.Update failed: no child named face"), std::string::npos)
      << log_.lines().back();
}

TEST_F(BehaviourTest, StartAndUpdateFollowTreeOrder) {
  GameObject a = world_.create("a");
  addProbe("a1", a);
  addProbe("a2", a);
  addProbe("b");
  // Moves a2 in front of a1, so the expected order can come only from the tree and not from the
  // order of creation.
  a.child(1).setSiblingIndex(0);
  world_.startAndUpdate();
  // Skips the awake and enable lines from creation and keeps the last six: three starts, then
  // three updates, as all starts come before the first update.
  Lines started(journal_.lines.end() - 6, journal_.lines.end());
  EXPECT_EQ(started,
            (Lines{"a2.start", "a1.start", "b.start", "a2.update", "a1.update", "b.update"}));
}

TEST_F(BehaviourTest, AnObjectCreatedDuringUpdateStartsInTheNextPassWithTheCreatorsFields) {
  Probe* spawner = addProbe("spawner");
  Probe* spawned = nullptr;
  spawner->onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    spawned = addProbe("spawned");
    spawned->value = 7;  // set right after creation, as a creator does
  };
  world_.startAndUpdate();
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(journal_.has("spawned.awake")) << "awake is immediate when active";
  EXPECT_FALSE(journal_.has("spawned.start"));
  EXPECT_FALSE(journal_.has("spawned.update"));
  world_.lateUpdate();
  EXPECT_FALSE(journal_.has("spawned.late")) << "no late update before start";

  world_.startAndUpdate();
  // Start copies value into valueAtStart, which is -1 until then. Reading 7 proves that start ran
  // after the creator's assignment, although awake ran before it.
  EXPECT_EQ(spawned->valueAtStart, 7);
  EXPECT_EQ(journal_.count("spawned.start"), 1);
  EXPECT_EQ(journal_.count("spawned.update"), 1);
}

TEST_F(BehaviourTest, AnInstantiatedCopyStartsInTheNextPassWithTheCreatorsFields) {
  Probe* original = addProbe("original");
  original->value = 1;
  world_.startAndUpdate();
  Probe* copy = nullptr;
  original->onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    // The copy gets its own label only after instantiate returns, so hooks run inside that call
    // are not journalled as "copy".
    GameObject g = world_.instantiate(self.gameObject());
    copy = g.getComponent<Probe>();
    copy->label = "copy";
    copy->value = 42;
  };
  world_.startAndUpdate();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->started());
  world_.startAndUpdate();
  EXPECT_EQ(copy->valueAtStart, 42);
  EXPECT_TRUE(journal_.has("copy.start"));
  // The copy has its own fields: writing 42 to it leaves the original at 1.
  EXPECT_EQ(original->value, 1);
}

}  // namespace
}  // namespace engine::test
