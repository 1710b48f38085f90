// Buttons and message panels a player must reach lie clear of the advertisement strip at the
// foot of the screen, in both languages. Where things are is read back through the driver, as a
// script driving a real pointer would see it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/screen_box.h"
#include "tests/scenario/shipped_game.h"

namespace engine::testing {
namespace {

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
