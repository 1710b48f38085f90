#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Window events through a renderer without a window: its mapping is the reference screen
// itself, and points outside it lie on no picture.
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { s_.probe(s_.ui("Panel", {200, 300}, {100, 100})); }
  void send(const SDL_Event& e) { input_.handleEvent(e); }

  InputScene s_;
  Renderer renderer_;
  InputSystem input_{s_.world_, &renderer_};
};

TEST_F(WindowEventsTest, LeftButtonPressAndReleaseIsATap) {
  ASSERT_TRUE(renderer_.headless());
  send(button(SDL_MOUSEBUTTONDOWN, 200, 300));
  send(button(SDL_MOUSEBUTTONUP, 205, 302));
  input_.process();
  EXPECT_EQ(s_.journal(), "Panel down, Panel up, Panel click");
}

TEST_F(WindowEventsTest, OtherButtonsAreNoPointer) {
  send(button(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_BUTTON_RIGHT));
  send(button(SDL_MOUSEBUTTONUP, 200, 300, SDL_BUTTON_RIGHT));
  input_.process();
  EXPECT_EQ(s_.journal(), "");
}

TEST_F(WindowEventsTest, MotionWhilePressedDrags) {
  send(button(SDL_MOUSEBUTTONDOWN, 200, 300));
  send(motion(230, 300));
  send(button(SDL_MOUSEBUTTONUP, 230, 300));
  input_.process();
  EXPECT_EQ(s_.journal(), "Panel down, Panel begin drag, Panel drag, Panel up, Panel end drag");
}

TEST_F(WindowEventsTest, AReleaseOffThePictureEndsTheGestureAtTheLastPointOnIt) {
  // Press and release arrive in one batch: the release point is the press point, not wherever
  // the pointer was at the last processed event.
  for (bool processBetween : {false, true}) {
    s_.journal_.clear();
    send(button(SDL_MOUSEBUTTONDOWN, 200, 300));
    if (processBetween) input_.process();
    send(button(SDL_MOUSEBUTTONUP, 800, 300));
    input_.process();
    const std::string name = processBetween ? "processed between" : "one batch";
    EXPECT_EQ(s_.journal(), "Panel down, Panel up, Panel click") << name;
    EXPECT_FALSE(input_.pointerPressed()) << name;
    EXPECT_EQ(input_.pointerPosition(), (Vec2{200, 300})) << name;
  }
}

TEST_F(WindowEventsTest, APressOffThePictureStartsNoGesture) {
  send(button(SDL_MOUSEBUTTONDOWN, -5, 300));
  send(button(SDL_MOUSEBUTTONUP, 200, 300));
  input_.process();
  EXPECT_EQ(s_.journal(), "");
  EXPECT_FALSE(input_.pointerPressed());
}

// What a letterboxed window hands the input system: a window point inside the picture lands
// on the reference point under it, a point on a bar lands nowhere.
TEST(LetterboxedTapTest, WindowPointsReachTheElementUnderThemAndBarsNothing) {
  struct Case {
    const char* name;
    int w, h;
    Vec2 onPanel;               // window point over the panel's centre (200, 300)
    std::optional<Vec2> onBar;  // a window point on a bar
  };
  const Case cases[] = {
      {"exact fit", 720, 1280, {200, 300}, std::nullopt},
      {"wide: bars left and right", 1440, 1280, {560, 300}, Vec2{100, 300}},
      {"tall: bars top and bottom", 720, 2000, {200, 660}, Vec2{200, 2000 - 100}},
      {"half size", 360, 640, {100, 150}, std::nullopt},
      {"landscape desktop",
       1920,
       1080,
       {656 + 200 * 1080.0f / 1280, 300 * 1080.0f / 1280},
       Vec2{300, 540}},
  };
  for (const Case& c : cases) {
    InputScene s;
    s.probe(s.ui("Panel", {200, 300}, {100, 100}));
    Letterbox box(c.w, c.h);
    auto reference = box.windowToReference(c.onPanel);
    ASSERT_TRUE(reference.has_value()) << c.name;
    // Within a reference pixel: the picture is placed on whole drawable pixels.
    EXPECT_NEAR(reference->x, 200, 0.5) << c.name;
    EXPECT_NEAR(reference->y, 300, 0.5) << c.name;
    s.tap(*reference);
    EXPECT_EQ(s.journal(), "Panel down, Panel up, Panel click") << c.name;
    if (c.onBar) {
      EXPECT_FALSE(box.windowToReference(*c.onBar).has_value()) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine::testing
