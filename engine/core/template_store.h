#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace engine {

class World;
class Registry;
class Resources;

// Templates (object blueprints) by resource path ("Prefab/enemy1" is assets/Prefab/enemy1.json).
// A template is built once into the world's template store, where it is never found, started or
// drawn; instantiating copies it into the scene as "<name>(Clone)".
class TemplateStore {
 public:
  TemplateStore(World& world, const Registry& registry, Resources& resources)
      : world_(world), registry_(registry), resources_(resources) {}

  // The template root, or none when no template file is at `path` (logged once by Resources).
  GameObject load(std::string_view path);
  bool exists(std::string_view path) const;
  GameObject instantiate(std::string_view path, GameObject parent = {});

 private:
  World& world_;
  const Registry& registry_;
  Resources& resources_;
  std::map<std::string, GameObject> loaded_;  // by lower-cased path; none when missing
};

}  // namespace engine
