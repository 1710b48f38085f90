// The share sheet's overlay: the shared picture, message and link above everything, taking the
// pointer until its close button cancels the sheet.
#include "engine/runtime/share_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/rgb_image.h"
#include "engine/render/sprite_library.h"
#include "tests/engine/input/input_fixture.h"
#include "tests/engine/platform/test_support.h"

namespace engine::testing {
namespace {

struct ShareScene : InputScene {
  // Members are built in the order they are declared: the sheet needs the path of data, and the
  // overlay takes the sheet and the sprites. They are destroyed in reverse, the overlay first.
  TempDir data;
  ShareSheet sheet{data.path()};
  SpriteLibrary sprites;
  ShareOverlay overlay{world_, sheet, sprites};

  // Play is centred and covers the whole 720 x 1280 screen, so a tap the overlay lets through,
  // wherever it lands, is written to the journal.
  ShareScene() { probe(ui("Play", {360, 640}, {720, 1280})); }

  // A picture of one colour, as a capture writes it.
  std::filesystem::path picture(int width, int height, RgbImage::Pixel colour) {
    RgbImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
      image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b});
    // The name is fixed, so a second call in the same scene overwrites the first picture.
    std::filesystem::path file = data.path() / "screenShot.png";
    EXPECT_TRUE(savePng(image, file));
    return file;
  }
  // The journal is emptied first, so the result holds this tap's events alone; an empty string
  // means that no probed object received it.
  std::string tapped(Vec2 at) {
    journal_.clear();
    tap(at);
    return journal();
  }
  GameObject part(const std::string& name) {
    return world_.findPath("ShareOverlay/ShareBackdrop/SharePanel/" + name);
  }
  // A part that has no Text gives "(none)", which fails the comparison with a readable value
  // instead of following a null pointer.
  std::string text(const std::string& name) {
    auto* t = part(name).getComponent<Text>();
    return t ? t->text : "(none)";
  }
};

TEST(ShareOverlayTest, ShowsTheShareAndTakesEveryTapUntilClosed) {
  ShareScene s;
  EXPECT_FALSE(s.world_.findPath("ShareOverlay")) << "nothing is built before the first share";
  // The returned number is the share's own, counted from 1, and matches the folder 0001 checked
  // below.
  ASSERT_EQ(s.sheet.share("Rovaro RER!! #kelvora #marrowfen ", "https://store.example/?id=x",
                          s.picture(720, 1280, {200, 40, 10})),
            1);
  EXPECT_EQ(s.text("ShareTitle"), "Share");
  EXPECT_EQ(s.text("ShareMessage"), "Rovaro RER!! #kelvora #marrowfen ");
  EXPECT_EQ(s.text("ShareLink"), "https://store.example/?id=x");
  // A headless run has no clipboard to write to, and says so instead of claiming a copy.
  EXPECT_FALSE(s.overlay.copiedToClipboard());
  EXPECT_EQ(s.text("ShareClipboard"), "The message and the link are shown above.");
  EXPECT_EQ(s.text("ShareFile"), "Saved in " + (s.data.path() / "shares/0001").string());
  // The centre lies on the panel, and the other two points are 5 pixels in from opposite corners,
  // so the backdrop has to block the whole screen and not just the panel's area.
  for (Vec2 at : {Vec2{360, 640}, Vec2{5, 5}, Vec2{715, 1275}})
    EXPECT_EQ(s.tapped(at), "") << "a tap at " << at.x << "," << at.y << " went through";

  s.tapped(s.input_.screenPointOf(s.world_.findPath(ShareOverlay::kClosePath)));
  EXPECT_FALSE(s.sheet.open());
  // Closing ends the share but keeps its item, with the outcome recorded.
  EXPECT_EQ(s.sheet.items().at(0).outcome, ShareItem::Outcome::Cancelled);
  EXPECT_FALSE(s.world_.findPath("ShareOverlay")) << "a closed sheet stays out of the way";
  // The same point gave an empty journal while the sheet was open.
  EXPECT_EQ(s.tapped({360, 640}), "Play down, Play up, Play click");
}

TEST(ShareOverlayTest, ThePictureIsTheSharedFileFittedIntoItsBox) {
  struct Case {
    int width, height;
    Vec2 shown;
  } cases[] = {
      {720, 1280, {324, 576}},  // a capture fills the box
      {400, 100, {324, 81}},    // a wide picture keeps its shape
      {90, 160, {324, 576}},    // a small one is scaled up
  };
  // The box is 324 x 576 and the scale is the smaller of 324 / width and 576 / height. For 400 x
  // 100 that is min(0.81, 5.76) = 0.81, giving 324 x 81; for 90 x 160 both are 3.6, which fills
  // the box.
  for (const Case& c : cases) {
    ShareScene s;
    s.sheet.share("m", "l", s.picture(c.width, c.height, {10, 120, 240}));
    GameObject picture = s.part("SharePicture");
    ASSERT_TRUE(picture.activeInHierarchy()) << c.width << "x" << c.height;
    EXPECT_EQ(picture.size(), c.shown) << c.width << "x" << c.height;
    const Sprite& sprite = picture.getComponent<Image>()->sprite;
    ASSERT_TRUE(sprite) << c.width << "x" << c.height;
    const ImageInfo* image = s.sprites.image(sprite.image);
    ASSERT_TRUE(image && image->dynamic);
    // The file has three bytes a pixel and the loaded image four, so 400 x 100 gives 160000 bytes.
    ASSERT_EQ(image->rgba.size(), static_cast<size_t>(c.width) * c.height * 4);
    // The last pixel shows that the data is filled to its end, with an opaque alpha added to the
    // file's colour.
    EXPECT_EQ(std::vector<uint8_t>(image->rgba.end() - 4, image->rgba.end()),
              (std::vector<uint8_t>{10, 120, 240, 255}));
  }
}

TEST(ShareOverlayTest, AShareWithoutAPictureShowsItsTextsOnly) {
  ShareScene s;
  // The first share puts a picture up and is not closed, so the second has to hide a picture that
  // is already showing.
  s.sheet.share("m", "l", s.picture(720, 1280, {1, 2, 3}));
  s.sheet.share("second", "l", {});
  EXPECT_EQ(s.text("ShareMessage"), "second");
  EXPECT_FALSE(s.part("SharePicture").activeSelf());
  EXPECT_EQ(s.text("ShareFile"), "Saved in " + (s.data.path() / "shares/0002").string());
}

}  // namespace
}  // namespace engine::testing
