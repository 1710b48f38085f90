/*
 * Draws small scenes and reads pixels back to pin placement, sorting, blending, transforms, UI,
 * text, captures and failures. A test usually fills a DrawList, and paint submits it with camera_
 * and captures a 720 x 1280 picture whose pixels are then compared with expected colours or with
 * another picture. The images come from the folder that the fixture fills, and the grey background
 * makes both missing and misplaced drawing visible.
 */
#include "engine/render/renderer.h"

#include <SDL_image.h>

#include "tests/engine/render/render_fixture.h"
#include "tests/support/png_pixels.h"

namespace engine::test {
namespace {

// ARGB words with full alpha, the layout writeImage fills its surface with.
constexpr Uint32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class RendererTest : public RenderFixture {
 protected:
  void SetUp() override {
    // The base class creates the asset folder and registers it, so it has to run before the images
    // are written.
    RenderFixture::SetUp();
    writeImage("Image/red.png", 100, 100, kRed, kRed);
    writeImage("Image/green.png", 100, 100, kGreen, kGreen);
    // Left half red, right half blue: shows which way a sprite is mirrored.
    writeImage("Image/halves.png", 100, 100, kRed, kBlue, 0.5f);
    writeImage("Image/bar.png", 200, 20, kRed, kRed);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws with a
    // renderer that did not open.
    ASSERT_TRUE(renderer_.open({}));
    camera_.background = {0.5f, 0.5f, 0.5f, 1};
  }

  // Looks an image up by its path without extension and leaves the draw at its defaults, which put
  // it unturned at the world origin. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  SpriteDraw sprite(const std::string& path) {
    SpriteDraw s;
    s.sprite = renderer_.sprites().sprite(path);
    EXPECT_TRUE(s.sprite.valid()) << path;
    return s;
  }
  // The list is taken by value and moved on, so a caller that wants another picture builds a new
  // one. Submitting comes first because capture returns the picture of what was submitted.
  RgbImage paint(DrawList list) {
    renderer_.submit(camera_, std::move(list));
    RgbImage image = renderer_.capture();
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 1280);
    return image;
  }
  // The background channel 0.5 * 255 = 127.5 reads as about 128; with the default tolerance 125 to
  // 131 pass.
  bool isBackground(RgbImage::Pixel p) { return near(p, 128, 128, 128); }

  Renderer renderer_;
  CameraView camera_;
};

TEST_F(RendererTest, RedSpriteAtWorldOriginCoversTheScreenCentreOnly) {
  DrawList list;
  list.add(sprite("Image/red"));
  RgbImage image = paint(std::move(list));
  // 100 px at 100 px per unit is one unit; half height 5 shows 128 screen pixels per unit.
  EXPECT_TRUE(near(image.at(360, 640), 255, 0, 0)) << describe(image.at(360, 640));
  // The sprite is 128 px wide around (360, 640), so it spans x 296 to 424 and y 576 to 704. These
  // two points lie just inside opposite corners, and the first four below lie 3 px beyond its four
  // edges.
  EXPECT_TRUE(near(image.at(298, 578), 255, 0, 0)) << describe(image.at(298, 578));
  EXPECT_TRUE(near(image.at(421, 701), 255, 0, 0)) << describe(image.at(421, 701));
  for (auto [x, y] : {std::pair{293, 640}, {427, 640}, {360, 573}, {360, 707}, {5, 5}, {715, 1275}})
    EXPECT_TRUE(isBackground(image.at(x, y))) << x << "," << y << " " << describe(image.at(x, y));
}

TEST_F(RendererTest, CameraPositionAndSizeMoveTheWorld) {
  camera_.x = 2;
  camera_.y = -1;
  camera_.size = 10;  // 64 px per unit
  DrawList list;
  SpriteDraw s = sprite("Image/red");
  s.position = {2, 1};
  list.add(s);
  RgbImage image = paint(std::move(list));
  // (2,1) is 2 units above the camera centre: 128 px up from the screen centre.
  EXPECT_TRUE(near(image.at(360, 512), 255, 0, 0)) << describe(image.at(360, 512));
  EXPECT_TRUE(isBackground(image.at(360, 640)));
  // At 64 px per unit the sprite reaches 32 px from its centre, so 36 px below it is background
  // again.
  EXPECT_TRUE(isBackground(image.at(360, 512 + 36)));
}

