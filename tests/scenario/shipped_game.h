#pragma once
// A host on the shipped assets with a driver, for end-to-end scripts that check what they see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/battle/bMain.h"
#include "game/framework/Base.h"
#include "game/framework/_BGM.h"
#include "game/services/VorlBannerControl.h"
#include "game/types/register_game.h"
#include "tests/engine/driver/driver_fixture.h"

namespace engine::testing {

inline const std::filesystem::path kAssets = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
inline const std::filesystem::path kGenerated =
    std::filesystem::path(MARROWFEN_BINARY_DIR) / "generated";

// Options of a quiet, repeatable run: no sound device, no browser, no echo of the log.
inline HostOptions quietOptions(const std::filesystem::path& assets, uint64_t seed,
                                const std::string& language = "English") {
  HostOptions options;
  options.assetsDir = assets;
  if (std::filesystem::is_directory(kGenerated)) options.generatedDir = kGenerated;
  options.language = language;
  options.seed = seed;
  options.silentAudio = true;
  options.recordUrls = true;
  options.echoLog = false;
  return options;
}

inline void registerGame(Registry& registry) { registerGameTypes(registry); }

// Where the scripts leave the pictures they take, for a developer to look over: in this build's
// folder, so two checkouts running the suite at once never write over each other's. Told once
// per test program.
inline std::string picturePath(const std::string& name) {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::path(MARROWFEN_BINARY_DIR) / "test-pictures";
    std::filesystem::create_directories(d);
    std::printf("pictures of the scenes in %s\n", d.string().c_str());
    return d;
  }();
  return (dir / name).string();
}

// The lines of `log` from index `first` on that show something broken: every error line (a scene
// file that does not read, a behaviour whose start-up or update threw, named by object path and
// type) and every resource asked for that does not exist. A lookup that finds nothing is not among
// them: scenes may leave optional objects out.
inline std::vector<std::string> problemsSince(Log& log, size_t first) {
  std::vector<std::string> problems;
  const std::vector<std::string>& lines = log.lines();
  for (size_t i = first; i < lines.size(); ++i)
    if (log.level(i) == Log::Level::Error ||
        lines[i].find(Resources::kMissingMarker) != std::string::npos)
      problems.push_back(lines[i]);
  return problems;
}

// The lines, one per distinct line in the order first seen, each on a line of its own: a
// behaviour that throws in every update says so once, with how often.
inline std::string joinLines(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, int>> distinct;
  for (const std::string& line : lines) {
    auto it = std::find_if(distinct.begin(), distinct.end(),
                           [&line](const auto& seen) { return seen.first == line; });
    if (it == distinct.end())
      distinct.emplace_back(line, 1);
    else
      ++it->second;
  }
  std::string out;
  for (const auto& [line, times] : distinct)
    out += "\n  " + line + (times > 1 ? " (" + std::to_string(times) + " times)" : "");
  return out;
}

struct ShippedGame {
  TempDir dir;
  std::unique_ptr<EngineHost> host;
  std::unique_ptr<Driver> driver;
  explicit ShippedGame(uint64_t seed = 1, const std::string& language = "English") {
    // The game's statics live for a whole run; each game here is a run of its own.
    Base::ResetStatics();
    bMain::ResetStatics();
    VorlBannerControl::ResetStatics();
    _BGM::DontDestroyEnabled = true;
    HostOptions options = quietOptions(kAssets, seed, language);
    options.registerTypes = registerGame;
    options.dataDir = dir.path() / "data";
    std::string error;
    host = EngineHost::start(options, &error);
    if (!host)
      ADD_FAILURE() << error;
    else
      driver = std::make_unique<Driver>(*host);
  }
  Json operator()(const std::string& request) { return ask(*driver, request); }
  // Stores a whole progress record through the game's own saver; the driver's answer is returned.
  Json saveRecord(const Json& record) {
    return (*this)(Json{{"cmd", "call"},
                        {"path", "static"},
                        {"component", "dDataBeetle"},
                        {"method", "MySave"},
                        {"args", Json::array({record})}}
                       .dump());
  }
};

}  // namespace engine::testing
