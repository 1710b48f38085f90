// Dynamic images (a video's picture): pixels given while running draw like an
// image file's and are uploaded again whenever they change.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/rgb_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/png_pixels.h"

namespace engine::test {
namespace {

std::vector<std::uint8_t> filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
  return rgba;
}

class DynamicImageTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ASSERT_TRUE(renderer_.open({}));
    camera_.background = {0.5f, 0.5f, 0.5f, 1};
    id_ = renderer_.sprites().createDynamic("video:test");
  }
  // The frame with one UI image of `sprite` over the rectangle (100, 200) 320 x
  // 180.
  RgbImage paint(const Sprite& sprite) {
    DrawList list;
    list.add(ImageDraw{{100, 200, 320, 180}, sprite, Color{1, 1, 1, 1}});
    renderer_.submit(camera_, std::move(list));
    return renderer_.capture();
  }

  Renderer renderer_;
  CameraView camera_;
  int id_ = -1;
};

TEST_F(DynamicImageTest, EachNewPictureIsDrawnInPlaceOfTheLast) {
  SpriteLibrary& library = renderer_.sprites();
  Sprite red = library.updateDynamic(id_, 16, 9, filled(16, 9, 255, 0, 0));
  ASSERT_TRUE(red.valid());
  EXPECT_EQ(red.rect, (PixelRect{0, 0, 16, 9}));
  EXPECT_EQ(red.path, "video:test");
  RgbImage first = paint(red);
  EXPECT_TRUE(near(first.at(260, 290), 255, 0, 0)) << describe(first.at(260, 290));
  EXPECT_TRUE(near(first.at(90, 290), 128, 128, 128)) << describe(first.at(90, 290));

  // A picture of another size in the same image: the texture is made again at
  // the new size.
  Sprite blue = library.updateDynamic(id_, 8, 8, filled(8, 8, 0, 0, 255));
  ASSERT_TRUE(blue.valid());
  RgbImage second = paint(blue);
  EXPECT_TRUE(near(second.at(260, 290), 0, 0, 255)) << describe(second.at(260, 290));
  // The same size again: uploaded into the texture it has.
  Sprite green = library.updateDynamic(id_, 8, 8, filled(8, 8, 0, 255, 0));
  RgbImage third = paint(green);
  EXPECT_TRUE(near(third.at(260, 290), 0, 255, 0)) << describe(third.at(260, 290));
}

TEST_F(DynamicImageTest, PixelsThatDoNotFillThePictureOrAReleasedImageAreRefused) {
  SpriteLibrary& library = renderer_.sprites();
  EXPECT_FALSE(library.updateDynamic(id_, 16, 9, filled(16, 8, 255, 0, 0)).valid());
  EXPECT_FALSE(library.updateDynamic(id_, 0, 9, {}).valid());
  EXPECT_FALSE(library.updateDynamic(id_ + 1, 1, 1, filled(1, 1, 255, 0, 0)).valid());
  Sprite red = library.updateDynamic(id_, 4, 4, filled(4, 4, 255, 0, 0));
  ASSERT_TRUE(red.valid());
  paint(red);
  library.releaseDynamic(id_);
  EXPECT_TRUE(library.image(id_)->released);
  EXPECT_TRUE(library.image(id_)->rgba.empty());
  EXPECT_FALSE(library.updateDynamic(id_, 4, 4, filled(4, 4, 255, 0, 0)).valid());
  // A sprite still held on a released image draws nothing.
  RgbImage after = paint(red);
  EXPECT_TRUE(near(after.at(260, 290), 128, 128, 128)) << describe(after.at(260, 290));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A saved picture comes back as opaque RGBA, pixel for pixel, for a dynamic sprite; a picture
// whose pixels fall short of its size gives what it has and leaves the rest clear.
TEST(OpaqueRgbaTest, KeepsEveryPixelAndMakesItOpaque) {
  RgbImage image{2, 1, {10, 20, 30, 40, 50, 60}};
  EXPECT_EQ(opaqueRgba(image), (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
  RgbImage shortOne{2, 1, {1, 2, 3}};
  EXPECT_EQ(opaqueRgba(shortOne), (std::vector<std::uint8_t>{1, 2, 3, 255, 0, 0, 0, 0}));
  EXPECT_TRUE(opaqueRgba(RgbImage{}).empty());
}

}  // namespace
}  // namespace engine::test
