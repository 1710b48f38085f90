// The gallery scene through the driver: toast, bar, counter, drag and drop, the sound switch,
// both languages, and pictures of it, the way a player and a script see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/scenario/shipped_game.h"
#include "tests/support/png_pixels.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A loaded gallery, with short forms of the requests these tests make again and again.
struct Gallery : ShippedGame {
  // Loads the scene during construction, so each test starts with the gallery up. Without a driver
  // it returns early, which is why every test begins with ASSERT_TRUE on the driver. The load is
  // only EXPECTed, because gtest's ASSERT macros cannot be used in a constructor.
  explicit Gallery(const std::string& language = "English") : ShippedGame(1, language) {
    if (!driver) return;
    Json loaded = (*this)(R"({"cmd":"load","scene":"gallery"})");
    EXPECT_EQ(loaded["ok"], true) << loaded.dump();
  }
  // Returns the whole answer unchecked, so a test can ask for "found" on an object that may not be
  // there.
  Json find(const std::string& path) {
    return (*this)(Json{{"cmd", "find"}, {"path", path}}.dump());
  }
  // A refused read marks the test failed but does not stop it: the caller still gets whatever
  // "value" holds. When several checks fail together, the one naming the path and component here
  // is the one to read first.
  Json field(const std::string& path, const std::string& component, const std::string& name) {
    Json answer = (*this)(
        Json{{"cmd", "get"}, {"path", path}, {"component", component}, {"field", name}}.dump());
    EXPECT_EQ(answer["ok"], true) << path << " " << component << "." << name << ": "
                                  << answer.dump();
    return answer["value"];
  }
  Json control(const std::string& name) { return field("MainControl", "gyMain", name); }
  // Runs no frame itself. Tests step afterwards where the effect needs one; the toast, by
  // contrast, is read straight after its click.
  Json click(const std::string& path) {
    return (*this)(Json{{"cmd", "click"}, {"path", path}}.dump());
  }
  void step(int frames) { (*this)(Json{{"cmd", "step"}, {"frames", frames}}.dump()); }
  void advance(double seconds) { (*this)(Json{{"cmd", "advance"}, {"seconds", seconds}}.dump()); }
  // Hands back the full answer, because a key never stored ("exists" false) has to be told apart
  // from one stored as 0.
  Json prefs(const std::string& key) {
    return (*this)(Json{{"cmd", "prefs"}, {"key", key}}.dump());
  }

  // Every object path of the scene and the kept objects, inactive ones included.
  std::vector<std::string> allPaths() {
    std::vector<std::string> paths;
    std::vector<std::string> todo;
    Json roots = (*this)(R"({"cmd":"children","path":""})");
    for (const Json& root : roots["children"]) todo.push_back(root["name"]);
    // A depth-first walk with its own stack, one "children" request per object. A child's path is
    // its parent's plus "/" and its name, so Canvas leads to Canvas/BarFrame and that to
    // Canvas/BarFrame/Bar. Two siblings of one name give the same path twice.
    while (!todo.empty()) {
      std::string path = todo.back();
      todo.pop_back();
      paths.push_back(path);
      Json children = (*this)(Json{{"cmd", "children"}, {"path", path}}.dump());
      for (const Json& child : children["children"])
        todo.push_back(path + "/" + child["name"].get<std::string>());
    }
    return paths;
  }
  // The volume of every audio player, by object path.
  std::map<std::string, float> volumes() {
    std::map<std::string, float> out;
    // The component list is looked at before the volume is read, because field() counts a refused
    // read as a failure and most objects play no sound.
    for (const std::string& path : allPaths()) {
      Json object = find(path);
      for (const Json& c : object["components"])
        if (c == "AudioSource") out[path] = field(path, "AudioSource", "volume").get<float>();
    }
    return out;
  }
};