TEST_F(RendererTest, SortingLayerThenOrderThenSubmission) {
  struct Case {
    const char* name;
    int redLayer, redOrder, greenLayer, greenOrder;
    bool redOnTop;
  };
  // Red is always submitted first.
  for (const Case& c :
       {Case{"higher order on top", 0, 5, 0, 1, true}, Case{"lower order below", 0, 1, 0, 5, false},
        Case{"layer beats order", 1, -10, 0, 10, true},
        Case{"lower layer below", 0, 10, 1, -10, false},
        Case{"ties keep submission", 0, 3, 0, 3, false}}) {
    DrawList list;
    // Both sprites cover the same square at the origin, so the centre pixel shows which one was
    // drawn last. On a tie that is green, the later one submitted.
    SpriteDraw red = sprite("Image/red"), green = sprite("Image/green");
    red.sortingLayer = c.redLayer;
    red.order = c.redOrder;
    green.sortingLayer = c.greenLayer;
    green.order = c.greenOrder;
    list.add(red);
    list.add(green);
    RgbImage image = paint(std::move(list));
    auto p = image.at(360, 640);
    if (c.redOnTop)
      EXPECT_TRUE(near(p, 255, 0, 0)) << c.name << " " << describe(p);
    else
      EXPECT_TRUE(near(p, 0, 255, 0)) << c.name << " " << describe(p);
  }
}

TEST_F(RendererTest, AlphaZeroIsInvisibleAboveOneIsOpaqueBetweenBlends) {
  struct Case {
    float alpha;
    int r, g, b;
  };
  // Half alpha mixes red with the grey: 0.5 * 255 + 0.5 * 128 is about 191 for red, and 0.5 * 128
  // = 64 for the others. An alpha of 2.5 must give the same as 1.
  for (const Case& c : {Case{0, 128, 128, 128}, Case{1, 255, 0, 0}, Case{2.5f, 255, 0, 0},
                        Case{0.5f, 191, 64, 64}}) {
    DrawList list;
    SpriteDraw s = sprite("Image/red");
    s.color.a = c.alpha;
    list.add(s);
    RgbImage image = paint(std::move(list));
    EXPECT_TRUE(near(image.at(360, 640), c.r, c.g, c.b, 4))
        << "alpha " << c.alpha << " " << describe(image.at(360, 640));
  }
}

TEST_F(RendererTest, ColourMultipliesTheTexture) {
  DrawList list;
  SpriteDraw s = sprite("Image/red");
  // Red becomes 255 * 0.5, about 128. Green and blue stay 0 although their factors are 1, which a
  // colour that was added or replaced the texture would not give.
  s.color = {0.5f, 1, 1, 1};
  list.add(s);
  EXPECT_TRUE(near(paint(std::move(list)).at(360, 640), 128, 0, 0));
}

