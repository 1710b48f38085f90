// The game's window carries the caption and icon its settings give, on SDL's offscreen video
// driver: a run whose icon picture is missing still opens its window, and says what it missed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/renderer.h"
#include "engine/runtime/engine_host.h"
#include "tests/engine/platform/test_support.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The file's folder is created first, since SDL_image does not create it. A failed ASSERT leaves
// only this helper, not the test that called it. The fill colour is read in ARGB order, so its
// leading FF makes the icon opaque.
void writeIcon(const fs::path& file) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF3A9A40);
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

TEST(WindowIdentity, CaptionAndIconComeFromTheSettings) {
  struct Case {
    const char* name;
    const char* title;  // the settings' windowTitle, or none
    const char* icon;   // the settings' windowIcon, or none
    const char* caption;
    bool hasIcon;
    const char* logged;  // a line the run must log, or none
  };
  const Case cases[] = {
      {"both set", "Fen Window", "Sprites/testicon", "Fen Window", true, nullptr},
      {"no title: the product name", nullptr, "Sprites/testicon", "fenproduct", true, nullptr},
      {"no icon named", "Fen Window", nullptr, "Fen Window", false, nullptr},
      {"the icon picture missing", "Fen Window", "Sprites/nothing", "Fen Window", false,
       "missing resource: Sprites/nothing"},
  };
  // SDL reads this hint when its video subsystem starts, so it has to be set before the first
  // host.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir assets, data;
    // The project's own settings are the base, so the host gets a complete file. Both window keys
    // are erased before a case sets its own, so a null in the table really means an absent key;
    // erasing a key that is not there does nothing.
    Json settings = Json::parse(readFile(fs::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json"));
    settings["productName"] = "fenproduct";
    settings.erase("windowTitle");
    settings.erase("windowIcon");
    if (c.title) settings["windowTitle"] = c.title;
    if (c.icon) settings["windowIcon"] = c.icon;
    writeFile(assets.path() / "settings.json", settings.dump());
    // The icon is written in each case, so the missing one comes from the name in the settings
    // alone. Settings name the picture without its extension.
    writeIcon(assets.path() / "Sprites/testicon.png");

    HostOptions options;
    options.display = HostOptions::Display::Windowed;
    options.assetsDir = assets.path();
    options.dataDir = data.path();
    options.language = "English";
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    std::string error;
    // Declared after the two temporary directories, so the host is destroyed before them at the
    // end of each pass.
    std::unique_ptr<EngineHost> host = EngineHost::start(options, &error);
    // The skip returns from the whole test, so the remaining cases are not tried either.
    if (!host) GTEST_SKIP() << "no window here: " << error;
    SDL_Window* window = host->renderer().window();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), c.caption);
    EXPECT_EQ(host->renderer().hasWindowIcon(), c.hasIcon);
    // Null means that the case expects no particular line, and it must not reach find, which needs
    // a real string.
    if (c.logged) {
      bool found = false;
      for (const std::string& line : host->log().lines())
        found = found || line.find(c.logged) != std::string::npos;
      EXPECT_TRUE(found) << c.logged;
    }
  }
}

}  // namespace
}  // namespace engine::testing
