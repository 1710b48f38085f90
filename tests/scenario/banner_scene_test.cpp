// The cross-promotion banner in a scene, through the driver, with its list and
// clip served by a loopback web host: the banner picks its entry, plays the
// clip, shows the title and opens the store page when tapped; a clip that
// cannot be played leaves the title showing.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/services/VorlBannerControl.h"
#include "tests/scenario/shipped_game.h"
#include "tests/support/loopback_server.h"
#include "tests/support/png_pixels.h"
#include "tests/support/test_clip.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using test_support::LoopbackServer;

constexpr const char* kListPath = "/promo/VorlBanner/banner.xml";
constexpr const char* kBanner = "Canvas/VorlBanner";
constexpr const char* kPicture = "Canvas/VorlBanner/Screen/_vorlimg";

std::string record(const std::string& title, const std::string& image,
                   const std::string& type = "android", const std::string& pkg = "com.maker.x") {
  return "<banner><type>" + type + "</type><bntype>movie</bntype><title>" + title +
         "</title><image>" + image + "</image><link>https://store.example/details?id=" + title +
         "</link><pkgname>" + pkg + "</pkgname></banner>";
}

// A run of the game over the shipped assets, except that its settings send the
// banner hosts to a loopback server and it has one more scene: "bannercard", a
// screen holding the shipped banner template.
class BannerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    VorlBannerControl::ResetStatics();
    ASSERT_EQ(clip_.write(dir_ / "bars.mp4"), "");
    clipBytes_ = readFile(dir_ / "bars.mp4");
    server_ = std::make_unique<LoopbackServer>(
        [this](const LoopbackServer::Request& r) -> std::optional<std::string> {
          if (r.path() == kListPath) return LoopbackServer::ok(list_);
          if (r.path() == "/promo/VorlBanner/clips/bars.mp4") return LoopbackServer::ok(clipBytes_);
          return LoopbackServer::ok("", 404);
        });
    fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(kAssets))
      if (entry.path().filename() != "settings.json" && entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    Json settings = Json::parse(readFile(kAssets / "settings.json"));
    settings["bannerHost"] = server_->url("/promo/");
    settings["bannerMirrorHost"] = server_->url("/mirror/");
    settings["bannerMirrorFolder"] = "marrowfen/";
    writeFile(assets / "settings.json", settings.dump(2));

    Json banner = Json::parse(readFile(kAssets / "Prefab/VorlBanner.json"));
    banner["position"] = {0, -180, 0};
    Json scene = {{"objects",
                   {{{"name", "Main Camera"},
                     {"position", {0, 0, -10}},
                     {"tag", "MainCamera"},
                     {"components", {{{"type", "Camera"}, {"backgroundColor", "#2E4A3A"}}}}},
                    {{"name", "Canvas"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"name", "Heading"},
                        {"position", {0, 120, 0}},
                        {"size", {640, 80}},
                        {"components",
                         {{{"type", "Text"},
                           {"text", "More games"},
                           {"fontSize", 44},
                           {"color", "#F4EBD0"},
                           {"alignment", "center"},
                           {"verticalAlignment", "middle"}}}}},
                       banner}}}}}};
    writeFile(assets / "scenes/bannercard.json", scene.dump(1));
  }
  void TearDown() override {
    driver_.reset();
    host_.reset();
    VorlBannerControl::ResetStatics();
  }

  void start(std::string list) {
    list_ = std::move(list);
    HostOptions options = quietOptions(dir_ / "assets", 3);
    options.registerTypes = registerGame;
    options.dataDir = dir_ / "data";
    std::string error;
    host_ = EngineHost::start(options, &error);
    ASSERT_TRUE(host_) << error;
    driver_ = std::make_unique<Driver>(*host_);
    Json loaded = ask(R"({"cmd":"load","scene":"bannercard"})");
    ASSERT_EQ(loaded["ok"], true) << loaded.dump();
  }
  Json ask(const std::string& request) { return engine::testing::ask(*driver_, request); }
  Json field(const std::string& path, const std::string& component, const std::string& name) {
    Json answer =
        ask(Json{{"cmd", "get"}, {"path", path}, {"component", component}, {"field", name}}.dump());
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    return answer["value"];
  }
  // Steps frames until `done` holds: the download and the decoding run on their
  // own threads.
  bool stepUntil(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ask(R"({"cmd":"step","frames":1})");
    }
    return true;
  }
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    Json answer = ask(R"({"cmd":"log","since":0})");
    for (const Json& line : answer["lines"]) out.push_back(line);
    return out;
  }
  int linesWith(const std::string& part) {
    int n = 0;
    for (const auto& line : logLines()) n += line.find(part) != std::string::npos;
    return n;
  }
  // A screenshot kept in the build folder, to be looked at.
  RgbImage screenshot(const std::string& name) {
    fs::path file = fs::path(MARROWFEN_BINARY_DIR) / "test-pictures" / name;
    Json shot = ask(Json{{"cmd", "screenshot"}, {"file", file.string()}}.dump());
    EXPECT_EQ(shot["ok"], true) << shot.dump();
    auto image = test_support::readPng(file);
    EXPECT_TRUE(image) << file;
    return image.value_or(RgbImage{});
  }
  // The rectangle of the UI object at `path` in a screenshot: left, top, width, height. UI
  // positions are reference pixels from the screen centre, y up.
  std::array<int, 4> rectOf(const std::string& path) {
    Json found = ask(Json{{"cmd", "find"}, {"path", path}}.dump());
    int w = found["size"][0].get<int>(), h = found["size"][1].get<int>();
    int x = found["position"][0].get<int>(), y = found["position"][1].get<int>();
    return {360 + x - w / 2, 640 - y - h / 2, w, h};
  }
  // The part of a screenshot under the object at `path`, as RGBA rows.
  std::vector<uint8_t> region(const RgbImage& image, const std::string& path, int* w, int* h) {
    auto [left, top, width, height] = rectOf(path);
    *w = width;
    *h = height;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        auto p = image.at(left + x, top + y);
        rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
      }
    return rgba;
  }

  TempDir dir_;
  TestClip clip_;
  std::string clipBytes_;
  std::string list_;
  std::unique_ptr<LoopbackServer> server_;
  std::unique_ptr<EngineHost> host_;
  std::unique_ptr<Driver> driver_;
};

