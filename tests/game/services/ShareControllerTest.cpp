// Screenshot sharing: the capture file, the share sheet and the two callbacks of the scenes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/input_system.h"
#include "engine/platform/share_sheet.h"
#include "engine/runtime/share_overlay.h"
#include "game/services/ShareController.h"
#include "game/services/ShareControllerCodecs.h"
#include "tests/game/services/services_fixture.h"

namespace servicetest {
namespace {

namespace fs = std::filesystem;

// Takes the path a capture callback hands over, for binding tests.
class PathTaker : public engine::Behaviour {
 public:
  ENGINE_TYPE(PathTaker)
  void Took(const std::string& path) { paths.push_back(path); }
  // One entry for each call, in order, so a test sees both the path and how often the callback
  // ran.
  std::vector<std::string> paths;
};

// Ints instead of bytes leave room for -1, which pixelAt() returns for a picture it cannot load
// and which equals no real colour.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The PNG's header: bit depth and colour type (2 is RGB without alpha).
std::pair<int, int> pngDepthAndColourType(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A PNG starts with 8 bytes of signature, then 4 of length, 4 of chunk type and 4 each of width
  // and height. That is 24, so the depth is byte 24 and the colour type byte 25. Zeroing the
  // buffer makes a missing file read as 0, 0.
  unsigned char head[26] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  return {head[24], head[25]};
}

Rgb pixelAt(const fs::path& file, int x, int y) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {-1, -1, -1};
  // Converting to RGB24 fixes the layout at three bytes per pixel in the order red, green, blue,
  // whatever the file was loaded as. The result is a copy, so the loaded surface can be freed at
  // once.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  // Rows are stepped by the pitch and not by width x 3, because a surface may pad its rows. Pixel
  // (360, 640) lies 640 pitches and 1080 bytes in.
  const auto* p = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch + x * 3;
  Rgb out{p[0], p[1], p[2]};
  SDL_FreeSurface(rgb);
  return out;
}

// Loads a small scene with a camera, a backdrop filling the 720 x 1280 canvas, the controller and
// a PathTaker. A test repaints the backdrop to tell one capture from the next.
class ShareControllerTest : public ServiceHostTest {
 protected:
  void SetUp() override {
    ServiceHostTest::SetUp();
    writeScene("share", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 6.4}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Backdrop", "size": [720, 1280],
         "components": [{"type": "Image", "color": "#FF0000"}]}]},
      {"name": "Social", "components": [{"type": "ShareController"}]},
      {"name": "Taker", "components": [{"type": "PathTaker"}]}
    ]})");
    // Both types are registered before the scene is loaded, since its JSON names them as
    // components. Took is also registered by name for the binding test.
    start([](engine::Registry& r) {
      r.add<ShareController>();
      r.add<PathTaker>().method("Took", &PathTaker::Took);
    });
    load("share");
    social_ = find("Social").getComponent<ShareController>();
    ASSERT_NE(social_, nullptr);
  }
  void paint(const char* colour) {
    auto* image = find("Canvas/Backdrop").getComponent<engine::Image>();
    ASSERT_TRUE(engine::Codec<engine::Color>::decode(colour, image->color, error_)) << error_;
  }
  // The fixed place of the capture; each new one replaces the file before it.
  fs::path capture() const { return data() / "screenShot.png"; }
  engine::ShareSheet& sheet() { return *host_->context().share; }

  ShareController* social_ = nullptr;
  std::string error_;
};

TEST_F(ShareControllerTest, TwoCapturesInARowLeaveOneFileWithTheSecondPicture) {
  std::vector<std::string> previews;
  social_->_wcSCCallBack = [&](const std::string& path) { previews.push_back(path); };
  paint("#FF0000");
  social_->CaptureStart();
  paint("#0000FF");
  // No frame is run between the two captures, so each has to paint, write its file and call back
  // before CaptureStart() returns.
  social_->CaptureStart();

  EXPECT_EQ(previews, (std::vector<std::string>{capture().string(), capture().string()}));
  EXPECT_EQ(social_->filename, capture().string());
  std::vector<std::string> pictures;
  // Counting ".partial" files too shows that no half-written file is left beside the finished
  // picture.
  for (const auto& entry : fs::directory_iterator(data()))
    if (entry.path().extension() == ".png" || entry.path().extension() == ".partial")
      pictures.push_back(entry.path().filename().string());
  EXPECT_EQ(pictures, std::vector<std::string>{"screenShot.png"});
  // Blue is the second colour painted. The centre and the corner are both read, so a picture
  // filled only in part would be noticed.
  EXPECT_EQ(pixelAt(capture(), 360, 640), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixelAt(capture(), 0, 0), (Rgb{0, 0, 255}));
  EXPECT_EQ(pngDepthAndColourType(capture()), std::make_pair(8, 2)) << "8-bit RGB, no alpha";
}