TEST(Gallery, ToastShowsTheCoinAndAmountInTheGameFontAndHidesWithinThreeSeconds) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  EXPECT_EQ(game.click("Canvas/ToastButton")["clicked"], "Canvas/ToastButton");

  Json label = game.find("Canvas/alert/alertcom");
  // Fatal, since the checks that follow read fields of this label.
  ASSERT_EQ(label["found"], true) << "no toast under the canvas";
  EXPECT_EQ(label["text"], "+1,500");
  EXPECT_EQ(game.field("Canvas/alert/alertcom", "Text", "font"), "Font/DelaGothicOne");
  Json icon = game.find("Canvas/alert/alerticn");
  ASSERT_EQ(icon["found"], true);
  EXPECT_TRUE(icon["sprite"].is_string()) << "the coin icon did not load: " << icon.dump();
  EXPECT_EQ(game.control("toasts"), 1);

  // Opaque for two seconds, fading in the third, then hidden (not destroyed).
  game.advance(1.5);
  EXPECT_EQ(game.find("Canvas/alert")["active"], true);
  EXPECT_GE(game.find("Canvas/alert/alertcom")["color"][3].get<float>(), 1.0f);
  // This brings the toast to 2.5 s, halfway through its fading second, so alpha should be near
  // 0.5. The bounds 0.2 and 0.8 leave room for where the frames fall.
  game.advance(1.0);
  Json fading = game.find("Canvas/alert/alertcom");
  EXPECT_EQ(game.find("Canvas/alert")["active"], true);
  EXPECT_GT(fading["color"][3].get<float>(), 0.2f);
  EXPECT_LT(fading["color"][3].get<float>(), 0.8f);
  game.advance(0.5);
  Json after = game.find("Canvas/alert");
  // Checked apart from "active", so that a toast destroyed instead of hidden is told from one
  // still on screen.
  ASSERT_EQ(after["found"], true);
  EXPECT_EQ(after["active"], false);
}

TEST(Gallery, BarSetToAQuarterThenChangedToThreeQuartersIsThreeTimesWiderASecondLater) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  // The numbers below follow from this width of 400: a quarter is 100, three quarters are 300, and
  // the left edge lies 200 left of the centre.
  EXPECT_EQ(game.find("Canvas/BarFrame")["size"], Json::parse("[400.0,36.0]"));

  game.click("Canvas/BarSetButton");
  game.step(1);  // the relay turns the release into a click in the next frame step
  Json quarter = game.find("Canvas/BarFrame/Bar")["size"];
  EXPECT_FLOAT_EQ(quarter[0].get<float>(), 100);
  EXPECT_FLOAT_EQ(quarter[1].get<float>(), 36);
  // Its pivot is its left edge, on the frame's left edge: it grows to the right.
  EXPECT_FLOAT_EQ(game.find("Canvas/BarFrame/Bar")["localPosition"][0].get<float>(), -200);

  game.click("Canvas/BarChangeButton");
  game.step(1);
  // An even change from 100 to 300 over one second stands at 200 here. The bounds allow 50 either
  // side.
  game.advance(0.5);
  float halfway = game.find("Canvas/BarFrame/Bar")["size"][0].get<float>();
  EXPECT_GT(halfway, 150);
  EXPECT_LT(halfway, 250);
  // Now 1.1 s after the change began, past its end, so the width must be exactly 300 and no longer
  // a range.
  game.advance(0.6);
  float grown = game.find("Canvas/BarFrame/Bar")["size"][0].get<float>();
  EXPECT_FLOAT_EQ(grown, 300);
  EXPECT_FLOAT_EQ(grown / quarter[0].get<float>(), 3);
  game.advance(1.0);
  EXPECT_FLOAT_EQ(game.find("Canvas/BarFrame/Bar")["size"][0].get<float>(), 300) << "overshot";
}