// Each case samples a point left/right or above/below of the centre by 40 px (inside the
// sprite only when the transform put it there).
TEST_F(RendererTest, PivotFlipScaleAndRotation) {
  // The pivot is a fraction of the image counted from its bottom left, and it is the point that
  // stays at the sprite's position while the image is scaled, mirrored or turned. Rotation is in
  // degrees, counter-clockwise as seen.
  struct Case {
    const char* name;
    const char* image;
    Vec2 pivot;
    Vec2 scale;
    float rotation;
    bool flipX;
    Vec2 probe;  // offset from the screen centre, screen pixels
    int r, g, b;
  };
  const int bg = 128;
  // Sizes at 128 px per unit: scale 2 makes a 100 px image 256 px wide, so it reaches 128 px from
  // the centre and a probe at 120 hits. The 200 x 20 bar is 256 x 25.6 px: lying flat it reaches
  // 12.8 px up, standing it reaches 128, and standing on its left pivot it reaches 256, so the
  // probe at 200 up hits.
  for (const Case& c : {
           Case{"unflipped left half is red",
                "Image/halves",
                {0.5f, 0.5f},
                {1, 1},
                0,
                false,
                {-30, 0},
                255,
                0,
                0},
           Case{"flipX puts blue left",
                "Image/halves",
                {0.5f, 0.5f},
                {1, 1},
                0,
                true,
                {-30, 0},
                0,
                0,
                255},
           Case{"negative scale mirrors too",
                "Image/halves",
                {0.5f, 0.5f},
                {-1, 1},
                0,
                false,
                {-30, 0},
                0,
                0,
                255},
           Case{"flip and negative scale cancel",
                "Image/halves",
                {0.5f, 0.5f},
                {-1, 1},
                0,
                true,
                {-30, 0},
                255,
                0,
                0},
           Case{"left pivot extends right",
                "Image/red",
                {0, 0.5f},
                {1, 1},
                0,
                false,
                {100, 0},
                255,
                0,
                0},
           Case{"left pivot leaves left empty",
                "Image/red",
                {0, 0.5f},
                {1, 1},
                0,
                false,
                {-20, 0},
                bg,
                bg,
                bg},
           Case{"mirrored about the pivot",
                "Image/red",
                {0, 0.5f},
                {-1, 1},
                0,
                false,
                {-100, 0},
                255,
                0,
                0},
           Case{"bottom pivot extends up",
                "Image/red",
                {0.5f, 0},
                {1, 1},
                0,
                false,
                {0, -100},
                255,
                0,
                0},
           Case{"scale 2 doubles",
                "Image/red",
                {0.5f, 0.5f},
                {2, 2},
                0,
                false,
                {120, 120},
                255,
                0,
                0},
           Case{
               "bar lies flat", "Image/bar", {0.5f, 0.5f}, {1, 1}, 0, false, {0, -100}, bg, bg, bg},
           Case{"bar turned 90 stands",
                "Image/bar",
                {0.5f, 0.5f},
                {1, 1},
                90,
                false,
                {0, -100},
                255,
                0,
                0},
           Case{"left-pivot bar turned 90 points up",
                "Image/bar",
                {0, 0.5f},
                {1, 1},
                90,
                false,
                {0, -200},
                255,
                0,
                0},
           Case{"left-pivot bar turned 90 not down",
                "Image/bar",
                {0, 0.5f},
                {1, 1},
                90,
                false,
                {0, 100},
                bg,
                bg,
                bg},
       }) {
    DrawList list;
    SpriteDraw s = sprite(c.image);
    s.sprite.pivot = c.pivot;
    s.scale = c.scale;
    s.rotation = c.rotation;
    s.flipX = c.flipX;
    list.add(s);
    RgbImage image = paint(std::move(list));
    // Screen y grows downwards, so a negative probe.y looks above the centre.
    auto p = image.at(360 + int(c.probe.x), 640 + int(c.probe.y));
    EXPECT_TRUE(near(p, c.r, c.g, c.b, 4)) << c.name << " " << describe(p);
  }
}

TEST_F(RendererTest, UiDrawsOverEverySpriteInSubmissionOrder) {
  DrawList list;
  // Without a sprite the rectangle is filled with the plain colour.
  ImageDraw blue;
  blue.rect = {300, 600, 120, 80};
  blue.color = {0, 0, 1, 1};
  list.add(blue);
  ImageDraw greenImage;
  greenImage.rect = {340, 600, 120, 80};
  greenImage.sprite = renderer_.sprites().sprite("Image/green");
  list.add(greenImage);
  SpriteDraw red = sprite("Image/red");
  // A high order sorts a sprite among sprites and must not lift it over the UI.
  red.order = 1000;
  list.add(red);  // submitted last, still under the UI
  RgbImage image = paint(std::move(list));
  // Blue spans x 300 to 420 and green 340 to 460, both from y 600 to 680. So x 320 is blue alone,
  // 400 is the overlap where the later green wins, and (360, 700) is below the UI but still on the
  // red sprite, which ends at 704.
  EXPECT_TRUE(near(image.at(320, 620), 0, 0, 255)) << describe(image.at(320, 620));
  EXPECT_TRUE(near(image.at(400, 620), 0, 255, 0)) << describe(image.at(400, 620));
  EXPECT_TRUE(near(image.at(360, 700), 255, 0, 0)) << describe(image.at(360, 700));
  EXPECT_TRUE(isBackground(image.at(470, 620)));
}

