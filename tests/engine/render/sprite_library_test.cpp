/*
 * Writes small PNG images, some with a JSON file of the same name beside them, and checks how the
 * library turns such a pair into sprites. A lookup goes from path to image to sheet to one sprite,
 * and a failed one answers an invalid sprite plus a log line instead of stopping the test. The
 * fixture's log and its set of missing resources build up during a test, so the order of lookups
 * and counts matters.
 */
#include "engine/render/sprite_library.h"

#include <set>
#include <string>

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class SpriteLibraryTest : public RenderFixture {
 protected:
  SpriteLibrary library_;
};

TEST_F(SpriteLibraryTest, AnImageAloneIsOneSpriteNamedAfterItsFile) {
  writeImage("Image/Kabuto_001.png", 120, 80, 0xFFFF0000, 0xFFFF0000);
  Sprite s = library_.sprite("image/kabuto_001");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.name, "Kabuto_001");
  EXPECT_EQ(s.rect, (PixelRect{0, 0, 120, 80}));
  // Without a sheet file 100 pixels make one unit: 120 / 100 = 1.2 wide and 80 / 100 = 0.8 high.
  EXPECT_FLOAT_EQ(s.worldSize().x, 1.2f);
  EXPECT_FLOAT_EQ(s.worldSize().y, 0.8f);
  EXPECT_EQ(s.pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(library_.image(s.image)->width, 120);
  // The path is spelt in a third mix of cases; getting the same image handle shows that lookups
  // ignore case.
  EXPECT_EQ(library_.sprite("Image/KABUTO_001").image, s.image) << "one image, loaded once";
}

TEST_F(SpriteLibraryTest, ASheetListsItsNamedSprites) {
  writeImage("Sprites/bicons.png", 64, 32, 0xFFFF0000, 0xFF0000FF, 0.5f);
  writeText("Sprites/bicons.json", R"({"pixelsPerUnit": 32, "sprites": [
      {"name": "bicon_1", "x": 0, "y": 0, "w": 32, "h": 32},
      {"name": "bicon_2", "x": 32, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0]}]})");
  const auto& sheet = library_.sheet("Sprites/bicons");
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[1].name, "bicon_2");
  EXPECT_EQ(sheet[1].rect, (PixelRect{32, 0, 32, 32}));
  EXPECT_EQ(sheet[1].pivot, (Vec2{0.5f, 0}));
  // The sheet sets 32 pixels per unit, so a sprite 32 pixels wide measures exactly 1 unit.
  EXPECT_FLOAT_EQ(sheet[1].worldSize().x, 1);
  EXPECT_EQ(library_.sprite("Sprites/bicons", "bicon_2").rect.x, 32);
  EXPECT_EQ(library_.sprite("Sprites/bicons/bicon_2").rect.x, 32) << "sheet/name path";
  EXPECT_EQ(library_.sprite("Sprites/bicons").name, "bicon_1");
  EXPECT_TRUE(resources_.missing().empty()) << "sprites that are there are no misses";
  EXPECT_FALSE(library_.sprite("Sprites/bicons", "bicon_9").valid());
  // Asked a second time on purpose: the count of 1 below holds only if a repeated miss is not
  // logged again.
  EXPECT_FALSE(library_.sprite("Sprites/bicons", "bicon_9").valid());
  EXPECT_EQ(resources_.missing(), std::set<std::string>{"Sprites/bicons/bicon_9"});
  EXPECT_EQ(logLinesContaining("missing resource: Sprites/bicons/bicon_9"), 1);
}

TEST_F(SpriteLibraryTest, BadSheetEntriesAreLoggedAndSkipped) {
  writeImage("Sprites/sheet.png", 64, 32, 0xFFFF0000, 0xFF0000FF);
  writeText("Sprites/sheet.json", R"({"sprites": [
      {"name": "inside", "x": 0, "y": 0, "w": 32, "h": 32},
      {"name": "outside", "x": 40, "y": 0, "w": 32, "h": 32},
      {"x": 0, "y": 0, "w": 8, "h": 8},
      {"name": "empty", "x": 0, "y": 0, "w": 0, "h": 8}]})");
  // Of four entries one survives. "outside" ends at 40 + 32 = 72, past the width of 64, and
  // "empty" has width 0; both give the same message, hence the count of 2. The nameless entry
  // gives the third line.
  const auto& sheet = library_.sheet("Sprites/sheet");
  ASSERT_EQ(sheet.size(), 1u);
  EXPECT_EQ(sheet[0].name, "inside");
  EXPECT_EQ(logLinesContaining("outside the 64x32 image"), 2);
  EXPECT_EQ(logLinesContaining("needs a \"name\""), 1);
}

TEST_F(SpriteLibraryTest, UnreadableSheetFileLeavesTheWholeImage) {
  writeImage("Sprites/broken.png", 16, 16, 0xFFFF0000, 0xFFFF0000);
  // The JSON stops in the middle of an entry, so parsing fails and no sprite can be taken from it.
  writeText("Sprites/broken.json", "{\"sprites\": [ {\"name\": ");
  Sprite s = library_.sprite("Sprites/broken");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.rect, (PixelRect{0, 0, 16, 16}));
  EXPECT_EQ(logLinesContaining("using the whole image"), 1);
}

TEST_F(SpriteLibraryTest, MissingOrNonPngAnswersNoneAndIsReportedOnce) {
  EXPECT_FALSE(library_.sprite("Image/none_001").valid());
  // Differs from the line above only in case, so it must count as the same miss; three lookups
  // leave one log line.
  EXPECT_FALSE(library_.sprite("Image/None_001").valid());
  EXPECT_TRUE(library_.sheet("Image/none_001").empty());
  EXPECT_EQ(logLinesContaining("missing resource"), 1);
  writeText("Image/fake.png", "not a picture");
  EXPECT_FALSE(library_.sprite("Image/fake").valid());
  EXPECT_EQ(logLinesContaining("not a readable PNG"), 1);
}

}  // namespace
}  // namespace engine::test