// 1,234 divided by ten gives steps of 123. Ten of them reach 1,230, and the 4 left over come as an
// eleventh step.
TEST(Gallery, CounterCountsAThousandTwoHundredThirtyFourInTenStepsAndALastStep) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  EXPECT_EQ(game.find("Canvas/Counter")["text"], "0 ");

  game.click("Canvas/CountButton");
  // Seeded with the text already on screen, so back() has something to compare with from the first
  // frame. Only changes are kept: the list shows the order of the values, however many frames each
  // stays up, and looking after every single frame keeps a brief one from slipping by.
  std::vector<std::string> shown = {"0 "};
  for (int frame = 0; frame < 150; ++frame) {
    game.step(1);
    std::string text = game.find("Canvas/Counter")["text"];
    if (text != shown.back()) shown.push_back(text);
  }
  const std::vector<std::string> expected = {"0 ",   "123 ", "246 ", "369 ",   "492 ",   "615 ",
                                             "738 ", "861 ", "984 ", "1,107 ", "1,230 ", "1,234 "};
  EXPECT_EQ(shown, expected);
  // The text alone could be right while the component still has something to add, so its own
  // number and its remaining step are checked too.
  EXPECT_EQ(game.field("Canvas/Counter", "_NbCountUp", "numb"), 1234);
  EXPECT_EQ(game.field("Canvas/Counter", "_NbCountUp", "addnumb"), 0);

  // The controller's own method counts the same amount on top.
  game(
      "{\"cmd\":\"call\",\"path\":\"MainControl\",\"component\":\"gyMain\",\"method\":"
      "\"AddCount\"}");
  // 1,234 on top of 1,234 is 2,468: a second count goes on from the number reached and does not
  // start again from 0.
  game.advance(5);
  EXPECT_EQ(game.find("Canvas/Counter")["text"], "2,468 ");
}

TEST(Gallery, DraggingTheCardOntoTheSlotCallsTheDropCallbackAndTheCardGoesHome) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  // Kept from before the first drag, as both the successful drop and the miss must bring the card
  // back to exactly this place.
  Json home = game.find("Canvas/Card")["localPosition"];
  EXPECT_EQ(game.control("drops"), 0);

  Json drag =
      game(R"({"cmd":"drag","from":{"path":"Canvas/Card"},"to":{"path":"Canvas/DropSlot"}})");
  // The driver names the object that took the drop; the controller's fields below show that its
  // callback ran as well.
  EXPECT_EQ(drag["drop"], "Canvas/DropSlot") << drag.dump();
  EXPECT_EQ(game.control("drops"), 1);
  EXPECT_EQ(game.control("lastDropped"), "Card");
  EXPECT_EQ(game.control("lastDropValue"), "beetle");
  EXPECT_EQ(game.find("Canvas/DropSlot/DropResult")["text"], "Card x1");
  Json card = game.find("Canvas/Card");
  EXPECT_EQ(card["path"], "Canvas/Card") << "the card left its parent";
  EXPECT_EQ(card["localPosition"], home);

  // Let go over empty ground: no drop, and home again.
  Json miss = game(R"({"cmd":"drag","from":{"path":"Canvas/Card"},"to":[40,700]})");
  // A null "drop" says nothing received the card. The count staying at 1 then shows the callback
  // was not run for a miss.
  EXPECT_TRUE(miss["drop"].is_null()) << miss.dump();
  EXPECT_EQ(game.control("drops"), 1);
  EXPECT_EQ(game.find("Canvas/Card")["localPosition"], home);
}