TEST_F(ShareControllerTest, ACaptureThatIsNotWrittenCallsNothing) {
  int previews = 0;
  social_->_wcSCCallBack = [&](const std::string&) { ++previews; };
  social_->CaptureStart();
  ASSERT_TRUE(fs::exists(capture()));
  // Without a camera nothing is painted; the old picture is gone all the same.
  social_->_captureCamera = nullptr;
  social_->CaptureStart();
  // The one call comes from the first capture; the failed one adds none.
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(fs::exists(capture()));
}

TEST_F(ShareControllerTest, AShareStartedAndCancelledStillRunsTheShareCallback) {
  social_->CaptureStart();
  std::vector<std::string> events;
  // Records whether the sheet was already open when the callback ran, so the order of the two is
  // tested and not just the call.
  social_->_wcSC2CallBack = [&] {
    events.push_back(host_->context().share->open() ? "reward with the sheet open"
                                                    : "reward before the sheet");
  };
  social_->ShareStart();
  ASSERT_NE(sheet().open(), nullptr);
  host_->runFrame();
  // The player backs out of the sheet with its close button.
  engine::InputSystem& input = host_->input();
  engine::Vec2 close = input.screenPointOf(find(engine::ShareOverlay::kClosePath));
  // Press and release are given in separate frames, so the input system sees the button go down
  // before it comes up.
  input.pointerDown(close);
  host_->runFrame();
  input.pointerUp(close);
  host_->runFrame();

  // Exactly one entry: the callback runs as sharing starts, and cancelling neither takes it back
  // nor runs it again.
  EXPECT_EQ(events, std::vector<std::string>{"reward before the sheet"});
  EXPECT_EQ(sheet().open(), nullptr);
  // A cancelled share is still kept in the sheet's list, with its text, link and picture.
  ASSERT_EQ(sheet().items().size(), 1u);
  const engine::ShareItem item = sheet().items()[0];
  EXPECT_EQ(item.outcome, engine::ShareItem::Outcome::Cancelled);
  EXPECT_EQ(item.text, "Rovaro RER!! #kelvora #marrowfen ");
  EXPECT_EQ(item.link, "https://store.example.com/store/apps/details?id=com.marrowfen.game");
  EXPECT_EQ(item.sourceImage, capture());
  EXPECT_EQ(engine::testing::readFile(data() / "shares/0001/text.txt"), item.text);
  EXPECT_EQ(engine::testing::readFile(data() / "shares/0001/link.txt"), item.link);
  // Compares the bytes, so the share holds its own exact copy of the capture.
  EXPECT_EQ(engine::testing::readFile(data() / "shares/0001/screenShot.png"),
            engine::testing::readFile(capture()));
}

// Scene files and the driver bind the callbacks to registered methods of the right arity.
TEST_F(ShareControllerTest, CallbacksBindToRegisteredMethods) {
  const engine::Registry& registry = host_->registry();
  const engine::FieldInfo* preview = registry.field("ShareController", "_wcSCCallBack");
  const engine::FieldInfo* reward = registry.field("ShareController", "_wcSC2CallBack");
  ASSERT_TRUE(preview && reward);
  engine::Json took = {{"path", "Taker"}, {"component", "PathTaker"}, {"method", "Took"}};
  // set() returns an error text, and an empty one means the binding was accepted.
  EXPECT_EQ(preview->set(*social_, took), "");
  EXPECT_EQ(preview->get(*social_), took);
  EXPECT_NE(reward->set(*social_, took), "") << "a method with an argument cannot be a reward";
  // The refused binding leaves the field unset instead of half bound.
  EXPECT_EQ(reward->get(*social_), nullptr);

  // Runs the bound callback for real: the path must reach the Taker object through the names given
  // in the JSON.
  social_->CaptureStart();
  EXPECT_EQ(find("Taker").getComponent<PathTaker>()->paths,
            std::vector<std::string>{capture().string()});
  EXPECT_EQ(registry.field("ShareController", "FILENAME")->get(*social_), "screenShot.png");
}

TEST_F(ShareControllerTest, TheTemplateCarriesTheController) {
  // The test's asset folder is its own, so the real template is copied in. The rescan is needed
  // because the file appears after the host has started.
  fs::create_directories(assets() / "MyTwet");
  fs::copy_file(fs::path(MARROWFEN_SOURCE_DIR) / "assets/MyTwet/Social.json",
                assets() / "MyTwet/Social.json");
  host_->resources().rescan();
  engine::GameObject social = host_->templates().instantiate("MyTwet/Social");
  ASSERT_TRUE(social);
  EXPECT_EQ(social.name(), "Social(Clone)");
  EXPECT_NE(social.getComponent<ShareController>(), nullptr);
}

}  // namespace
}  // namespace servicetest
