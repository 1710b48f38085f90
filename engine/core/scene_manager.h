#pragma once
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_codec.h"

namespace engine {

class World;
class Registry;
class Resources;

// Scenes by name: assets/scenes/<name>.json. A load started during a frame reads and parses the
// file on a worker thread and takes effect at the end of the frame (FrameLoop's scene switch):
// every object of the old scene is destroyed except those marked to survive scene loads, the
// scene-unloaded listeners run, and the new objects are built. The switch waits for the parse,
// so a headless run switches in the same frame every time.
class SceneManager {
 public:
  SceneManager(World& world, const Registry& registry, Resources& resources)
      : world_(world), registry_(registry), resources_(resources) {}
  ~SceneManager();

  bool exists(std::string_view name) const;
  // Every scene under the resource roots (scenes/<name>.json), sorted, each once (a name found
  // under several roots, in any letter case, is the one the first root gives).
  std::vector<std::string> sceneNames() const;
  // Starts a background load; false (and a logged reason) when there is no such scene.
  bool loadAsync(std::string_view name);
  // Loads at once (driver, command line): the same switch as the frame's, done now. False when
  // the scene is missing or its file is broken (logged with file, line and column); the current
  // scene then stays.
  bool loadNow(std::string_view name);
  bool loadPending() const { return pending_.has_value(); }
  // Lets the game send a load elsewhere (a scene that must come first): given the scene asked
  // for, answers the scene to load, or the same name to let it through. Asked at every load,
  // background or immediate; a gate that throws is logged and the load goes where it was asked.
  using LoadGate = std::function<std::string(const std::string& requested)>;
  void setLoadGate(LoadGate gate) { gate_ = std::move(gate); }
  // The frame's scene switch.
  void applyPendingLoad();
  const std::string& activeSceneName() const;

  using Listener = std::function<void(const std::string& unloadedScene)>;
  // Listeners stay registered for the whole run. A key makes a second registration of the same
  // listener a no-op (every scene controller registers the same static handler).
  void addSceneUnloadedListener(std::string_view key, Listener listener);
  // Handlers for extra top-level sections of scene files ("navigation", "physics"); each runs at
  // every load, with null when the file has no such section.
  using SectionHandler = std::function<void(const Json& section, const std::string& scene)>;
  void setSectionHandler(std::string_view section, SectionHandler handler);
  int loadCount() const { return loadCount_; }

 private:
  struct Parsed {
    std::optional<Json> document;
    std::string error;  // FILE:LINE:COLUMN: what, when there is no document
  };
  struct Pending {
    std::string name;
    std::future<Parsed> parsed;
  };
  void switchTo(const std::string& name, const Json& document);

  World& world_;
  const Registry& registry_;
  Resources& resources_;
  std::optional<Pending> pending_;
  std::vector<std::pair<std::string, Listener>> listeners_;
  std::map<std::string, SectionHandler> sections_;
  LoadGate gate_;
  int loadCount_ = 0;
};

}  // namespace engine
