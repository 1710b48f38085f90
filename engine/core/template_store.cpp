/*
 * Builds the objects of a template file once and hands out the same root from then on, while scene
 * copies are made from that root by the world. The loaded_ cache also keeps an empty handle for a
 * missing or broken file, so a failed path is not read again.
 */
#include "engine/core/template_store.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace engine {

namespace {
const std::vector<std::string_view> kTemplateExtensions = {".json"};
}

bool TemplateStore::exists(std::string_view path) const {
  return resources_.find(path, kTemplateExtensions).has_value();
}

GameObject TemplateStore::load(std::string_view path) {
  std::string key = toLower(path);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  GameObject root;
  auto file = resources_.findOrLog(path, kTemplateExtensions);
  if (file) {
    std::string error;
    auto doc = readSceneFile(*file, &error);
    if (!doc) {
      log().error(error + " (template " + std::string(path) + " not loaded)");
    } else {
      // A template file is one object; its root is named after the file unless it says otherwise.
      auto wrapped = doc->find("root");
      // The object may sit under "root" or be the whole document.
      Json def = wrapped != doc->end() ? std::move(*wrapped) : std::move(*doc);
      if (def.is_object() && !def.contains("name")) def["name"] = file->stem().string();
      SceneLoader loader(world_, registry_, std::string(path));
      // The loader takes a list, so the single definition is wrapped in one.
      auto roots = loader.build(Json::array({std::move(def)}), Realm::Template);
      if (!roots.empty()) root = roots.front();
    }
  }
  loaded_[key] = root;
  return root;
}

GameObject TemplateStore::instantiate(std::string_view path, GameObject parent) {
  GameObject t = load(path);
  if (!t) return {};
  return world_.instantiate(t, parent);
}

}  // namespace engine