TEST(Gallery, SoundButtonFlipsTheStoredSwitchAndEveryAudioPlayer) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  // A fresh run has no stored switch at all, and the volumes below show that this counts as sound
  // on.
  EXPECT_EQ(game.prefs("_AudioStatusKey")["exists"], false);
  std::map<std::string, float> before = game.volumes();
  // Fatal, because the loops over the volumes would pass without checking a thing if no player
  // were found.
  ASSERT_GE(before.size(), 4u) << "camera, controller, music and the bomb template play sound";
  for (const auto& [path, volume] : before) EXPECT_EQ(volume, 1) << path;

  // The first click must store 0 and the second 1, so the round trip shows a real switch and not a
  // button that only turns the sound off.
  for (int expected : {0, 1}) {
    game.click("Canvas/SoundButton");
    Json stored = game.prefs("_AudioStatusKey");
    EXPECT_EQ(stored["value"], expected);
    // Walks the scene afresh after each click instead of reusing the paths in `before`, so a
    // player made since then is checked as well.
    for (const auto& [path, volume] : game.volumes())
      EXPECT_EQ(volume, static_cast<float>(expected)) << path << " after switching to " << expected;
    // The button is dimmed while the sound is off.
    EXPECT_FLOAT_EQ(game.find("Canvas/SoundButton")["color"][3].get<float>(),
                    expected == 0 ? 0.5f : 1.0f);
  }
}

TEST(Gallery, LabelsNamedByMessageIdsSpeakTheRunsLanguage) {
  struct Case {
    std::string language;
    std::map<std::string, std::string> labels;
  };
  const std::vector<Case> cases = {
      {"Japanese",
       {{"Canvas/SoundButton/_C262247", "サウンド"},
        {"Canvas/ToastButton/_C262254", "ごほうび"},
        {"Canvas/DropSlot/_C262250", "チーム"},
        {"Canvas/_C262282", "レベル"},
        {"Canvas/_C262281",
         "むしをチームのわくへドラッグしよう。\nわくをタップすると入れかえもできるよ。"}}},
      {"English",
       {{"Canvas/SoundButton/_C262247", "Sound"},
        {"Canvas/ToastButton/_C262254", "Rewards"},
        {"Canvas/DropSlot/_C262250", "Team"},
        {"Canvas/_C262282", "Level"},
        {"Canvas/_C262281",
         "Drag an insect onto a team slot,\nor tap a slot to swap its member."}}},
  };
  // The language is fixed when the game is built, so each case needs a gallery of its own.
  for (const Case& c : cases) {
    Gallery game(c.language);
    ASSERT_TRUE(game.driver) << c.language;
    for (const auto& [path, text] : c.labels) {
      EXPECT_EQ(game.find(path)["text"], text) << c.language << " " << path;
      EXPECT_EQ(game.field(path, "Text", "font"), "Font/DelaGothicOne") << path;
    }
  }
}

TEST(Gallery, SelfEndingEffectsKeepComingWithoutPilingUp) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  // The most copies of each template seen at once during three seconds.
  auto mostCopies = [&game] {
    // Thirty samples 0.1 s apart. For each name the highest count of any one sample is kept, not
    // the sum, since the question is how many copies live side by side.
    std::map<std::string, int> most;
    for (int sample = 0; sample < 30; ++sample) {
      game.advance(0.1);
      std::map<std::string, int> count;
      Json roots = game(R"({"cmd":"children","path":""})");
      for (const Json& root : roots["children"]) {
        std::string name = root["name"];
        // Matches names ending in the seven characters "(Clone)". The length test comes first
        // because size() is unsigned and would wrap on a shorter name. Only root objects are
        // looked at, so copies placed under a parent are not counted.
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0) ++count[name];
      }
      for (const auto& [name, n] : count) most[name] = std::max(most[name], n);
    }
    return most;
  };
  std::map<std::string, int> early = mostCopies();
  for (const char* name : {"Doomed(Clone)", "Bomb(Clone)", "Pickup(Clone)", "Spark(Clone)",
                           "Flow(Clone)", "Flame(Clone)"})
    EXPECT_GT(early[name], 0) << name << " is not being made";
  // Long enough for copies that never end to show: a template making one a second would stand 30
  // higher, well over the margin of 8 allowed below for chance.
  game.advance(30);
  for (const auto& [name, n] : mostCopies())
    EXPECT_LE(n, early[name] + 8) << name << " copies pile up: they do not end themselves";
  EXPECT_GT(game.control("landings").get<int>(), 0) << "no pickup came down twice";
}

