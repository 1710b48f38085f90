/*
 * Checks how the 720 x 1280 reference screen is fitted into a window, centred with bars, and how
 * points travel between the two. The viewport is measured in drawable pixels, while pointer
 * positions are in window points, so high DPI displays need both sizes. Points on the bars or
 * outside the window give an empty result.
 */
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Fit {
  const char* name;
  int windowW, windowH, drawableW, drawableH;
  Letterbox::Viewport expected;  // in drawable pixels
};

// In the landscape case the height limits the scale: 1080 / 1280 = 0.84375, so the width 720 *
// 0.84375 = 607.5 becomes 608 and the left bar is (1920 - 608) / 2 = 656.
const Fit kFits[] = {
    {"exact", 720, 1280, 720, 1280, {0, 0, 720, 1280}},
    {"wide: bars left and right", 1440, 1280, 1440, 1280, {360, 0, 720, 1280}},
    {"tall: bars top and bottom", 720, 2000, 720, 2000, {0, 360, 720, 1280}},
    {"half size", 360, 640, 360, 640, {0, 0, 360, 640}},
    {"high DPI: drawable twice the window", 360, 640, 720, 1280, {0, 0, 720, 1280}},
    {"landscape desktop", 1920, 1080, 1920, 1080, {656, 0, 608, 1080}},
};

TEST(LetterboxTest, FitsTheReferenceScreenCentred) {
  for (const Fit& f : kFits) {
    Letterbox box(f.windowW, f.windowH, f.drawableW, f.drawableH);
    const auto& v = box.viewport();
    EXPECT_EQ(v.x, f.expected.x) << f.name;
    EXPECT_EQ(v.y, f.expected.y) << f.name;
    EXPECT_EQ(v.w, f.expected.w) << f.name;
    EXPECT_EQ(v.h, f.expected.h) << f.name;
  }
}

TEST(LetterboxTest, ReferencePointsRoundTripThroughTheWindow) {
  // The points stay below 720 and 1280 because the right and bottom edges already count as
  // outside.
  const Vec2 points[] = {{0, 0}, {360, 640}, {719.5f, 1279.5f}, {12.25f, 1000}, {700, 3}};
  for (const Fit& f : kFits) {
    Letterbox box(f.windowW, f.windowH, f.drawableW, f.drawableH);
    for (Vec2 p : points) {
      Vec2 window = box.referenceToWindow(p);
      auto back = box.windowToReference(window);
      // An empty optional must not be dereferenced, so a miss ends the test here.
      ASSERT_TRUE(back.has_value()) << f.name << " at " << p.x << "," << p.y;
      EXPECT_NEAR(back->x, p.x, 1e-3) << f.name;
      EXPECT_NEAR(back->y, p.y, 1e-3) << f.name;
    }
  }
}

TEST(LetterboxTest, KnownWindowPointsMapToTheReferenceScreen) {
  struct Case {
    const char* name;
    int w, h;
    Vec2 window, reference;
  };
  for (const Case& c : {Case{"exact centre", 720, 1280, {360, 640}, {360, 640}},
                        Case{"wide: left edge of the picture", 1440, 1280, {360, 0}, {0, 0}},
                        Case{"tall: top edge of the picture", 720, 2000, {0, 360}, {0, 0}},
                        Case{"half size corner", 360, 640, {180, 320}, {360, 640}}}) {
    // With two arguments the drawable counts as large as the window. At 360 x 640 the scale is a
    // half, so (180, 320) maps to (360, 640).
    auto got = Letterbox(c.w, c.h).windowToReference(c.window);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_FLOAT_EQ(got->x, c.reference.x) << c.name;
    EXPECT_FLOAT_EQ(got->y, c.reference.y) << c.name;
  }
  // High DPI: pointer coordinates are window points, half the drawable pixels.
  auto dpi = Letterbox(360, 640, 720, 1280).windowToReference({180, 320});
  ASSERT_TRUE(dpi.has_value());
  EXPECT_FLOAT_EQ(dpi->x, 360);
}

TEST(LetterboxTest, BarsAndOutsidePointsHitNothing) {
  struct Case {
    const char* name;
    int w, h;
    Vec2 window;
  };
  // In the wide window the picture covers x from 360 up to but not including 1080, so 359.9 and
  // 1080 both miss. In the tall one it covers y from 360 to 1640, so 100 and 1700 fall on the
  // bars.
  for (const Case& c :
       {Case{"left bar", 1440, 1280, {100, 640}},
        Case{"just left of the picture", 1440, 1280, {359.9f, 640}},
        Case{"right bar starts at the picture's right edge", 1440, 1280, {1080, 640}},
        Case{"top bar", 720, 2000, {360, 100}}, Case{"bottom bar", 720, 2000, {360, 1700}},
        Case{"outside the window", 720, 1280, {-1, 10}},
        Case{"below the window", 360, 640, {10, 640}}})
    EXPECT_FALSE(Letterbox(c.w, c.h).windowToReference(c.window).has_value()) << c.name;
}

}  // namespace
}  // namespace engine
