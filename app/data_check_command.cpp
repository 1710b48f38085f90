#include "app/data_check_command.h"

#include <stdlib.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine_host.h"
#include "game/data/DataCheck.h"
#include "game/types/SceneCheck.h"
#include "game/types/register_game.h"

namespace {

// A data folder of the check's own, removed afterwards: the check must never open (or create)
// the player's saved progress.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "marrowfen-check-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int runDataCheck(const std::filesystem::path& assets, const std::filesystem::path& generated) {
  ScratchFolder data;
  if (data.path().empty()) {
    std::cerr << "marrowfen: check-data: cannot make a scratch folder under "
              << std::filesystem::temp_directory_path().string() << "\n";
    return 1;
  }
  // A quiet headless host: scenes and templates are judged by its registry, with the game's
  // types, and by the sprite and clip codecs that reach its renderer and audio.
  engine::HostOptions options;
  options.assetsDir = assets;
  options.generatedDir = generated;
  options.dataDir = data.path();
  options.silentAudio = true;
  options.recordUrls = true;
  options.echoLog = false;
  options.registerTypes = registerGameTypes;
  std::string error;
  auto host = engine::EngineHost::start(options, &error);
  if (!host) {
    std::cerr << "marrowfen: check-data: " << error << "\n";
    return 1;
  }

  std::vector<std::string> problems = CheckMasterData(host->resources());
  for (std::string& p : CheckSceneFiles(host->registry(), host->resources())) {
    problems.push_back(std::move(p));
  }
  host.reset();
  for (const std::string& p : problems) std::cout << p << "\n";
  if (!problems.empty()) {
    std::cerr << "marrowfen: check-data found " << problems.size() << " problem"
              << (problems.size() == 1 ? "" : "s") << "\n";
    return 1;
  }
  std::cerr << "marrowfen: check-data found no problems\n";
  return 0;
}