TEST(Gallery, ScreenshotsShowTheBackgroundTheJapaneseTitleTheBarAndTheToastAsTheyChange) {
  Gallery game;
  ASSERT_TRUE(game.driver);
  // Taken after the scene has loaded, so the last check judges only what is logged from here on.
  size_t logStart = game.host->log().lineCount();
  // An unreadable picture becomes an empty RgbImage, so the test goes on to the size check, which
  // stops it with the shot's name.
  auto shoot = [&game](const std::string& name) {
    fs::path file = game.dir.path() / name;
    Json answer = game(Json{{"cmd", "screenshot"}, {"file", file.string()}}.dump());
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    auto picture = test_support::readPng(file);
    EXPECT_TRUE(picture) << file << " is not a picture";
    return picture.value_or(RgbImage{});
  };
  RgbImage loaded = shoot("loaded.png");
  game.click("Canvas/ToastButton");
  game.click("Canvas/BarSetButton");
  game.step(1);
  game.click("Canvas/BarChangeButton");
  game.click("Canvas/CountButton");
  // After 1.2 s the bar's one-second change is over while the toast is still in its two opaque
  // seconds. The further 4 s take the toast past its third second, which gives the settled picture
  // a full bar and no toast.
  game.advance(1.2);
  RgbImage busy = shoot("busy.png");
  game.advance(4);
  RgbImage settled = shoot("settled.png");

  // Colours of the scene file: the camera's background, the bar's frame and the bar itself, the
  // title's ink; the toast is a white band across the middle of the screen.
  using test_support::pixelIs;
  using test_support::rgb;
  const test_support::Rgb background = rgb(0x22343C), frame = rgb(0x1B2A30), bar = rgb(0x5CD65C),
                          title = rgb(0xFFE08A), toast = rgb(0xFFFFFF);
  struct Shot {
    const char* name;
    const RgbImage& picture;
    bool barFilled;
    bool toastShown;
  };
  for (const Shot& shot : {Shot{"loaded", loaded, false, false}, Shot{"busy", busy, true, true},
                           Shot{"settled", settled, true, false}}) {
    // Fatal, and ahead of the pixel checks, so that none of them reads outside a picture of the
    // wrong size.
    ASSERT_EQ(shot.picture.width, 720) << shot.name;
    ASSERT_EQ(shot.picture.height, 1280) << shot.name;
    for (auto [x, y] : {std::pair{5, 5}, {360, 760}, {360, 1275}})
      EXPECT_TRUE(pixelIs(shot.picture, x, y, background)) << shot.name << ": the background";
    // The bar's frame spans x 50..450 at y 816; three quarters of it is x 50..350.
    EXPECT_TRUE(pixelIs(shot.picture, 420, 816, frame)) << shot.name << ": the bar's frame";
    // x 200 lies 150 into the frame, inside the 300 that get filled. The point at 420 lies beyond
    // them and keeps the frame's colour in every shot.
    EXPECT_TRUE(pixelIs(shot.picture, 200, 816, shot.barFilled ? bar : frame))
        << shot.name << ": the bar";
    // One point near each side of the screen, so a toast that does not span the width fails. The
    // same comparison requires both points not to be white in the shots without it.
    for (int x : {60, 700})
      EXPECT_EQ(test_support::isNear(shot.picture.at(x, 640), toast), shot.toastShown)
          << shot.name << ": the toast, " << test_support::pixelAt(shot.picture, x, 640);
    // "ギャラリー" is the left part of the title (x 150..380, y 15..70): its ink must be there.
    EXPECT_GT(test_support::countNear(shot.picture, 150, 15, 230, 55, title, 8), 500)
        << shot.name << ": the Japanese title has no ink";
  }
  EXPECT_TRUE(problemsSince(game.host->log(), logStart).empty())
      << joinLines(problemsSince(game.host->log(), logStart));
}

}  // namespace
}  // namespace engine::testing