// Sprites of the layers over the UI (sparkles celebrating a panel) draw after it; the layer
// just under them still draws beneath it, whatever its order.
TEST_F(RendererTest, OnlyLayersFromTheOverUiRankDrawOverTheUi) {
  DrawList list;
  SpriteDraw over = sprite("Image/red");
  over.sortingLayer = SpriteDraw::kOverUiLayer;
  over.position = {-1, 0};
  list.add(over);
  SpriteDraw under = sprite("Image/red");
  // One layer lower with a large order: if the order had a say here, this sprite would show
  // through the blue band.
  under.sortingLayer = SpriteDraw::kOverUiLayer - 1;
  under.order = 1000;
  under.position = {1, 0};
  list.add(under);
  ImageDraw blue;
  blue.rect = {0, 560, 720, 160};
  blue.color = {0, 0, 1, 1};
  list.add(blue);
  RgbImage image = paint(std::move(list));
  // One unit is 128 px, so the sprites are centred at x 360 - 128 = 232 and 360 + 128 = 488, both
  // under the blue band from y 560 to 720.
  EXPECT_TRUE(near(image.at(232, 640), 255, 0, 0)) << describe(image.at(232, 640));
  EXPECT_TRUE(near(image.at(488, 640), 0, 0, 255)) << describe(image.at(488, 640));
}

TEST_F(RendererTest, RotatedUiImageTurnsAboutItsPivot) {
  DrawList list;
  ImageDraw bar;
  bar.rect = {360, 630, 200, 20};
  bar.pivot = {0, 0.5f};  // the left end, at the screen centre
  bar.rotation = 90;      // counter-clockwise as seen: the bar points up
  bar.color = {1, 0, 0, 1};
  list.add(bar);
  RgbImage image = paint(std::move(list));
  // Turned about its left end at (360, 640), the 200 px bar runs up to y 440, so 500 is on it. The
  // point (460, 640) is where the unturned bar would lie.
  EXPECT_TRUE(near(image.at(360, 500), 255, 0, 0)) << describe(image.at(360, 500));
  EXPECT_TRUE(isBackground(image.at(460, 640)));
}

// Counts pixels, not channels: one that differs in two channels adds one. Both pictures must have
// the same size, since b is read at the positions of a. Writing the bound as i + 2 < size keeps an
// empty picture from wrapping the unsigned arithmetic.
int differingPixels(const RgbImage& a, const RgbImage& b) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < a.pixels.size(); i += 3)
    n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
         a.pixels[i + 2] != b.pixels[i + 2];
  return n;
}

TEST_F(RendererTest, JapaneseTextRendersDistinctGlyphs) {
  // An empty list leaves the bare background, the picture that the text is counted against.
  RgbImage empty = paint({});
  auto label = [&](const std::string& text) {
    DrawList list;
    TextDraw t;
    t.rect = {40, 600, 640, 100};
    t.text = text;
    t.font = "DelaGothicOne";  // not installed here: falls back to a Japanese family
    t.size = 48;
    t.color = {1, 1, 1, 1};
    list.add(t);
    return paint(std::move(list));
  };
  RgbImage a = label("あいうえお虫");
  RgbImage b = label("かきくけこ森");
  EXPECT_GT(differingPixels(empty, a), 500);
  // Missing glyphs would draw the same boxes for both texts.
  EXPECT_GT(differingPixels(a, b), 500);
}

// Glyphs that sit at the very bottom of the font's box (the underscore of the Japanese fallback
// font) must not be rounded off it at small sizes.
TEST_F(RendererTest, UnderscoresShowAtEverySmallSize) {
  RgbImage empty = paint({});
  for (float size : {12.f, 14.f, 16.f, 18.f, 19.f, 20.f, 22.f}) {
    DrawList list;
    TextDraw t;
    t.rect = {40, 600, 640, 100};
    t.text = "____";
    t.font = "DelaGothicOne";
    t.size = size;
    t.color = {1, 1, 1, 1};
    list.add(t);
    // The bare background is the reference, so what is counted is the ink of the underscores; a
    // row cut off the bottom would leave almost none.
    EXPECT_GT(differingPixels(empty, paint(std::move(list))), 10) << "size " << size;
  }
}

