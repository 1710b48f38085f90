#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/value_codec.h"
#include "engine/core/world.h"

namespace engine {

class Registry;

// Builds objects from the JSON of scene and template files:
//   {"name": N, "tag": T, "layer": L, "active": B, "position": [x,y,z], "rotation": deg,
//    "scale": [x,y,z], "size": [w,h], "components": [{"type": C, field: value...}],
//    "children": [...]}
// Object references ({"path": P}) are resolved after the whole file is built, first among the
// file's own objects (inactive ones too), then in the loaded scenes. A problem with one field is
// logged with the file, object path and field, and the rest of the file still loads.
class SceneLoader {
 public:
  // Objects deeper than this in one file are left out (with a logged reason): building, copying
  // and destroying a tree recurse once per level.
  static constexpr int kMaxObjectDepth = 256;
  // A field value nested deeper than this (lists in lists...) is refused.
  static constexpr int kMaxValueDepth = 64;
  // What a whole file may nest: two levels per object (the object and its children list), a
  // scene's or template's wrapping, a component list and a field value.
  static constexpr int kMaxFileDepth = 2 * kMaxObjectDepth + kMaxValueDepth + 8;

  SceneLoader(World& world, const Registry& registry, std::string sourceName)
      : world_(world), registry_(registry), source_(std::move(sourceName)) {}

  // Builds every object of `objects` (a JSON list) under `parent` or at the root of `realm`.
  // Behaviours are awoken once the whole list is built.
  std::vector<GameObject> build(const Json& objects, Realm realm, GameObject parent = {});
  int errorCount() const { return errors_; }

 private:
  GameObject buildObject(const Json& def, Realm realm, GameObject parent, const std::string& where,
                         int depth);
  void applyFields(Component& component, const Json& def, const std::string& where, bool refsOnly);
  void error(const std::string& where, const std::string& what);

  struct PendingRefs {
    Ref<Component> component;
    const Json* def;
    std::string where;
  };
  World& world_;
  const Registry& registry_;
  std::string source_;
  std::vector<GameObject> built_;
  std::vector<PendingRefs> pending_;
  int errors_ = 0;
};

// How an object reference inside a file is looked up first, before the loaded world: the first
// name of `path` among all of the file's objects (`built`), each further name among the children
// of the one before. None when the file has no such object.
GameObject resolveInFile(const std::vector<GameObject>& built, std::string_view path);

bool isObjectReference(const Json& value);

// Reads a scene or template file: a JSON object within kMaxFileDepth, without repeated keys. On
// failure answers none, and `error` reads "FILE:LINE:COLUMN: what" ("FILE: what" when the file
// cannot be read). It builds nothing, so it also serves checks of the shipped files.
std::optional<Json> readSceneFile(const std::filesystem::path& file, std::string* error);

}  // namespace engine
