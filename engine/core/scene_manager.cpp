/*
 * Turns a scene name into a running scene in two stages: a request finds the file and has it
 * parsed on another thread, and a later call waits for that parse and swaps the world's contents
 * on the calling thread. At most one request is held, in pending_, and a newer one replaces it.
 * The world is changed only once a document has parsed, so a missing or broken file costs nothing
 * but a log line. An immediate load runs both stages back to back along the same path.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace engine {

namespace {
const std::vector<std::string_view> kSceneExtensions = {".json"};
}  // namespace

SceneManager::~SceneManager() {
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
}

bool SceneManager::exists(std::string_view name) const {
  return resources_.find("scenes/" + std::string(name), kSceneExtensions).has_value();
}

std::vector<std::string> SceneManager::sceneNames() const {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> byKey;  // lower-cased name -> name as the file spells it
  for (const fs::path& root : resources_.roots()) {
    // With an error code, a root that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code ec;
    // Resource paths ignore case, so "Scenes/" is a scene folder too.
    for (const auto& folder : fs::directory_iterator(root, ec)) {
      if (toLower(folder.path().filename().string()) != "scenes" || !folder.is_directory(ec))
        continue;
      for (const auto& entry : fs::directory_iterator(folder.path(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string ext = toLower(entry.path().extension().string());
        if (std::find(kSceneExtensions.begin(), kSceneExtensions.end(), ext) ==
            kSceneExtensions.end())
          continue;
        std::string name = entry.path().stem().string();
        byKey.emplace(toLower(name), name);
      }
    }
  }
  std::vector<std::string> names;
  for (auto& [key, name] : byKey) names.push_back(std::move(name));
  // The map is ordered by lower-cased key; this orders by the real spelling, where capitals come
  // first: "Zoo" before "arena".
  std::sort(names.begin(), names.end());
  return names;
}

const std::string& SceneManager::activeSceneName() const { return world_.activeSceneName(); }

bool SceneManager::loadAsync(std::string_view requested) {
  std::string name(requested);
  if (gate_) {
    try {
      std::string to = gate_(name);
      // An empty answer counts as letting the load through. The gate's own answer is not put to
      // the gate again.
      if (!to.empty() && to != name) {
        log().info("scene load of " + name + " sent to " + to);
        name = std::move(to);
      }
    } catch (const std::exception& e) {
      log().error("scene load gate failed for " + name + ": " + e.what());
    }
  }
  auto file = resources_.findOrLog("scenes/" + std::string(name), kSceneExtensions);
  if (!file) {
    log().error("scene not found: " + std::string(name));
    // An earlier pending load stays in place; only a request that finds its file replaces it.
    return false;
  }
  if (pending_)
    log().warning("scene load of " + pending_->name + " replaced by " + std::string(name));
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
  auto parse = [file = *file] {
    Parsed p;
    p.document = readSceneFile(file, &p.error);
    return p;
  };
  pending_ = Pending{std::string(name), std::async(std::launch::async, parse)};
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  if (!loadAsync(name)) return false;
  // applyPendingLoad returns nothing, but only a completed switch raises the count, so an
  // unchanged count means the parse failed.
  int before = loadCount_;
  applyPendingLoad();
  return loadCount_ > before;
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  // Taken out and cleared before the switch, so that a load requested by a listener or hook during
  // it is kept as the next pending load.
  Pending p = std::move(*pending_);
  pending_.reset();
  Parsed parsed = p.parsed.get();
  if (!parsed.document) {
    bool hasScene = !world_.activeSceneName().empty();
    log().error(parsed.error + " (scene " + p.name + " not loaded" +
                (hasScene ? "; the current scene stays)" : ")"));
    return;
  }
  switchTo(p.name, *parsed.document);
}

void SceneManager::switchTo(const std::string& name, const Json& document) {
  std::string old = world_.activeSceneName();
  // The old objects are gone before the listeners run, while the world still carries the old
  // scene's name.
  world_.unloadSceneObjects();
  if (!old.empty() || loadCount_ > 0)
    for (auto& [key, listener] : listeners_) listener(old);
  world_.setActiveSceneName(name);
  ++loadCount_;
  // Sections first: a navigation mesh or physics settings must exist when behaviours wake.
  // Every handler runs, with null for a section the file lacks, so nothing of the last scene's
  // (its navigation mesh, its gravity) lingers.
  for (auto& [section, handler] : sections_)
    handler(document.contains(section) ? document[section] : Json(), name);
  SceneLoader loader(world_, registry_, "scenes/" + name);
  static const Json kNoObjects = Json::array();
  auto objects = document.find("objects");
  loader.build(objects != document.end() ? *objects : kNoObjects, Realm::Scene);
  log().info("scene loaded >- " + name);
}

void SceneManager::addSceneUnloadedListener(std::string_view key, Listener listener) {
  // An empty key never matches, so listeners without one are all added. For a repeated key the
  // first listener stays.
  for (auto& [k, l] : listeners_)
    if (!key.empty() && k == key) return;
  listeners_.emplace_back(std::string(key), std::move(listener));
}

void SceneManager::setSectionHandler(std::string_view section, SectionHandler handler) {
  // Unlike listeners, a second handler for a section replaces the first. The map makes handlers
  // run in order of section name, not of registration.
  sections_[std::string(section)] = std::move(handler);
}

}  // namespace engine