TEST_F(RendererTest, TextAlignsAndWrapsInsideItsRectangle) {
  // Paints a text and returns the box around its ink. The parameter is a copy, so the colour and
  // size set here do not reach the caller's t. The result holds inclusive maxima in w and h, not a
  // width and height, and stays at {720, 1280, -1, -1} when no ink is found.
  auto inkBounds = [&](TextDraw t) {
    t.color = {1, 1, 1, 1};
    t.size = 40;
    DrawList list;
    list.add(t);
    RgbImage image = paint(std::move(list));
    SDL_Rect ink{720, 1280, -1, -1};  // min x, min y, max x, max y
    // Red above 200 counts as ink: the background is 128 and the soft edges of white glyphs lie
    // between, so the faintest of them are left out.
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x)
        if (image.at(x, y).r > 200) {
          ink.x = std::min(ink.x, x);
          ink.y = std::min(ink.y, y);
          ink.w = std::max(ink.w, x);
          ink.h = std::max(ink.h, y);
        }
    return ink;
  };
  TextDraw t;
  t.rect = {100, 400, 500, 300};
  t.text = "Beetle";
  SDL_Rect left = inkBounds(t);
  // The rectangle spans x 100 to 600 and y 400 to 700. The ink may start a few pixels inside, as
  // glyphs carry some space around them.
  EXPECT_GE(left.x, 100);
  EXPECT_LT(left.x, 110);
  EXPECT_LT(left.y, 420);
  t.hAlign = HAlign::Right;
  t.vAlign = VAlign::Bottom;
  SDL_Rect right = inkBounds(t);
  EXPECT_LE(right.w, 600);
  EXPECT_GT(right.w, 590);
  EXPECT_GT(right.h, 680);
  t.hAlign = HAlign::Center;
  t.vAlign = VAlign::Middle;
  SDL_Rect centre = inkBounds(t);
  // The middle of the rectangle is (350, 550). Height gets the wider tolerance because the ink of
  // a word without descenders need not sit in the middle of its line.
  EXPECT_NEAR((centre.x + centre.w) / 2.0, 350, 4);
  EXPECT_NEAR((centre.y + centre.h) / 2.0, 550, 12);

  t.hAlign = HAlign::Left;
  t.vAlign = VAlign::Top;
  t.text = "stag beetle rhinoceros beetle jewel beetle";
  // The rectangle now ends at x 100 + 200 = 300, too narrow for the sentence on one line, so it
  // has to wrap.
  t.rect.w = 200;
  SDL_Rect wrapped = inkBounds(t);
  EXPECT_LE(wrapped.w, 300);
  EXPECT_GT(wrapped.h - wrapped.y, 100) << "three or more lines";
  Vec2 measured = renderer_.measureText(t);
  EXPECT_LE(measured.x, 200);
  EXPECT_GE(measured.y, 3 * 40);
}

// A panel hidden by scaling it to 0 hands its labels over with a rectangle of no width or no
// height; wrapping into it must not spill the text out one letter a line.
TEST_F(RendererTest, TextInARectangleOfNoSizeDrawsNothing) {
  RgbImage empty = paint({});
  for (Rect rect : {Rect{600, 100, 0, 0}, Rect{600, 100, 0, 400}, Rect{600, 100, 200, 0}}) {
    DrawList list;
    TextDraw t;
    t.rect = rect;
    t.text = "Share";
    t.size = 40;
    t.color = {1, 1, 1, 1};
    list.add(t);
    // No tolerance here: a single stray pixel of a letter fails the case.
    EXPECT_EQ(differingPixels(empty, paint(std::move(list))), 0) << rect.w << " x " << rect.h;
  }
}

