// The way into the game through the driver, as a player meets it: the logo splash fading in and
// out and moving on by itself, the title in either language going to the map on a tap anywhere,
// and a new game's opening told a message a tap until it hands over to the map. The small
// controllers any scene may carry (the coin header, the one-button scene changer, the thunder
// demonstration) play in a scene of their own. Pictures of every scene in both languages and of
// the splash at 0.5 s, 1.5 s and 3 s go to <build>/test-pictures/title_*.png.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenario/battle_game.h"
#include "tests/support/loopback_server.h"
#include "tests/support/png_pixels.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using test_support::readPng;

struct TitleGame : BattleGame {
  explicit TitleGame(const std::string& language = "English") : BattleGame(1, language) {}
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  Json tap(int x, int y) { return ok({{"cmd", "tap"}, {"x", x}, {"y", y}}); }
  void load(const std::string& scene) { ok({{"cmd", "load"}, {"scene", scene}}); }
  Json hero(const std::string& field) { return fighter("kbtn", "oBtl", field); }
  void nextBtn() {
    ok({{"cmd", "call"}, {"path", "kbtn"}, {"component", "oBtl"}, {"method", "NextBtn"}});
  }
  std::string msg(const std::string& code) { return callStatic("Base", "Msg", {code, ""}); }
  std::string comment() { return find("Canvas/MsgPanel/Commentv")["text"]; }
  double alpha(const std::string& path) { return find(path)["color"][3]; }
  // Advances in small steps until `done`, at most `seconds`; answers whether it came.
  template <class F>
  bool advanceUntil(double seconds, F done) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      advance(0.1);
    }
    return done();
  }
  std::string problems() { return joinLines(problemsSince(host->log(), 0)); }
};

TEST(Title, TheSplashFadesInHoldsFadesOutAndMovesOnToTheTitle) {
  struct Moment {
    double at;         // seconds since the splash started
    double opacity;    // as the player sees it, clamped to 0..1
    const char* file;  // a picture of the moment, or none
  };
  const Moment moments[] = {{0.5, 0, "title_splash_0.5s.png"},
                            {1.5, 0.5, "title_splash_1.5s.png"},
                            {3.0, 1, "title_splash_3s.png"},
                            {3.9, 1, nullptr},
                            {4.5, 0.5, nullptr}};
  TitleGame g;
  g.load("logo");
  double now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(std::to_string(m.at) + " s");
    g.advance(m.at - now);
    now = m.at;
    ASSERT_EQ(g.scene(), "logo");
    EXPECT_NEAR(std::clamp(g.alpha("Logo"), 0.0, 1.0), m.opacity, 0.05);
    if (!m.file) continue;
    const std::string file = picturePath(m.file);
    g.screenshot(file);
    auto picture = readPng(file);
    ASSERT_TRUE(picture);
    // The emblem's gold ring at the top of the logo: the background's cream, a blend, or gold.
    engine::RgbImage::Pixel ring = picture->at(360, 400);
    int shown = 255 - ring.b;  // the ring is gold (little blue), the background is cream
    if (m.opacity == 0) {
      EXPECT_LT(shown, 20) << test_support::pixelAt(*picture, 360, 400);
    }
    if (m.opacity == 1) {
      EXPECT_GT(shown, 150) << test_support::pixelAt(*picture, 360, 400);
    }
    if (m.opacity == 0.5) {
      EXPECT_GT(shown, 40) << test_support::pixelAt(*picture, 360, 400);
      EXPECT_LT(shown, 150) << test_support::pixelAt(*picture, 360, 400);
    }
  }
  // Loaded five seconds in, after the click's pause.
  g.advance(4.95 - now);
  EXPECT_EQ(g.scene(), "logo");
  g.advance(0.5);
  EXPECT_EQ(g.scene(), "title");
  EXPECT_EQ(g.getStatic("VorlBannerControl", "firs"), true) << "the banner list is on its way";
  EXPECT_EQ(g.problems(), "");
}

