// Buttons and message panels a player must reach lie clear of the advertisement strip at the
// foot of the screen, in both languages. Where things are is read back through the driver, as a
// script driving a real pointer would see it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

// A rectangle on the reference screen, y down.
struct ScreenBox {
  float left, top, right, bottom;
  bool overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// From the driver's answers: the centre ("point") and the rectangle's size ("find"), which is
// enough for the unscaled panels and buttons checked here.
ScreenBox screenBox(ShippedGame& game, const std::string& path) {
  Json found = game(Json{{"cmd", "find"}, {"path", path}}.dump());
  EXPECT_EQ(found["found"], true) << path;
  if (found["found"] != true) return {0, 0, 0, 0};
  Json centre = game(Json{{"cmd", "point"}, {"path", path}}.dump())["screen"];
  float x = centre[0].get<float>(), y = centre[1].get<float>();
  float w = found["size"][0].get<float>() / 2, h = found["size"][1].get<float>() / 2;
  return {x - w, y - h, x + w, y + h};
}

struct Clearance {
  const char* scene;
  std::vector<std::string> paths;
};

TEST(BannerClearance, ReachableButtonsAndPanelsLieClearOfTheBannerStrip) {
  const std::vector<Clearance> cases = {
      // The editor's set and level-up buttons under the chosen insect.
      {"chars",
       {"Canvas/RightTop/Chars/CHarPnll2/ChpnCon/ccpnl/TeamSetBtn",
        "Canvas/RightTop/Chars/CHarPnll2/ChpnCon/ccpnl/LvlUpBtn"}},
      // The opening's story panel, three lines of message, and its "tap to go on" mark.
      {"op", {"Canvas/MsgPanel", "Canvas/nxtbtn/_C262298", "Canvas/nxtbtn/nextmark"}},
  };
  for (const std::string language : {"English", "Japanese"})
    for (const Clearance& c : cases) {
      SCOPED_TRACE(std::string(c.scene) + " in " + language);
      ShippedGame game(1, language);
      ASSERT_TRUE(game.driver);
      game(R"({"cmd":"call","path":"static","component":"dDataBeetle","method":"AddStarterTeam"})");
      // The map puts the banner up; it stays over every scene after it.
      game(R"({"cmd":"load","scene":"map"})");
      game(R"({"cmd":"advance","seconds":1.5})");
      game(Json{{"cmd", "load"}, {"scene", c.scene}}.dump());
      game(R"({"cmd":"advance","seconds":1.5})");
      ScreenBox banner = screenBox(game, "AdOverlay/AdBanner");
      ASSERT_GT(banner.bottom - banner.top, 0);
      for (const std::string& path : c.paths) {
        ScreenBox box = screenBox(game, path);
        EXPECT_GT(box.bottom - box.top, 0) << path;
        EXPECT_FALSE(box.overlaps(banner)) << path << " reaches down to screen y " << box.bottom
                                           << ", the banner starts at " << banner.top;
      }
    }
}

}  // namespace
}  // namespace engine::testing