TEST_F(RendererTest, CaptureWritesAnRgbPngOfTheReferenceSizeHoldingWhatWasDrawn) {
  DrawList list;
  list.add(sprite("Image/halves"));
  // Submitted once and captured twice, so the returned picture and the file must show the same
  // frame.
  renderer_.submit(camera_, std::move(list));
  RgbImage painted = renderer_.capture();
  // The folder "shots" does not exist yet, so the capture has to create it.
  auto file = root_ / "shots" / "frame.png";
  ASSERT_TRUE(renderer_.capture(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  // Three bytes per pixel means RGB without an alpha channel.
  EXPECT_EQ(png->format->BytesPerPixel, 3);
  SDL_FreeSurface(png);
  // A finished capture must not leave a partial file beside the picture.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));

  auto read = test_support::readPng(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, 720);
  ASSERT_EQ(read->height, 1280);
  EXPECT_EQ(differingPixels(*read, painted), 0) << "the file is not the picture painted";
  // Left of the centre red, right of it blue, the corners background: not mirrored or shifted.
  EXPECT_TRUE(test_support::pixelIs(*read, 320, 640, test_support::rgb(0xFF0000)));
  // Probes 40 px to either side of the centre are well inside the halves, which are 64 px wide
  // each on screen.
  EXPECT_TRUE(test_support::pixelIs(*read, 400, 640, test_support::rgb(0x0000FF)));
  for (auto [x, y] : {std::pair{5, 5}, {715, 1275}})
    EXPECT_TRUE(test_support::pixelIs(*read, x, y, test_support::rgb(0x808080)));
}

TEST_F(RendererTest, CaptureIntoAnUnwritablePlaceFailsAndSaysWhy) {
  // A regular file cannot hold a folder, so the capture below fails even for a user whom file
  // permissions would not stop.
  writeText("blocker", "a file where a folder would be");
  renderer_.submit(camera_, {});
  EXPECT_FALSE(renderer_.capture(root_ / "blocker" / "frame.png"));
  // One line naming the path: the failure is neither silent nor reported twice.
  EXPECT_EQ(logLinesContaining("blocker"), 1);
}

TEST_F(RendererTest, MissingSpriteDrawsNothingAndIsLoggedOnce) {
  DrawList list;
  SpriteDraw s;
  s.sprite = renderer_.sprites().sprite("Image/nothing_001");
  // The second lookup differs in letter case alone, so it must count as the same missing resource
  // and add no log line.
  renderer_.sprites().sprite("image/NOTHING_001");
  EXPECT_FALSE(s.sprite.valid());
  // The invalid sprite is submitted all the same, because painting has to pass over it without
  // drawing.
  list.add(s);
  RgbImage image = paint(std::move(list));
  EXPECT_TRUE(isBackground(image.at(360, 640)));
  EXPECT_EQ(logLinesContaining("missing resource: Image/nothing_001"), 1);
}

// A window on SDL's offscreen video driver: same pictures, letterboxed presentation.
TEST_F(RendererTest, WindowCapturesMatchHeadlessOnes) {
  DrawList list;
  list.add(sprite("Image/red"));
  // The list is passed as a copy here, not moved.
  renderer_.submit(camera_, list);
  RgbImage headless = renderer_.capture();

  // SDL reads the driver hint when its video part starts, so it is set before the window is
  // opened.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  Renderer windowed;
  RendererConfig config;
  config.mode = DisplayMode::Windowed;
  config.windowWidth = 1440;
  config.windowHeight = 1280;
  // Where no window can be made the comparison has no subject, so the test is skipped and not
  // failed.
  if (!windowed.open(config)) GTEST_SKIP() << "no window here: " << SDL_GetError();
  DrawList own;  // image ids belong to the library that made them
  SpriteDraw red;
  red.sprite = windowed.sprites().sprite("Image/red");
  own.add(red);
  windowed.submit(camera_, own);
  windowed.present();
  RgbImage image = windowed.capture();
  // The window is 1440 wide, yet the capture keeps the reference size, without the bars.
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 1280);
  EXPECT_TRUE(near(image.at(360, 640), 255, 0, 0)) << describe(image.at(360, 640));
  // The limit is 720 * 4 = 2880 pixels. The sprite's outline is about 4 * 128 = 512 pixels, so its
  // edges fit in, while a lost or moved-away sprite of 128 * 128 = 16384 would not.
  EXPECT_LT(differingPixels(headless, image), 720 * 4) << "only edge pixels may differ";
  EXPECT_EQ(windowed.letterbox().viewport().x, 360);
  // The picture starts at x 360 in the window at scale 1, so window x 720 is screen x 360, while x
  // 100 below lies on the left bar and gives no point.
  auto hit = windowed.windowToScreen({720, 640});
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->x, 360);
  EXPECT_FALSE(windowed.windowToScreen({100, 640}).has_value());
}

}  // namespace
}  // namespace engine::test