// The splash starts the download of the banner list; a second splash in the same run (the game
// shown again from its start) asks for it no second time, so no banner is listed twice.
TEST(Title, TheSplashAsksForTheBannerListOnceARun) {
  using test_support::LoopbackServer;
  LoopbackServer server([](const LoopbackServer::Request&) -> std::optional<std::string> {
    return LoopbackServer::ok("", 404);
  });
  TempDir dir;
  fs::path assets = dir.path() / "assets";
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  Json settings = Json::parse(readFile(kAssets / "settings.json"));
  settings["bannerHost"] = server.url("/promo/");
  settings["bannerMirrorHost"] = server.url("/mirror/");
  writeFile(assets / "settings.json", settings.dump(2));
  Base::ResetStatics();
  VorlBannerControl::ResetStatics();
  HostOptions options = quietOptions(assets, 1);
  options.registerTypes = registerGame;
  options.dataDir = dir.path() / "data";
  std::string error;
  auto host = EngineHost::start(options, &error);
  ASSERT_TRUE(host) << error;
  Driver driver(*host);
  auto listAsks = [&] {
    size_t n = 0;
    for (const auto& r : server.requests()) n += r.path().rfind("/promo/", 0) == 0;
    return n;
  };
  ASSERT_EQ(ask(driver, R"({"cmd":"load","scene":"logo"})")["ok"], true);
  ASSERT_GE(server.waitForRequests(1), 1u);
  EXPECT_EQ(listAsks(), 1u);
  ASSERT_EQ(ask(driver, R"({"cmd":"load","scene":"logo"})")["ok"], true);
  ask(driver, R"({"cmd":"advance","seconds":1})");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(listAsks(), 1u);
  VorlBannerControl::ResetStatics();
}

