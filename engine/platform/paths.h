#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/environment.h"

namespace engine {

// Where the game keeps its files, by the XDG base directory rules: saves in
// $XDG_DATA_HOME/marrowfen (else ~/.local/share/marrowfen), the settings override in
// $XDG_CONFIG_HOME/marrowfen (else ~/.config/marrowfen). A variable that is unset, empty or not
// an absolute path is ignored, as the rules require. --data-dir replaces the data folder.
struct Paths {
  static constexpr const char* kAppFolder = "marrowfen";

  std::filesystem::path dataDir;
  // Empty when no home folder can be found; the override is then not read.
  std::filesystem::path configDir;

  // Fails (with `error`) only when there is no data folder: no --data-dir and no home folder.
  static std::optional<Paths> resolve(const Environment& env,
                                      const std::filesystem::path& dataDirOverride,
                                      std::string* error);
  // $XDG_DATA_HOME or ~/.local/share, $XDG_CONFIG_HOME or ~/.config; empty when unknown.
  static std::filesystem::path dataHome(const Environment& env);
  static std::filesystem::path configHome(const Environment& env);

  // Creates the data folder and its missing parents (mode 0700, as the rules ask).
  bool createDataDir(std::string* error) const;
  // Creates `dir` and its missing parents with mode 0700; false (with `error`) when a part of
  // it exists and is not a folder, or cannot be made.
  static bool createPrivateDirectories(const std::filesystem::path& dir, std::string* error);

  std::filesystem::path prefsFile() const;
  std::filesystem::path settingsOverrideFile() const;
};

}  // namespace engine
