#pragma once
// A host on the shipped assets with a driver, for end-to-end scripts that check what they see.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/framework/Base.h"
#include "game/framework/_BGM.h"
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

struct ShippedGame {
  TempDir dir;
  std::unique_ptr<EngineHost> host;
  std::unique_ptr<Driver> driver;
  explicit ShippedGame(uint64_t seed = 1, const std::string& language = "English") {
    // The game's statics live for a whole run; each game here is a run of its own.
    Base::ResetStatics();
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
};

}  // namespace engine::testing