TEST(Title, ALaunchReachesTheMapAndANewGamesOpeningOnTheClockAndATap) {
  TitleGame g;
  Json scenes = g.ok({{"cmd", "scenes"}})["scenes"];
  for (const char* name : {"logo", "title", "op"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
  g.load("logo");
  ASSERT_TRUE(g.advanceUntil(6, [&] { return g.scene() == "title"; }));
  // The title waits for the player.
  g.advance(10);
  EXPECT_EQ(g.scene(), "title");
  g.tap(360, 640);
  g.advance(0.5);
  ASSERT_EQ(g.scene(), "map");
  // An empty data folder is a new game: the starters join and the opening follows.
  EXPECT_EQ(g.callStatic("dDataBeetle", "MyLoad")["myBugs"].size(), 3u);
  ASSERT_TRUE(g.advanceUntil(6, [&] { return g.scene() == "op"; }));
  EXPECT_EQ(g.problems(), "");
}

TEST(Title, ATapAnywhereOnTheTitleGoesToTheMap) {
  struct Place {
    const char* name;
    int x, y;
  };
  const Place places[] = {{"the middle", 360, 640},
                          {"the logo", 360, 250},
                          {"the start label", 360, 1070},
                          {"the version", 600, 1240},
                          {"a corner", 5, 5}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    TitleGame g;
    g.load("title");
    g.step();
    g.clips();  // the title's music
    EXPECT_EQ(g.tap(p.x, p.y)["hit"], "Canvas/TapArea");
    EXPECT_EQ(g.clips(), std::vector<std::string>{"Audio/monyu"}) << "the soft click";
    g.advance(0.5);
    EXPECT_EQ(g.scene(), "map");
  }
}

TEST(Title, TheTitleShowsTheLogoOfItsLanguageAndTheVersion) {
  struct Case {
    const char* language;
    const char* logo;
    const char* start;
  };
  const Case cases[] = {{"English", "Sprites/ttl2", "Tap to start"},
                        {"Japanese", "Sprites/ttl1", "タップしてスタート"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TitleGame g(c.language);
    g.load("title");
    g.step();
    EXPECT_EQ(g.find("ttl1")["sprite"], c.logo);
    EXPECT_EQ(g.find("Canvas/StartPill/_C262239")["text"], c.start);
    EXPECT_EQ(g.find("Canvas/version")["text"], "Version.0.1.0");
    EXPECT_EQ(g.problems(), "");
  }
}

TEST(Opening, TheStoryGoesStepByStepToTheMapAndTheButtonWaitsWhileTheHeroWalks) {
  TitleGame g;
  g.saveTeam(4, true);  // the starters of a new game, the first battle still ahead
  g.load("op");
  g.clips();
  EXPECT_FALSE(g.shown("Canvas/nxtbtn"));
  EXPECT_EQ(g.comment(), "");

  // Step 0: the button does nothing while the hero walks to its first stop.
  g.nextBtn();
  EXPECT_EQ(g.hero("st"), 0);
  EXPECT_EQ(g.comment(), "");
  g.advance(1.5);
  double x = g.find("kbtn")["position"][0];
  EXPECT_NEAR(g.find("Main Camera")["position"][0].get<double>(), x, 1e-4) << "the camera follows";
  EXPECT_NEAR(g.find("Main Camera")["position"][1].get<double>(), 0, 1e-4) << "only sideways";
  ASSERT_TRUE(g.advanceUntil(6, [&] { return g.hero("st") == 1; }));
  EXPECT_NEAR(g.find("kbtn")["position"][0].get<double>(), g.find("pt1")["position"][0], 0.1);
  EXPECT_EQ(g.comment(), g.msg("OPCM1"));
  EXPECT_EQ(g.comment().rfind("This is Marrowfen", 0), 0u) << g.comment();
  EXPECT_TRUE(g.shown("Canvas/nxtbtn"));
  EXPECT_EQ(g.clips(), std::vector<std::string>{"Audio/puni"});

  // Steps 1 to 3: a message a tap.
  for (const auto& [code, step] :
       std::vector<std::pair<std::string, int>>{{"OPCM2", 2}, {"OPCM3", 3}, {"OPCM4", 4}}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(g.click("Canvas/nxtbtn")["hit"], "Canvas/nxtbtn");
    g.step();
    EXPECT_EQ(g.hero("st"), step);
    EXPECT_EQ(g.comment(), g.msg(code));
    EXPECT_EQ(g.clips(), std::vector<std::string>{"Audio/puni"});
  }
  // Step 4: the hero sets off for the second stop; the button goes away.
  g.click("Canvas/nxtbtn");
  g.step();
  EXPECT_EQ(g.hero("st"), 5);
  EXPECT_FALSE(g.shown("Canvas/nxtbtn"));
  EXPECT_EQ(g.hero("point"), Json({{"path", "pt2"}}));

  // Step 5: ignored again, whether called or tapped where the button was.
  g.nextBtn();
  g.tap(360, 640);
  g.step();
  EXPECT_EQ(g.hero("st"), 5);
  EXPECT_EQ(g.comment(), g.msg("OPCM4"));
  ASSERT_TRUE(g.advanceUntil(10, [&] { return g.hero("st") == 6; }));
  EXPECT_EQ(g.comment(), g.msg("OPCM5"));
  EXPECT_TRUE(g.shown("Canvas/nxtbtn"));
  g.screenshot(picturePath("title_en_op_pot.png"));

  g.click("Canvas/nxtbtn");
  g.step();
  EXPECT_EQ(g.hero("st"), 7);
  EXPECT_EQ(g.comment(), g.msg("OPCM6"));
  g.clips();
  g.click("Canvas/nxtbtn");
  g.step();
  EXPECT_EQ(g.hero("st"), 8);
  EXPECT_EQ(g.clips(), (std::vector<std::string>{"Audio/puni", "Audio/puni"}))
      << "the step's own click and the scene change's";
  // Step 8: a tap while the map is on its way asks for it no second time.
  g.click("Canvas/nxtbtn");
  g.nextBtn();
  g.step();
  EXPECT_EQ(g.hero("st"), 8);
  EXPECT_EQ(g.clips(), std::vector<std::string>{});
  g.advance(0.5);
  ASSERT_EQ(g.scene(), "map");
  // Back on the map the new player is guided to the first stage, with no second opening.
  EXPECT_TRUE(g.shown("Canvas/LeftTop/RigCom"));
  g.advance(5);
  EXPECT_EQ(g.scene(), "map");
  EXPECT_EQ(g.problems(), "");
}

// A scene of its own over the shipped assets: a coin header, a button that changes scene, one
// whose scene is not set, and the thunder demonstration.
class SmallControllers : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path assets = dir_.path() / "assets";
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    writeFile(assets / "scenes/smallbits.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera"}, {"type": "AudioSource"}]},
      {"name": "Thunder", "components": [{"type": "Sample"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Header", "position": [0, 600, 0], "size": [300, 60],
         "components": [{"type": "Header"}],
         "children": [{"name": "coin", "size": [300, 60],
                       "components": [{"type": "Text", "text": "0"}]}]},
        {"name": "ToMap", "position": [-200, 0, 0], "size": [200, 100],
         "components": [{"type": "Image", "color": "#FFFFFF"},
                        {"type": "Simple", "goScene": "map"}, {"type": "AudioSource"},
                        {"type": "Button", "onClick": [{"target": {"path": "Canvas/ToMap"},
                          "component": "Simple", "method": "GoScene"}]}]},
        {"name": "Nowhere", "position": [200, 0, 0], "size": [200, 100],
         "components": [{"type": "Image", "color": "#FFFFFF"},
                        {"type": "Simple"}, {"type": "AudioSource"},
                        {"type": "Button", "onClick": [{"target": {"path": "Canvas/Nowhere"},
                          "component": "Simple", "method": "GoScene"}]}]}]}]})");
    Base::ResetStatics();
    bMain::ResetStatics();
    VorlBannerControl::ResetStatics();
    _BGM::DontDestroyEnabled = true;
    HostOptions options = quietOptions(assets, 1);
    options.registerTypes = registerGame;
    options.dataDir = dir_.path() / "data";
    std::string error;
    host_ = EngineHost::start(options, &error);
    ASSERT_TRUE(host_) << error;
    driver_ = std::make_unique<Driver>(*host_);
  }
  Json ok(const Json& request) {
    Json answer = ask(*driver_, request.dump());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }

  TempDir dir_;
  std::unique_ptr<EngineHost> host_;
  std::unique_ptr<Driver> driver_;
};

