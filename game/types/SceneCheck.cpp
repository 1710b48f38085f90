/*
 * Loads each scene and template file, builds its objects in a scratch world and collects a line of
 * text for each problem found. A FileChecker serves one file: it walks the object tree, checks
 * keys and components, and sets fields through the registry, reading each one back to see whether
 * what it names was found. Values that refer to objects are held in a pending list until the whole
 * tree is built, then applied with an object resolver installed. Problems are located by carrying
 * a JSON pointer down the walk, which JsonPlaces turns into a line and column.
 */
#include "game/types/SceneCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/json_reader.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "game/types/JsonPlaces.h"

namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::GameObject;
using engine::Json;

enum class FileKind { Scene, Template };

struct ContentFile {
  fs::path path;
  FileKind kind;
};

// The scene and template files under each root, in a stable order. Folder names match in any
// letter case, as resource paths do.
std::vector<ContentFile> ContentFiles(const engine::Resources& resources) {
  std::vector<ContentFile> files;
  for (const fs::path& root : resources.roots()) {
    // With an error code, a root or folder that cannot be opened gives an empty listing instead of
    // an exception.
    std::error_code ec;
    for (const auto& top : fs::directory_iterator(root, ec)) {
      if (!top.is_directory(ec)) continue;
      std::string folder = engine::toLower(top.path().filename().string());
      FileKind kind = FileKind::Scene;
      if (folder == "prefab" || folder == "prefabs") {
        kind = FileKind::Template;
      } else if (folder != "scenes") {
        continue;
      }
      for (const auto& entry : fs::recursive_directory_iterator(top.path(), ec)) {
        if (entry.is_regular_file(ec) &&
            engine::toLower(entry.path().extension().string()) == ".json") {
          files.push_back({entry.path(), kind});
        }
      }
    }
  }
  // Directory iteration has no specified order; sorting makes the problems come out in the same
  // order on each run.
  std::sort(files.begin(), files.end(),
            [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
  return files;
}

// True when arrays and objects nest more than the given number of levels: [[1]] is deeper than 1
// but not deeper than 2. The recursion stops at the limit, so a very deep value costs no more
// stack than the limit allows.
bool DeeperThan(const Json& value, int levels) {
  if (!value.is_array() && !value.is_object()) return false;
  if (levels <= 0) return true;
  for (const auto& item : value) {
    if (DeeperThan(item, levels - 1)) return true;
  }
  return false;
}

// The slash is part of the match, so a text that merely begins with "prefab", such as
// "prefabricated", is not taken for a path.
bool NamesTemplate(std::string_view text) {
  std::string lower = engine::toLower(text);
  return lower.starts_with("prefab/") || lower.starts_with("prefabs/");
}

// One file: its objects are built bare into a scratch world, in the template realm, where
// nothing is ever woken, started or drawn; components get their fields set as the loader sets
// them, so every codec judges the value it would be given.
class FileChecker {
 public:
  // The file path, the text and the problem list are kept by reference or view, so they must
  // outlive the checker.
  FileChecker(const engine::Registry& registry, engine::Resources& resources, const fs::path& file,
              std::string_view text, std::vector<std::string>& problems)
      : registry_(registry),
        resources_(resources),
        file_(file),
        text_(text),
        places_(text),
        problems_(problems) {}

  void CheckScene(const Json& document) {
    // A scene without "objects" is accepted as having nothing to check.
    auto objects = document.find("objects");
    if (objects == document.end()) return;
    const std::string at = JsonPlaces::child("", "objects");
    if (!objects->is_array()) {
      Report(at, "", "objects: expected a list of objects");
      return;
    }
    for (size_t i = 0; i < objects->size(); ++i) {
      CheckObject((*objects)[i], JsonPlaces::child(at, i), {}, "", 1, "");
    }
    ApplyReferences();
  }

  // A template file is one object, or {"root": object}; its root is named after the file
  // unless it says otherwise.
  void CheckTemplate(const Json& document) {
    auto root = document.find("root");
    if (root != document.end()) {
      CheckObject(*root, JsonPlaces::child("", "root"), {}, "", 1, file_.stem().string());
    } else {
      CheckObject(document, "", {}, "", 1, file_.stem().string());
    }
    ApplyReferences();
  }

 private:
  // A field value waiting to be set. It points into the parsed document and at a component in the
  // scratch world, so both must stay in place until the value has been applied.
  struct Pending {
    Component* component;
    const engine::FieldInfo* field;
    const Json* value;
    std::string pointer, where, label;
  };

  // If the pointer is not in the text, the place reported is that of its nearest ancestor. An
  // empty where leaves out the object path and its colon.
  void Report(const std::string& pointer, const std::string& where, const std::string& what) {
    auto [line, column] = places_.lineAndColumn(places_.offset(pointer));
    engine::JsonError error{line, column, where.empty() ? what : where + ": " + what};
    problems_.push_back(error.describeIn(file_));
  }

  void CheckObject(const Json& def, const std::string& pointer, GameObject parent,
                   const std::string& parentPath, int depth, const std::string& defaultName) {
    if (!def.is_object()) {
      Report(pointer, parentPath, "expected an object");
      return;
    }
    // Top objects have depth 1, so an object at exactly the limit is still checked. One level
    // further is reported once and its whole subtree is skipped.
    if (depth > engine::SceneLoader::kMaxObjectDepth) {
      Report(pointer, parentPath,
             "children nested deeper than " + std::to_string(engine::SceneLoader::kMaxObjectDepth) +
                 " levels are left out");
      return;
    }
    // A "name" text in the file wins over the default, and an empty default becomes "GameObject".
    // A "name" of another kind is reported by the key check below, while the object keeps the
    // default.
    std::string name = defaultName.empty() ? "GameObject" : defaultName;
    if (auto it = def.find("name"); it != def.end() && it->is_string()) {
      name = it->get<std::string>();
    }
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject g =
        parent ? world_.create(name, parent) : world_.createIn(name, engine::Realm::Template);
    // Added before the children are visited, so parents precede their descendants in the list that
    // references are looked up in.
    built_.push_back(g);

    // This pass also reports "components" or "children" that are not lists, which is why the two
    // blocks below can pass over them silently.
    for (auto it = def.begin(); it != def.end(); ++it) {
      std::string problem = ObjectKeyProblem(it.key(), it.value());
      if (!problem.empty()) Report(JsonPlaces::child(pointer, it.key()), where, problem);
    }
    if (auto it = def.find("components"); it != def.end() && it->is_array()) {
      std::string at = JsonPlaces::child(pointer, "components");
      for (size_t i = 0; i < it->size(); ++i) {
        CheckComponent((*it)[i], JsonPlaces::child(at, i), g, where);
      }
    }
    if (auto it = def.find("children"); it != def.end() && it->is_array()) {
      std::string at = JsonPlaces::child(pointer, "children");
      for (size_t i = 0; i < it->size(); ++i) {
        CheckObject((*it)[i], JsonPlaces::child(at, i), g, where, depth + 1, "");
      }
    }
  }

  // The keys of an object as the loader reads them; a key it does not know is silently
  // ignored there, so a misspelt one would lose its setting without a word.
  static std::string ObjectKeyProblem(const std::string& key, const Json& value) {
    // Filled by the vector codecs below; the decoded vectors themselves are dropped, since only
    // success or failure matters here.
    std::string error;
    if (key == "name" || key == "tag") {
      if (!value.is_string()) return key + ": expected a text";
    } else if (key == "layer") {
      // The kind is tested before the range, so 31 passes while 32, -1 and 3.0 are all reported.
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31) {
        return "layer: expected a whole number from 0 to 31";
      }
    } else if (key == "active") {
      if (!value.is_boolean()) return "active: expected true or false";
    } else if (key == "rotation") {
      if (!value.is_number()) return "rotation: expected a number of degrees";
    } else if (key == "position" || key == "scale") {
      engine::Vec3 v;
      if (!engine::Codec<engine::Vec3>::decode(value, v, error)) return key + ": " + error;
    } else if (key == "pivot" || key == "size") {
      engine::Vec2 v;
      if (!engine::Codec<engine::Vec2>::decode(value, v, error)) return key + ": " + error;
    } else if (key == "components" || key == "children") {
      if (!value.is_array()) return key + ": expected a list";
    } else {
      return "\"" + key +
             "\" is not a key of an object (name, tag, layer, active, position, rotation, scale, "
             "pivot, size, components, children)";
    }
    return "";
  }

  void CheckComponent(const Json& def, const std::string& pointer, GameObject g,
                      const std::string& where) {
    // For a value that is not an object the iterator is only a placeholder. The condition below
    // tests is_object first, so it is never dereferenced in that case.
    auto typeName = def.is_object() ? def.find("type") : def.end();
    if (!def.is_object() || typeName == def.end() || !typeName->is_string()) {
      Report(pointer, where, "a component is an object with a \"type\" text");
      return;
    }
    std::string type = typeName->get<std::string>();
    std::string typeAt = JsonPlaces::child(pointer, "type");
    if (!registry_.type(type)) {
      Report(typeAt, where, "unknown component type \"" + type + "\"");
      return;
    }
    // A type can be known to the registry and still yield no instance, hence a second message
    // distinct from the unknown type.
    auto made = registry_.create(type);
    if (!made) {
      Report(typeAt, where, "component type \"" + type + "\" cannot be made");
      return;
    }
    // The object takes over the component; the raw pointer is kept for setting fields now and for
    // pending references later.
    Component* component = g.addComponent(std::move(made));
    for (auto it = def.begin(); it != def.end(); ++it) {
      const std::string& key = it.key();
      std::string at = JsonPlaces::child(pointer, key);
      std::string label = type + "." + key;
      if (key == "type") continue;
      // Handled apart from the registered fields, like "type" above, so neither is looked up in
      // the registry.
      if (key == "enabled") {
        if (!it->is_boolean()) Report(at, where, label + ": expected true or false");
        continue;
      }
      // Must come before the value is set: the codecs and the recursive checks in Apply then never
      // meet a value nested beyond the limit.
      if (DeeperThan(*it, engine::SceneLoader::kMaxValueDepth)) {
        Report(at, where,
               label + ": nested deeper than " +
                   std::to_string(engine::SceneLoader::kMaxValueDepth) + " levels");
        continue;
      }
      const engine::FieldInfo* field = registry_.field(type, key);
      if (!field) {
        Report(at, where, type + " has no field \"" + key + "\"");
        continue;
      }
      Pending use{component, field, &*it, at, where, label};
      // References wait until every object of the file exists, as in the loader.
      if (engine::isObjectReference(*it)) {
        pending_.push_back(std::move(use));
      } else {
        Apply(use);
      }
    }
  }

  // Sets the field, then reads it back. A refused value gives one message and ends there; an
  // accepted one goes on to the checks for sprites, clips and templates that were not found, which
  // setting the field does not report.
  void Apply(const Pending& use) {
    std::string problem;
    try {
      problem = use.field->set(*use.component, *use.value);
    } catch (const std::exception& e) {  // a codec meeting a value of an unexpected shape
      problem = e.what();
    }
    if (!problem.empty()) {
      Report(use.pointer, use.where, use.label + ": " + problem);
      return;
    }
    Json readBack;
    try {
      readBack = use.field->get(*use.component);
    } catch (const std::exception&) {
      // Comparing the value with itself finds no lost sprite or clip, so a field that cannot be
      // read back adds no false problem.
      readBack = *use.value;  // nothing to compare against
    }
    CheckResolved(*use.value, readBack, use.pointer, use.where, use.label);
    CheckTemplates(*use.value, use.pointer, use.where, use.label);
  }

  // A sprite or clip that does not resolve decodes as none (the miss is only logged), so it
  // shows as a path given and none read back, at any depth of a list.
  void CheckResolved(const Json& given, const Json& back, const std::string& pointer,
                     const std::string& where, const std::string& label) {
    // Only a text or an object with "sheet" counts as a lost resource. A given null that reads
    // back as null is fine, as is any other kind of value.
    if (back.is_null()) {
      if (given.is_string()) {
        Report(pointer, where,
               label + ": no sprite or clip \"" + given.get<std::string>() + "\" resolves");
      } else if (given.is_object() && given.contains("sheet")) {
        Report(pointer, where, label + ": no sprite " + given.dump() + " resolves");
      }
      return;
    }
    if (given.is_array() && back.is_array()) {
      // The list read back may differ in length from the given one, so only the positions present
      // in both are compared.
      for (size_t i = 0; i < std::min(given.size(), back.size()); ++i) {
        CheckResolved(given[i], back[i], JsonPlaces::child(pointer, i), where, label);
      }
    } else if (given.is_object() && back.is_object()) {
      for (auto it = given.begin(); it != given.end(); ++it) {
        // A key that is absent from the value read back is passed over, since its absence does not
        // show that a resource was lost.
        if (auto b = back.find(it.key()); b != back.end()) {
          CheckResolved(*it, *b, JsonPlaces::child(pointer, it.key()), where, label);
        }
      }
    }
  }

  // Looks through the given value rather than the one read back, at any depth, for texts that
  // start with a template folder. Other texts are ignored, so ordinary strings raise no problem.
  void CheckTemplates(const Json& value, const std::string& pointer, const std::string& where,
                      const std::string& label) {
    static const std::vector<std::string_view> kTemplateExtensions = {".json"};
    if (value.is_string()) {
      const std::string& path = value.get_ref<const std::string&>();
      if (NamesTemplate(path) && !resources_.find(path, kTemplateExtensions)) {
        Report(pointer, where, label + ": no template \"" + path + "\" resolves");
      }
    } else if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        CheckTemplates(value[i], JsonPlaces::child(pointer, i), where, label);
      }
    } else if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        CheckTemplates(*it, JsonPlaces::child(pointer, it.key()), where, label);
      }
    }
  }

  // Runs once the object tree is complete, so a reference may name an object that stands later in
  // the file. The resolver is shared outside this class and captures this checker, so it is
  // cleared again before the checker goes away.
  void ApplyReferences() {
    engine::setObjectResolver(
        [this](std::string_view path) { return engine::resolveInFile(built_, path); });
    for (const Pending& use : pending_) Apply(use);
    engine::setObjectResolver(nullptr);
    pending_.clear();
  }

  const engine::Registry& registry_;
  engine::Resources& resources_;
  const fs::path& file_;
  std::string_view text_;
  JsonPlaces places_;
  std::vector<std::string>& problems_;
  // Declared ahead of built_ and pending_, so it is destroyed after the handles and pointers that
  // lead into it.
  engine::World world_;
  std::vector<GameObject> built_;
  std::vector<Pending> pending_;
};

}  // namespace

std::vector<std::string> CheckSceneFiles(const engine::Registry& registry,
                                         engine::Resources& resources) {
  std::vector<std::string> problems;
  for (const ContentFile& file : ContentFiles(resources)) {
    std::string error;
    std::optional<Json> document = engine::readSceneFile(file.path, &error);
    if (!document) {
      // A file that does not parse contributes just the reader's own message, and the remaining
      // files are still checked.
      problems.push_back(error);
      continue;
    }
    std::string text = engine::readFile(file.path).value_or("");
    // A fresh checker per file gives each its own world and object list, so references cannot
    // match objects of another file.
    FileChecker checker(registry, resources, file.path, text, problems);
    if (file.kind == FileKind::Scene) {
      checker.CheckScene(*document);
    } else {
      checker.CheckTemplate(*document);
    }
  }
  return problems;
}
