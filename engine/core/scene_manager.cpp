#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace engine {

namespace {
const std::vector<std::string_view> kSceneExtensions = {".json"};

Json parseScene(const std::filesystem::path& file) {
  auto text = readFile(file);
  if (!text) return Json();
  return Json::parse(*text, nullptr, false);
}
}  // namespace

SceneManager::~SceneManager() {
  if (pending_ && pending_->document.valid()) pending_->document.wait();
}

bool SceneManager::exists(std::string_view name) const {
  return resources_.find("scenes/" + std::string(name), kSceneExtensions).has_value();
}

const std::string& SceneManager::activeSceneName() const { return world_.activeSceneName(); }

bool SceneManager::loadAsync(std::string_view name) {
  auto file = resources_.findOrLog("scenes/" + std::string(name), kSceneExtensions);
  if (!file) {
    log().error("scene not found: " + std::string(name));
    return false;
  }
  if (pending_)
    log().warning("scene load of " + pending_->name + " replaced by " + std::string(name));
  if (pending_ && pending_->document.valid()) pending_->document.wait();
  pending_ = Pending{std::string(name), std::async(std::launch::async, parseScene, *file)};
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  if (!loadAsync(name)) return false;
  applyPendingLoad();
  return true;
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  Pending p = std::move(*pending_);
  pending_.reset();
  Json doc = p.document.get();
  if (doc.is_discarded() || !doc.is_object()) {
    log().error("scenes/" + p.name + ": not a valid scene file; the current scene stays");
    return;
  }
  switchTo(p.name, doc);
}

void SceneManager::switchTo(const std::string& name, const Json& document) {
  std::string old = world_.activeSceneName();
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
  loader.build(document.value("objects", Json::array()), Realm::Scene);
  log().info("scene loaded >- " + name);
}

void SceneManager::addSceneUnloadedListener(std::string_view key, Listener listener) {
  for (auto& [k, l] : listeners_)
    if (!key.empty() && k == key) return;
  listeners_.emplace_back(std::string(key), std::move(listener));
}

void SceneManager::setSectionHandler(std::string_view section, SectionHandler handler) {
  sections_[std::string(section)] = std::move(handler);
}

}  // namespace engine