TEST_F(BannerScene, TheBannerPlaysItsClipUnderItsTitleAndOpensTheStorePageWhenTapped) {
  start(record("Moth", "{localhost}clips/bars.mp4") + record("Ant", "{localhost}ant.mp4"));
  ASSERT_TRUE(stepUntil([&] { return field(kBanner, "VorlBannerControl", "first") == false; }));
  Json bnt = field(kBanner, "VorlBannerControl", "bnt");
  EXPECT_EQ(bnt["title"], "Moth");
  EXPECT_EQ(bnt["image"], server_->url("/promo/VorlBanner/clips/bars.mp4"));
  EXPECT_EQ(field(kBanner, "VorlBannerControl", "pkgname"), "com.marrowfen.game");
  Json list =
      ask(R"({"cmd":"get","path":"static","component":"VorlBannerControl","field":"bnList"})");
  EXPECT_EQ(list["value"].size(), 2u) << list.dump();
  EXPECT_EQ(ask(R"({"cmd":"get","path":"static","component":"VorlBannerControl","field":"firs"})")
                ["value"],
            true);
  EXPECT_EQ(ask(Json{{"cmd", "find"}, {"path", "Canvas/VorlBanner/_vorltitle"}}.dump())["text"],
            "Moth");

  // Prepared, then playing: the pictures move on with the game's frames.
  ASSERT_TRUE(stepUntil([&] { return field(kPicture, "VideoPlayer", "isPlaying") == true; }));
  ASSERT_TRUE(stepUntil([&] { return field(kPicture, "VideoPlayer", "frame").get<int>() >= 7; }));
  RgbImage image = screenshot("banner_playing.png");
  ASSERT_FALSE(image.empty());
  int w = 0, h = 0;
  std::vector<uint8_t> picture = region(image, kPicture, &w, &h);
  int shown = clip_.indexShown(picture, w, h);
  EXPECT_GE(shown, 0) << "the clip's picture fills the banner's screen";
  // The title's ink under the picture: dark brown on the light card.
  auto [tx, ty, tw, th] = rectOf("Canvas/VorlBanner/_vorltitle");
  EXPECT_GT(test_support::countNear(image, tx, ty, tw, th, test_support::rgb(0x4A3418), 40), 50);

  // A tap on the picture reaches the banner's button, which opens the entry's
  // store page.
  Json tap = ask(Json{{"cmd", "click"}, {"path", kPicture}}.dump());
  EXPECT_EQ(tap["ok"], true) << tap.dump();
  EXPECT_EQ(tap["hit"], kBanner) << tap.dump();
  EXPECT_EQ(linesWith("open address (recorded) >- https://store.example/details?id=Moth"), 1);
}

TEST_F(BannerScene, AClipThatCannotBePlayedLeavesTheTitleOnTheCard) {
  start(record("Moth", "{localhost}clips/gone.mp4") + record("Ant", "{localhost}ant.mp4"));
  ASSERT_TRUE(stepUntil([&] { return field(kPicture, "VideoPlayer", "error") != ""; }));
  ask(R"({"cmd":"step","frames":5})");
  EXPECT_EQ(ask(Json{{"cmd", "find"}, {"path", "Canvas/VorlBanner/_vorltitle"}}.dump())["text"],
            "Moth");
  EXPECT_EQ(linesWith("clips/gone.mp4"), 1);
  RgbImage image = screenshot("banner_without_clip.png");
  ASSERT_FALSE(image.empty());
  // The dark screen of the card shows where the clip would be.
  auto [sx, sy, sw, sh] = rectOf(kPicture);
  EXPECT_TRUE(
      test_support::pixelIs(image, sx + sw / 2, sy + sh / 2, test_support::rgb(0x2B2620), 6));
}

}  // namespace
}  // namespace engine::testing