TEST_F(SmallControllers, TheHeaderCountsCoinsTheButtonsChangeSceneAndThunderFallsEverySecond) {
  Json record = ok({{"cmd", "call"},
                    {"path", "static"},
                    {"component", "dDataBeetle"},
                    {"method", "AddStarterTeam"}})["result"];
  record["coin"] = 1234567;
  ok({{"cmd", "call"},
      {"path", "static"},
      {"component", "dDataBeetle"},
      {"method", "MySave"},
      {"args", Json::array({record})}});
  ok({{"cmd", "load"}, {"scene", "smallbits"}});
  EXPECT_EQ(ok({{"cmd", "find"}, {"path", "Canvas/Header/coin"}})["text"], "1,234,567");

  // The frames (at 30 a second) in which a new strike is seen, over 2.2 s: each strike seen is
  // marked through a field its own behaviour never reads, so the next one tells itself apart.
  std::vector<int> seen;
  for (int frame = 1; frame <= 66; ++frame) {
    ok({{"cmd", "step"}, {"frames", 1}});
    for (int i = 0;; ++i) {
      std::string path = "boxKaminari(Clone)[" + std::to_string(i) + "]";
      Json strike = ok({{"cmd", "find"}, {"path", path}});
      if (strike["found"] != true) break;
      Json mark = {{"path", path}, {"component", "bKaminari"}, {"field", "NScene"}};
      Json get = mark;
      get["cmd"] = "get";
      if (ok(get)["value"] == "seen") continue;
      seen.push_back(frame);
      EXPECT_EQ(strike["position"], Json({0, 4, 1})) << "frame " << frame;
      Json set = mark;
      set["cmd"] = "set";
      set["value"] = "seen";
      ok(set);
    }
  }
  ASSERT_EQ(seen.size(), 2u) << "one strike a second: " << ::testing::PrintToString(seen);
  EXPECT_NEAR(seen[0], 30, 1);
  EXPECT_NEAR(seen[1], 60, 1);

  // A button with no scene set keeps the player here and says why.
  ok({{"cmd", "click"}, {"path", "Canvas/Nowhere"}});
  ok({{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_EQ(ok({{"cmd", "scene"}})["name"], "smallbits");
  bool warned = false;
  for (const std::string& line : host_->log().lines())
    warned = warned || line.find("Simple Canvas/Nowhere >- no scene to go to") != std::string::npos;
  EXPECT_TRUE(warned);

  size_t mark = ok({{"cmd", "sounds"}, {"since", 0}})["next"];
  ok({{"cmd", "click"}, {"path", "Canvas/ToMap"}});
  Json played = ok({{"cmd", "sounds"}, {"since", mark}})["sounds"];
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0]["clip"], "Audio/monyu");
  ok({{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_EQ(ok({{"cmd", "scene"}})["name"], "map");
  EXPECT_EQ(joinLines(problemsSince(host_->log(), 0)), "");
}

TEST(Title, PicturesOfEveryScene) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    std::string tag = std::string(language) == "English" ? "en" : "ja";
    TitleGame g(language);
    g.load("logo");
    g.advance(3);
    g.screenshot(picturePath("title_" + tag + "_logo.png"));
    g.load("title");
    g.advance(0.5);
    g.screenshot(picturePath("title_" + tag + "_title.png"));
    g.saveTeam(4, true);
    g.load("op");
    g.advance(1.5);
    g.screenshot(picturePath("title_" + tag + "_op_walk.png"));
    ASSERT_TRUE(g.advanceUntil(6, [&] { return g.hero("st") == 1; }));
    g.screenshot(picturePath("title_" + tag + "_op_rocket.png"));
    g.click("Canvas/nxtbtn");
    g.step();
    g.screenshot(picturePath("title_" + tag + "_op_chips.png"));
    EXPECT_EQ(g.problems(), "");
  }
}

}  // namespace
}  // namespace engine::testing
