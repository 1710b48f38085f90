// The marrowfen executable: reads the command line, starts the engine host with the game's types
// and runs it in a window, headless for a number of frames, or under the automation driver.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_check_command.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/driver/driver.h"
#include "engine/platform/settings.h"
#include "engine/runtime/engine_host.h"
#include "game/types/register_game.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsageError = 2;
constexpr long kDefaultHeadlessFrames = 300;

std::string envText(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Where an installed game keeps its resources: PREFIX/bin/marrowfen reads
// PREFIX/share/marrowfen (assets/ and generated/). Empty when this executable is not installed.
fs::path installedData() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path dir = exe.parent_path().parent_path() / MARROWFEN_INSTALL_DATA;
  return fs::is_directory(dir / "assets", ec) ? dir : fs::path();
}

// The shipped resources: $MARROWFEN_ASSETS when set, else the installed ones, else the source
// tree's assets/.
fs::path assetsDir() {
  std::string over = envText("MARROWFEN_ASSETS");
  if (!over.empty()) return over;
  if (fs::path installed = installedData(); !installed.empty()) return installed / "assets";
  return fs::path(MARROWFEN_SOURCE_DIR) / "assets";
}

// The art and sound made at build time sit beside the executable's folder (build/app/marrowfen
// reads build/generated), or among the installed resources. Empty when there is none.
fs::path generatedDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path dir = exe.parent_path().parent_path() / "generated";
  if (fs::is_directory(dir, ec)) return dir;
  if (fs::path installed = installedData(); !installed.empty()) return installed / "generated";
  return {};
}

bool hasDisplay() { return !envText("DISPLAY").empty() || !envText("WAYLAND_DISPLAY").empty(); }

int printVersion(const fs::path& assets) {
  std::string error;
  auto settings = engine::Settings::load(assets / "settings.json", {}, &error);
  if (!settings) {
    std::cerr << "marrowfen: " << error << "\n";
    return 1;
  }
  std::cout << settings->productName() << " " << settings->version() << "\n";
  return 0;
}

// The scene a run starts in when none is named: the game's logo splash, which goes on to the
// title and the map as a player meets them.
std::string defaultScene(engine::SceneManager& scenes) {
  for (const char* name : {"logo", "title", "sandbox"})
    if (scenes.exists(name)) return name;
  return "";
}

int play(const CommandLine& cl) {
  bool headless = cl.display == CommandLine::Display::Headless;
  if (!headless && !hasDisplay()) {
    std::cerr << "marrowfen: no display (DISPLAY and WAYLAND_DISPLAY are unset); run "
                 "\"marrowfen --headless\", or play under a virtual display with "
                 "\"xvfb-run marrowfen\"\n";
    return 1;
  }

  engine::HostOptions options;
  options.display = headless ? engine::HostOptions::Display::Headless
                    : cl.display == CommandLine::Display::Fullscreen
                        ? engine::HostOptions::Display::Fullscreen
                        : engine::HostOptions::Display::Windowed;
  options.assetsDir = assetsDir();
  options.generatedDir = generatedDir();
  options.dataDir = cl.dataDir;
  options.language = cl.language;
  // Headless runs repeat by default; a player gets a fresh sequence each time they play.
  options.seed = cl.seed ? *cl.seed : headless ? 1 : std::random_device()();
  options.silentAudio = headless;
  options.recordUrls = headless;
  options.registerTypes = registerGameTypes;

  std::string error;
  auto host = engine::EngineHost::start(options, &error);
  if (!host) {
    std::cerr << "marrowfen: " << error << "\n";
    return 1;
  }
  host->log().info("seed >- " + std::to_string(options.seed));

  std::string scene = cl.scene.empty() ? defaultScene(host->scenes()) : cl.scene;
  if (!cl.scene.empty() && !host->scenes().exists(cl.scene)) {
    std::cerr << "marrowfen: no scene \"" << cl.scene << "\" under "
              << (options.assetsDir / "scenes").string() << "\n";
    return kUsageError;
  }
  if (scene.empty()) {
    host->log().warning("no scene to start in (logo, title or sandbox)");
  } else if (!host->scenes().loadNow(scene)) {
    // Running on would only show an empty world (and picture it) as if all were well.
    std::cerr << "marrowfen: scene \"" << scene << "\" could not start (see the error above)\n";
    return 1;
  }

  int code = 0;
  if (cl.driver) {
    if (cl.frames) host->runFrames(static_cast<int>(*cl.frames));
    engine::Driver driver(*host);
    // In a window the game keeps its own real-time loop, so a real pointer can play beside the
    // script; headless runs step only when asked.
    code = headless || cl.frames ? driver.run(std::cin, std::cout)
                                 : driver.runBesideWindow(std::cin, std::cout);
  } else if (headless || cl.frames) {
    long frames = cl.frames.value_or(kDefaultHeadlessFrames);
    for (long i = 0; i < frames; ++i) {
      if (!headless && !host->pumpEvents()) break;
      host->runFrame();
    }
  } else {
    host->runWindowed();
  }

  if (!cl.screenshot.empty() && !host->screenshot(cl.screenshot)) {
    std::cerr << "marrowfen: could not write the screenshot " << cl.screenshot << "\n";
    return 1;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = CommandLine::parse(args, &error);
  if (!cl) {
    std::cerr << "marrowfen: " << error << "\n"
              << "run \"marrowfen --help\" for the options\n";
    return kUsageError;
  }
  switch (cl->action) {
    case CommandLine::Action::Help:
      std::cout << CommandLine::usage();
      return 0;
    case CommandLine::Action::Version:
      return printVersion(assetsDir());
    case CommandLine::Action::CheckData:
      return runDataCheck(assetsDir(), generatedDir());
    case CommandLine::Action::Play:
      break;
  }
  return play(*cl);
}
