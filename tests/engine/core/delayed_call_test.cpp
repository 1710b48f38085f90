/*
 * Tests the calls a behaviour schedules with invoke, given either as a function, with a name if
 * wanted, or as the name of a registered method. Time passes through runDelayedCalls with an
 * explicit step, or through whole frames, where the time scale counts too. Calls show up in
 * captured counters or as "revive" lines in the journal.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using DelayedCallTest = CoreFixture;

// Frame times are exact binary fractions so that the frame a call fires in is not a matter of
// rounding.
TEST_F(DelayedCallTest, ACallFiresInTheFrameItsDelayRunsOut) {
  struct Case {
    const char* name;
    float delay;
    int firesInFrame;  // 1-based, frames of 0.25 s
  };
  // A call fires once its remaining time reaches zero. With 0.3 s, 0.05 s is left after the first
  // frame, so it fires in the second; 1.0 s takes 1.0 / 0.25 = 4 frames. A negative delay acts
  // like none.
  for (const Case& c : {Case{"no delay", 0.0f, 1}, Case{"exactly one frame", 0.25f, 1},
                        Case{"a little more than a frame", 0.3f, 2}, Case{"one second", 1.0f, 4},
                        Case{"negative delay", -1.0f, 1}}) {
    Probe* p = addProbe("p");
    int fired = 0, firedInFrame = 0;
    p->invoke([&] { ++fired; }, c.delay);
    // Runs on past the latest expected frame, 4, so that a call firing twice would show in the
    // count.
    for (int f = 1; f <= 6; ++f) {
      world_.runDelayedCalls(0.25f);
      if (fired && !firedInFrame) firedInFrame = f;
    }
    EXPECT_EQ(fired, 1) << c.name;
    EXPECT_EQ(firedInFrame, c.firesInFrame) << c.name;
    p->gameObject().destroy();
    world_.flushDestroys();
  }
}

TEST_F(DelayedCallTest, ARegisteredMethodIsCalledByName) {
  Probe* p = addProbe("p");
  p->invoke("Revive", 0.5f);
  EXPECT_TRUE(p->isInvoking("Revive"));
  frame();
  EXPECT_FALSE(journal_.has("p.revive"));
  frame();
  EXPECT_EQ(journal_.count("p.revive"), 1);
  EXPECT_FALSE(p->isInvoking("Revive"));
}

TEST_F(DelayedCallTest, AnUnknownOrArgumentTakingMethodIsRefusedWithAWarning) {
  Probe* p = addProbe("p");
  p->invoke("Vanish", 0);
  p->invoke("Heal", 0);  // takes an argument: nothing to call it with
  EXPECT_FALSE(p->isInvoking("Vanish"));
  EXPECT_FALSE(p->isInvoking("Heal"));
  EXPECT_EQ(logLinesContaining("has no method Vanish"), 1);
  // Heal is registered, but a method that needs an argument gets the same warning as an unknown
  // one.
  EXPECT_EQ(logLinesContaining("has no method Heal"), 1);
  frame();
  EXPECT_EQ(p->value, 0);
}

TEST_F(DelayedCallTest, TimeIsGameTime) {
  Probe* p = addProbe("p");
  p->invoke("Revive", 1.0f);
  time_.setTimeScale(0);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(journal_.has("p.revive")) << "a stopped game clock holds delayed calls";
  time_.setTimeScale(0.5f);
  // At half speed a frame adds 0.125 s of game time: seven make 0.875 s, and the eighth reaches
  // 1.0 s. The ten stopped frames added nothing.
  for (int i = 0; i < 7; ++i) frame();
  EXPECT_FALSE(journal_.has("p.revive"));
  frame();
  EXPECT_TRUE(journal_.has("p.revive"));
}

TEST_F(DelayedCallTest, CallsFireWhileTheObjectIsInactiveOrDisabled) {
  // A knocked-out fighter is hidden and revived by a delayed call.
  Probe* hidden = addProbe("hidden");
  Probe* disabled = addProbe("disabled");
  hidden->invoke("Revive", 0.5f);
  disabled->invoke("Revive", 0.5f);
  hidden->gameObject().setActive(false);
  disabled->setEnabled(false);
  frame();
  frame();
  EXPECT_TRUE(journal_.has("hidden.revive"));
  EXPECT_TRUE(journal_.has("disabled.revive"));
}

TEST_F(DelayedCallTest, CallsOfADestroyedObjectAreDropped) {
  Probe* p = addProbe("p");
  Probe* child = addProbe("child", p->gameObject());
  bool lambdaFired = false;
  p->invoke("Revive", 0.5f);
  p->invoke([&] { lambdaFired = true; }, 0.5f);
  child->invoke("Revive", 0.5f);
  ObjectId oldId = p->gameObject().id();
  p->gameObject().destroy();
  // Only 0.25 s of the 0.5 s delay passes here, so the calls are still pending when the frame
  // removes the object.
  frame();
  // The slot is reused by an object of the same type: the calls must not move over to it.
  Probe* next = addProbe("p");
  // The rest of the test proves something only if the new object really got the old slot.
  ASSERT_EQ(next->gameObject().id().index, oldId.index);
  // Four frames make 1 s, well past the 0.5 s at which the old calls were due.
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_FALSE(journal_.has("p.revive"));
  EXPECT_FALSE(journal_.has("child.revive"));
  EXPECT_FALSE(lambdaFired);
  EXPECT_FALSE(next->isInvoking(""));
}

TEST_F(DelayedCallTest, CancelInvokeByNameOrAll) {
  Probe* p = addProbe("p");
  int a = 0, b = 0;
  p->invoke([&] { ++a; }, 0.25f, "a");
  p->invoke([&] { ++b; }, 0.25f, "b");
  p->invoke("Revive", 0.25f);
  p->cancelInvoke("a");
  EXPECT_FALSE(p->isInvoking("a"));
  EXPECT_TRUE(p->isInvoking("b"));
  frame();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(journal_.has("p.revive"));

  Probe* other = addProbe("other");
  p->invoke([&] { ++a; }, 0.25f, "a");
  p->invoke("Revive", 0.25f);
  other->invoke("Revive", 0.25f);
  p->cancelInvoke();
  EXPECT_FALSE(p->isInvoking(""));
  EXPECT_TRUE(other->isInvoking("Revive")) << "cancelling is per behaviour";
  frame();
  EXPECT_EQ(a, 0);
  // The one revive is from the first half of the test; the second was cancelled. Likewise a is
  // still 0, as both of its calls were.
  EXPECT_EQ(journal_.count("p.revive"), 1);
  EXPECT_EQ(journal_.count("other.revive"), 1);
}

TEST_F(DelayedCallTest, ACallScheduledByADelayedCallWaitsForTheNextFrame) {
  Probe* p = addProbe("p");
  int count = 0;
  std::function<void()> again = [&] {
    ++count;
    // Scheduled while the delayed calls are being run. If the same run picked up new calls, a zero
    // delay would keep it going for ever.
    p->invoke(again, 0);
  };
  p->invoke(again, 0);
  frame();
  EXPECT_EQ(count, 1);
  frame();
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace engine::test
