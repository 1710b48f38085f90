// Press tracking and the two click relays.
#include <optional>

#include "game/framework/ButtonClickVC.h"
#include "game/framework/ButtonState.h"
#include "game/framework/_Button.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

// Feeds pointer events to ButtonState and checks the flags it keeps, then checks the two relays
// that turn a release into a call carrying a stored value. ButtonState holds the event until
// someone asks, and asking clears it. The relays ask during their frame step, so a click made
// between frames is delivered in the next step that runs. The engine button's own click binding is
// a separate route that needs neither ButtonState nor a further frame.
struct PressCase {
  const char* name;
  const char* events;  // 'd' pointer down, 'u' pointer up
  bool down;           // what IsDown answers first
  bool up;             // what IsUp answers first
  bool pressed;
};

class UiButtonStateTest : public ::testing::TestWithParam<PressCase> {};

// All events are delivered before any flag is read, so the table shows what piles up between two
// reads. The second reads at the end must find both flags cleared.
TEST_P(UiButtonStateTest, FlagsAreOneShot) {
  const PressCase& c = GetParam();
  ButtonState state;
  for (const char* e = c.events; *e; ++e)
    if (*e == 'd')
      state.OnPointerDown({});
    else
      state.OnPointerUp({});
  EXPECT_EQ(state.IsPressed(), c.pressed);
  EXPECT_EQ(state.IsDown(), c.down);
  EXPECT_EQ(state.IsUp(), c.up);
  EXPECT_FALSE(state.IsDown()) << "a down is consumed by its first reader";
  EXPECT_FALSE(state.IsUp()) << "an up is consumed by its first reader";
}

// In "ddu" the two downs leave one flag, not two. In "u" a release without a press reports
// nothing, and in "duu" the extra release does not wipe out the one still waiting. The case names
// become test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sequences, UiButtonStateTest,
                         ::testing::Values(PressCase{"Press", "du", true, true, false},
                                           PressCase{"DownTwiceThenUp", "ddu", true, true, false},
                                           PressCase{"HeldDown", "d", true, false, true},
                                           PressCase{"UpWithoutDown", "u", false, false, false},
                                           PressCase{"SecondUpAfterRelease", "duu", true, true,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the "ddu" case, the first down is read before the second arrives. The second must not
// raise the flag again, because the button has not been released in between.
TEST(UiButtonStateFlags, DownAgainWhileHeldIsNotANewPress) {
  ButtonState state;
  state.OnPointerDown({});
  EXPECT_TRUE(state.IsDown());
  state.OnPointerDown({});
  EXPECT_FALSE(state.IsDown());
  EXPECT_TRUE(state.IsPressed());
}

TEST(UiButtonStateFlags, EachPressGivesItsOwnDownAndUp) {
  // Each read adds 0 or 1, so a total of 3 means that both flags were raised again on every press.
  ButtonState state;
  int downs = 0, ups = 0;
  for (int press = 0; press < 3; ++press) {
    state.OnPointerDown({});
    downs += state.IsDown();
    state.OnPointerUp({});
    ups += state.IsUp();
  }
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(ups, 3);
}

class UiButtonTest : public UiFixture {
 protected:
  engine::GameObject button(const std::string& name) {
    engine::GameObject g = make(name);
    // The state is remembered for press(), which acts on the button made last; calling press()
    // before button() would use a null pointer.
    state_ = add<ButtonState>(g);
    return g;
  }
  // Both events arrive with no frame between them, so a relay sees only the finished press at its
  // next step.
  void press() {
    state_->OnPointerDown({});
    state_->OnPointerUp({});
  }
  ButtonState* state_ = nullptr;
};

TEST_F(UiButtonTest, ReleaseBecomesAClickWithTheStoredValueInTheNextStep) {
  engine::GameObject g = button("pot1");
  auto* relay = add<_Button>(g);
  relay->tObject = 3;
  std::vector<AnyValue> clicks;
  relay->_dOnClick = [&](const AnyValue& v) { clicks.push_back(v); };
  // One frame runs before the press so that the relay has started by then.
  frames(1, 0.1f);
  press();
  EXPECT_TRUE(clicks.empty()) << "the click waits for the frame step";
  frames(1, 0.1f);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], 3);
  // Three more frames show that the relay's read used up the release; if it had not, each frame
  // would click again.
  frames(3, 0.1f);
  EXPECT_EQ(clicks.size(), 1u) << "one release, one click";
}

