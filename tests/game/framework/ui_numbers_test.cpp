// The growing bar and the counting label.
#include <cmath>

#include "game/framework/_BarCtrl.h"
#include "game/framework/_NbCountUp.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

// Puts the bar inside a frame of known width, so a fraction of the value turns directly into
// pixels: a quarter is 100 of 400.
class UiBarTest : public UiFixture {
 protected:
  // An experience bar in a 400 x 20 frame.
  _BarCtrl* bar() {
    engine::GameObject frame = uiElement("expbar", {0, 0, 0}, {400, 20});
    engine::GameObject g = make("bar", frame);
    // The size differs from the frame's on purpose, to show that the bar sets its own width and
    // takes the frame's height.
    g.setSize({10, 5});
    add<engine::Image>(g);
    return add<_BarCtrl>(g);
  }
  float width(_BarCtrl* b) { return b->gameObject().size().x; }
};

TEST_F(UiBarTest, SetShowsTheFractionAndChangeGrowsToItInOneSecond) {
  _BarCtrl* b = bar();
  frames(1, 0.1f);
  EXPECT_EQ(b->gameObject().size(), (engine::Vec2{0, 20})) << "nothing set yet";
  // 25 of 100 in a frame 400 wide gives a width of 100, at once and without growing.
  b->Set(100, 25);
  EXPECT_FLOAT_EQ(width(b), 100);
  EXPECT_FLOAT_EQ(b->gameObject().size().y, 20);
  frames(3, 0.1f);
  EXPECT_FLOAT_EQ(width(b), 100) << "a set bar stays";

  // The goal is 300, so the bar grows by 200 from its present 100 and should stand at 200 after
  // half a second.
  b->Change(100, 75);
  runFor(0.5, 0.1f);
  EXPECT_NEAR(width(b), 200, 1e-2f) << "half way after half a second";
  runFor(0.5, 0.1f);
  EXPECT_NEAR(width(b), 300, 1e-2f);
  runFor(1.0, 0.1f);
  EXPECT_FLOAT_EQ(width(b), 300) << "and it stops there";
}

TEST_F(UiBarTest, SetBeforeTheBarStartsIsKept) {
  _BarCtrl* b = bar();
  // No frame has run yet, so starting up must not reset the bar to empty. 6 of 8 gives 400 * 0.75
  // = 300.
  b->Set(8, 6);  // the creator sets it right after making it
  frames(2, 0.1f);
  EXPECT_FLOAT_EQ(width(b), 300);
}

TEST_F(UiBarTest, LevelUpRefillFromEmpty) {
  _BarCtrl* b = bar();
  frames(1, 0.1f);
  b->Set(100, 100);
  b->Change(100, 100);  // filled up to the threshold
  frames(2, 0.1f);
  // Only 0.2 s of the one-second change have passed. Set must end it, or the next frame would
  // widen the bar again.
  b->Set(250, 0);  // new threshold after the level-up
  frames(1, 0.1f);
  EXPECT_FLOAT_EQ(width(b), 0);
  b->Change(250, 125);
  runFor(1.2, 0.1f);
  EXPECT_NEAR(width(b), 200, 1e-2f);
}

TEST_F(UiBarTest, ZeroBaseShowsAnEmptyBarNotGarbage) {
  _BarCtrl* b = bar();
  frames(1, 0.1f);
  // A plain division would give 0 / 0 here and 5 / 0 in the change below, neither of which is a
  // usable width.
  b->Set(0, 0);
  EXPECT_EQ(width(b), 0);
  b->Change(0, 5);
  frames(5, 0.1f);
  EXPECT_TRUE(std::isfinite(width(b)));
  EXPECT_EQ(width(b), 0);
}

struct CountCase {
  const char* name;
  int amount;
  std::vector<int> shown;  // what the label holds after each step, from 0
};

// Runs each amount with direct TimeUpdate calls, so the counting is tested without waiting for its
// timer.
class UiCountUpTest : public UiFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(UiCountUpTest, CountsInSteps) {
  engine::GameObject g = make("cointxt");
  auto* label = add<engine::Text>(g);
  auto* c = add<_NbCountUp>(g);
  frames(1, 0.1f);
  c->AddNumb(GetParam().amount);
  std::vector<int> shown;
  // Three extra steps show that the count rests once the amount is used up.
  for (size_t i = 0; i < GetParam().shown.size() + 3; ++i) {
    c->TimeUpdate();
    shown.push_back(c->numb);
  }
  std::vector<int> want = GetParam().shown;
  while (want.size() < shown.size()) want.push_back(want.empty() ? 0 : want.back());
  EXPECT_EQ(shown, want);
  EXPECT_EQ(c->addnumb, 0);
  EXPECT_EQ(label->text, Base::Kanma(want.back()) + " ");
}

// Builds the usual course of a count: ten equal steps of a tenth of the amount, then the remainder
// if there is one. For 1234 that is 123 to 1230 and then 1234.
std::vector<int> tenStepsThen(int step, int last) {
  std::vector<int> out;
  for (int i = 1; i <= 10; ++i) out.push_back(step * i);
  if (last) out.push_back(step * 10 + last);
  return out;
}

// Five is below ten, so a tenth would be 0. The count then goes up by 1 and ends after five steps.
INSTANTIATE_TEST_SUITE_P(Amounts, UiCountUpTest,
                         ::testing::Values(CountCase{"Coins1234", 1234, tenStepsThen(123, 4)},
                                           CountCase{"Five", 5, {1, 2, 3, 4, 5}},
                                           CountCase{"Ten", 10, tenStepsThen(1, 0)},
                                           CountCase{"Zero", 0, {0}},
                                           CountCase{"Exact", 1230, tenStepsThen(123, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, CountUpLabelRunsOnTheTimeUpdateWithSeparators) {
  engine::GameObject g = make("cointxt");
  auto* label = add<engine::Text>(g);
  label->text = "coins";
  auto* c = add<_NbCountUp>(g);
  // Half a second between steps lets each run of 0.6 s below contain one step.
  c->_TimeCountVal = 0.5f;
  frames(1, 0.1f);
  EXPECT_EQ(label->text, "coins") << "untouched until its first step";
  runFor(0.6, 0.1f);
  EXPECT_EQ(label->text, "0 ") << "no amount yet";
  c->AddNumb(1234567);
  runFor(0.6, 0.1f);
  EXPECT_EQ(label->text, "123,456 ");
  // The step is 123,456, so nine more reach 1,234,560 and a last one adds the remaining 7.
  runFor(0.6 * 10, 0.1f);
  EXPECT_EQ(label->text, "1,234,567 ");
  c->AddNumb(0);
  runFor(1.2, 0.1f);
  EXPECT_EQ(label->text, "1,234,567 ") << "an amount of 0 leaves the count";
}

}  // namespace
}  // namespace ui_test
