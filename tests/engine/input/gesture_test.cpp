/*
 * Feeds scripted pointer steps to a fresh input scene and checks which events the objects receive,
 * and in what order. The tables give each case its steps and the journal it must leave; play()
 * hands the steps over and then processes them once, and the probes write to the one journal they
 * share. The first two tests cover clicks against drags and the adding up of drag movement. The
 * last covers drops, where the card follows the pointer and must be home again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

struct Step {
  char kind;  // 'd'own, 'm'ove, 'u'p
  Vec2 at;
};

// The whole gesture goes in before the single process() call, so its events have to keep their
// order within one batch. A step of another kind is skipped without a failure.
void play(InputScene& s, const std::vector<Step>& steps) {
  for (const Step& st : steps) {
    if (st.kind == 'd') s.input_.pointerDown(st.at);
    if (st.kind == 'm') s.input_.pointerMove(st.at);
    if (st.kind == 'u') s.input_.pointerUp(st.at);
  }
  s.input_.process();
}

struct GestureCase {
  const char* name;
  // The cases bracket the drag threshold by distance from the press: (355, 636) is 6.4 pixels away
  // and still a click, (372, 640) is 12 away and a drag.
  std::vector<Step> steps;
  // Empty means that neither probe heard anything.
  const char* expected;
};

// "Card" is a 150 x 150 element at the centre (360, 640), "Other" one at (360, 1000).
const GestureCase kGestures[] = {
    {"down and up on the spot is one click",
     {{'d', {360, 640}}, {'u', {360, 640}}},
     "Card down, Card up, Card click"},
    {"a jitter below the threshold is still a click",
     {{'d', {360, 640}}, {'m', {364, 643}}, {'m', {355, 636}}, {'u', {357, 638}}},
     "Card down, Card up, Card click"},
    {"moving past the threshold is one drag and no click",
     {{'d', {360, 640}}, {'m', {372, 640}}, {'m', {400, 640}}, {'u', {400, 640}}},
     "Card down, Card begin drag, Card drag, Card drag, Card up, Card end drag"},
    {"small moves that add up past the threshold make a drag",
     {{'d', {360, 640}}, {'m', {366, 640}}, {'m', {372, 640}}, {'u', {372, 640}}},
     "Card down, Card begin drag, Card drag, Card up, Card end drag"},
    {"a drag that comes back to where it started is still no click",
     {{'d', {360, 640}}, {'m', {400, 640}}, {'m', {360, 640}}, {'u', {360, 640}}},
     "Card down, Card begin drag, Card drag, Card drag, Card up, Card end drag"},
    {"a release over another object is no click for either",
     {{'d', {360, 640}}, {'u', {360, 1000}}},
     "Card down, Card up"},
    {"a press on nothing released over the card is no click",
     {{'d', {50, 50}}, {'u', {360, 640}}},
     ""},
    {"a release without a press does nothing", {{'u', {360, 640}}}, ""},
    {"moves without a press do nothing", {{'m', {360, 640}}, {'m', {400, 700}}}, ""},
    {"two gestures are two clicks",
     {{'d', {360, 640}}, {'u', {360, 640}}, {'d', {360, 1000}}, {'u', {360, 1000}}},
     "Card down, Card up, Card click, Other down, Other up, Other click"},
};

TEST(GestureTest, OneGestureIsExactlyOneTapOrOneDrag) {
  for (const GestureCase& c : kGestures) {
    InputScene s;
    s.probe(s.ui("Card", {360, 640}, {150, 150}));
    s.probe(s.ui("Other", {360, 1000}, {150, 150}));
    play(s, c.steps);
    EXPECT_EQ(s.journal(), c.expected) << c.name;
    // Each case ends with a release or never presses, so a pointer still held here means a lost
    // release.
    EXPECT_FALSE(s.input_.pointerPressed()) << c.name;
  }
}

TEST(GestureTest, DragDeltasAddUpToTheMovementFromThePress) {
  // The first drag event carries the movement that crossed the threshold too, so a dragged
  // object keeps its grip point under the finger.
  InputScene s;
  PointerProbe* card = s.probe(s.ui("Card", {360, 640}, {150, 150}), true);
  // There is no release: the end of the drag would send the follower home and clear the pressed
  // state checked below.
  play(s, {{'d', {360, 640}}, {'m', {366, 644}}, {'m', {380, 650}}, {'m', {420, 600}}});
  EXPECT_FLOAT_EQ(card->dragDelta.x, 60);
  EXPECT_FLOAT_EQ(card->dragDelta.y, -40);
  // Screen y grows downwards and canvas y upwards, so the delta of -40 raises the card to 40.
  EXPECT_EQ(s.world_.find("Card").localPosition(), (Vec3{60, 40, 0}));
  EXPECT_TRUE(s.input_.pointerPressed());
  EXPECT_EQ(s.input_.pointerPosition(), (Vec2{420, 600}));
}

struct DropCase {
  const char* name;
  std::vector<Step> steps;
  const char* expected;
  bool dropped;
};

// "Card" (a follower, 100 x 100 at (200, 640)) and "Zone", a drop target at (500, 640) covered
// by its child image "Slot".
const DropCase kDrops[] = {
    {"a release over the target drops the card there, before the drag ends",
     {{'d', {200, 640}}, {'m', {300, 640}}, {'m', {500, 640}}, {'u', {500, 640}}},
     "Card down, Card begin drag, Card drag, Card drag, Card up, Zone drop Card, Card end drag",
     true},
    {"a release over nothing drops nothing",
     {{'d', {200, 640}}, {'m', {300, 640}}, {'m', {500, 1100}}, {'u', {500, 1100}}},
     "Card down, Card begin drag, Card drag, Card drag, Card up, Card end drag",
     false},
    {"a drag that started on nothing drops nothing",
     {{'d', {200, 100}}, {'m', {300, 640}}, {'m', {500, 640}}, {'u', {500, 640}}},
     "",
     false},
    {"a tap on the target is a click, not a drop",
     {{'d', {500, 640}}, {'u', {500, 640}}},
     "Zone down, Zone up, Zone click",
     false},
};

TEST(GestureTest, ADragReleasedOverADropTargetDropsTheDraggedObject) {
  for (const DropCase& c : kDrops) {
    InputScene s;
    GameObject card = s.ui("Card", {200, 640}, {100, 100});
    s.probe(card, true);
    GameObject zone = s.ui("Zone", {500, 640}, {160, 160});
    PointerProbe* target = s.probe(zone);
    // Slot covers Zone and has no probe, so the release hits Slot and the drop has to climb to
    // Zone.
    s.uiIn("Slot", zone, {0, 0, 0}, {160, 160});
    play(s, c.steps);
    EXPECT_EQ(s.journal(), c.expected) << c.name;
    EXPECT_EQ(s.input_.lastDropTarget(), c.dropped ? zone : GameObject{}) << c.name;
    // Holds for every case: a drag ends with the follower back at 200 - 360 = -160, and without a
    // drag it never moved.
    EXPECT_EQ(card.localPosition(), (Vec3{-160, 0, 0})) << c.name << ": the card went home";
    if (!c.dropped) continue;
    EXPECT_EQ(target->dropped, card) << c.name;
    // The target sees the card where it was let go, not already back home.
    EXPECT_EQ(target->droppedAt, (Vec3{140, 0, 0})) << c.name;
  }
}

}  // namespace
}  // namespace engine::testing