TEST_F(UiButtonTest, ReleaseWithoutAClickMethodIsConsumed) {
  engine::GameObject g = button("stage");
  auto* relay = add<_Button>(g);
  frames(1, 0.1f);
  press();
  // The relay takes the release in this step although it has no handler to call. If it left the
  // flag set, the handler attached below would receive an old click.
  frames(1, 0.1f);
  int clicks = 0;
  relay->_dOnClick = [&](const AnyValue&) { ++clicks; };
  frames(2, 0.1f);
  EXPECT_EQ(clicks, 0) << "a release nobody listened to must not click later";
  EXPECT_FALSE(state_->IsUp());
}

TEST_F(UiButtonTest, ReleaseWhileUpdatesAreStoppedWaitsForTheNextStepThatRuns) {
  engine::GameObject g = button("stage");
  auto* relay = add<_Button>(g);
  relay->tObject = "12";
  // An optional separates "no click yet" from a click that carries some value.
  std::optional<AnyValue> clicked;
  relay->_dOnClick = [&](const AnyValue& v) { clicked = v; };
  frames(1, 0.1f);
  // With its updates stopped the relay does not read the state, so the release stays in
  // ButtonState through three frames and is delivered in the first step after the stop is lifted.
  relay->UpdateStop = true;
  press();
  frames(3, 0.1f);
  EXPECT_FALSE(clicked);
  relay->UpdateStop = false;
  frames(1, 0.1f);
  ASSERT_TRUE(clicked);
  EXPECT_EQ(*clicked, "12");
}

TEST_F(UiButtonTest, EngineButtonBindingReachesOnClick) {
  // This object is made without a ButtonState, so the click can arrive only through the engine
  // button's binding.
  engine::GameObject g = make("btn");
  auto* relay = add<_Button>(g);
  relay->tObject = 7;
  int got = 0;
  relay->_dOnClick = [&](const AnyValue& v) { got = v.toInt(); };
  auto* b = add<engine::Button>(g);
  // The binding names the target object, the component type, the method and its arguments as a
  // JSON list. The list is empty because OnClick takes its value from tObject.
  b->onClick.push_back({g, "_Button", "OnClick", "[]"});
  frames(1, 0.1f);
  b->OnPointerClick({});
  // No frame runs after the pointer click, so the binding has to call the handler directly.
  EXPECT_EQ(got, 7);
}

// This relay keeps its value in obj and its handler in _OnClick, but follows the same rule: of the
// two frames after the release, only one delivers a click.
TEST_F(UiButtonTest, ButtonClickVCHandsItsValueOnRelease) {
  engine::GameObject g = button("map3");
  auto* relay = add<ButtonClickVC>(g);
  relay->obj = "map3";
  std::vector<AnyValue> clicks;
  relay->_OnClick = [&](const AnyValue& v) { clicks.push_back(v); };
  frames(1, 0.1f);
  press();
  frames(2, 0.1f);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], "map3");
}

// With no ButtonState on the object there is no release to read, and the relay must get through
// its steps without one.
TEST_F(UiButtonTest, ButtonClickVCWithoutAButtonStateDoesNothing) {
  engine::GameObject g = make("map4");
  auto* relay = add<ButtonClickVC>(g);
  int clicks = 0;
  relay->_OnClick = [&](const AnyValue&) { ++clicks; };
  frames(3, 0.1f);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace ui_test
