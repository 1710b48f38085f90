/*
 * Reads scene and template files and turns their JSON into objects in two passes. build first
 * creates the whole tree depth-first through buildObject, which sets plain fields at once and
 * queues each component. It then runs applyFields again over the queue for the fields that refer
 * to objects, which by then have all been created. Activation stays suspended until both passes
 * are done. Problems found on the way are counted and logged, and loading goes on with the rest.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

// Stops as soon as the limit is passed, so a value of any depth is measured safely.
bool deeperThan(const Json& value, int levels) {
  // Each list or object uses up one level: with levels 1, [5] passes, while [[5]] leaves 0 for the
  // inner list and answers true.
  if (!value.is_array() && !value.is_object()) return false;
  if (levels <= 0) return true;
  for (const auto& item : value)
    if (deeperThan(item, levels - 1)) return true;
  return false;
}

}  // namespace

std::optional<Json> readSceneFile(const std::filesystem::path& file, std::string* error) {
  auto text = readFile(file);
  if (!text) {
    if (error) *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  JsonError problem;
  auto document = parseJson(*text, SceneLoader::kMaxFileDepth, &problem);
  if (document && !document->is_object()) {
    // The document parsed, so there is a first value to point at after the blanks. A byte order
    // mark is not a blank and would itself be taken for the value, so the search restarts after
    // its three bytes.
    size_t start = text->find_first_not_of(" \t\r\n");
    if (text->compare(0, 3, "\xEF\xBB\xBF") == 0) start = text->find_first_not_of(" \t\r\n", 3);
    problem =
        jsonErrorAt(*text, start, "expected a JSON object (a scene or template file holds one)");
    document.reset();
  }
  if (!document && error) *error = problem.describeIn(file);
  return document;
}

// Also inside lists and objects: a button binding holds its target as {"target": {"path": P}},
// and the target may come later in the file.
bool isObjectReference(const Json& value) {
  // Any object with a "path" key counts, whatever the key holds. An empty list does not, so it is
  // set in the first pass.
  if (value.is_object() && value.contains("path")) return true;
  if (value.is_array() || value.is_object())
    for (const auto& item : value)
      if (isObjectReference(item)) return true;
  return false;
}

void SceneLoader::error(const std::string& where, const std::string& what) {
  ++errors_;
  log().error(source_ + ": " + where + ": " + what);
}

std::vector<GameObject> SceneLoader::build(const Json& objects, Realm realm, GameObject parent) {
  std::vector<GameObject> roots;
  if (!objects.is_array()) {
    error("objects", "expected a list of objects");
    return roots;
  }
  // Keeps behaviours from waking among half-built objects; the trees are activated below, once
  // their references are set.
  world_.setActivationSuspended(true);
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject g = buildObject(objects[i], realm, parent, "objects[" + std::to_string(i) + "]", 1);
    if (g) roots.push_back(g);
  }
  // References are resolved once every object of the file exists.
  setObjectResolver([this](std::string_view path) { return resolveInFile(built_, path); });
  // The queue holds pointers into `objects`, so that JSON must stay alive and unchanged up to
  // here. A component that is gone by now is skipped.
  for (auto& p : pending_)
    if (Component* c = p.component.get()) applyFields(*c, *p.def, p.where, true);
  // The resolver captures this loader and must not outlive it.
  setObjectResolver(nullptr);
  world_.setActivationSuspended(false);
  for (GameObject& r : roots) world_.activateTree(r);
  return roots;
}

// For "Panel/Row/Icon" the slash at 5 gives the first name "Panel"; the loop then takes "Row"
// (from 6, length 3) and "Icon" (from 10 to the end). When a step finds no child, the search goes
// on with the next object called "Panel", so a shared name does not hide a later match.
GameObject resolveInFile(const std::vector<GameObject>& built, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const GameObject& g : built) {
    if (!g || g.name() != first) continue;
    GameObject current = g;
    size_t start = slash;
    while (current && start != std::string_view::npos) {
      size_t end = path.find('/', start + 1);
      current = current.findChild(path.substr(
          start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1));
      start = end;
    }
    if (current) return current;
  }
  return {};
}

GameObject SceneLoader::buildObject(const Json& def, Realm realm, GameObject parent,
                                    const std::string& whereIn, int depth) {
  if (!def.is_object()) {
    error(whereIn, "expected an object");
    return {};
  }
  // build starts at depth 1, so level 256 is still built and level 257 is the first left out, with
  // everything below it.
  if (depth > kMaxObjectDepth) {
    error(whereIn, "children nested deeper than " + std::to_string(kMaxObjectDepth) +
                       " levels are left out");
    return {};
  }
  std::string name = "GameObject";
  if (def.contains("name")) {
    if (def["name"].is_string())
      name = def["name"].get<std::string>();
    else
      error(whereIn, "name: expected a text");
  }
  std::string where = parent ? parent.path() + "/" + name : name;
  GameObject g = parent ? world_.create(name, parent) : world_.createIn(name, realm);
  // Added before its children are built, so resolveInFile tries objects in file order, parents
  // first.
  built_.push_back(g);
  try {
    // get throws when the tag is not a text. The catch below then passes over the rest of the
    // header, from layer to size, but components and children are still built.
    if (def.contains("tag")) g.setTag(def["tag"].get<std::string>());
    std::string err;
    if (def.contains("layer")) {
      int layer = 0;
      if (Codec<int>::decode(def["layer"], layer, err) && layer >= 0 && layer <= 31)
        g.setLayer(layer);
      else
        error(where, "layer: expected a whole number from 0 to 31");
    }
    Vec3 v;
    if (def.contains("position")) {
      if (Codec<Vec3>::decode(def["position"], v, err))
        g.setLocalPosition(v);
      else
        error(where, "position: " + err);
    }
    if (def.contains("rotation")) {
      float degrees = 0;
      if (Codec<float>::decode(def["rotation"], degrees, err))
        g.setLocalRotation(degrees);
      else
        error(where, "rotation: " + err);
    }
    if (def.contains("scale")) {
      if (Codec<Vec3>::decode(def["scale"], v, err))
        g.setLocalScale(v);
      else
        error(where, "scale: " + err);
    }
    if (def.contains("pivot")) {
      Vec2 pv;
      if (Codec<Vec2>::decode(def["pivot"], pv, err))
        g.setPivot(pv);
      else
        error(where, "pivot: " + err);
    }
    if (def.contains("size")) {
      Vec2 s;
      if (Codec<Vec2>::decode(def["size"], s, err))
        g.setSize(s);
      else
        error(where, "size: " + err);
    }
  } catch (const std::exception& e) {
    error(where, std::string("bad object header: ") + e.what());
  }
  if (def.contains("components") && !def["components"].is_array())
    error(where, "components: expected a list");
  else if (def.contains("components")) {
    for (const auto& cdef : def["components"]) {
      const Json* typeName = cdef.is_object() && cdef.contains("type") ? &cdef["type"] : nullptr;
      std::string type = typeName && typeName->is_string() ? typeName->get<std::string>() : "";
      auto component = registry_.create(type);
      if (!component) {
        error(where, "unknown component type \"" + type + "\"");
        continue;
      }
      // Ownership moves to the object here, so the queue below keeps a Ref rather than the plain
      // pointer.
      Component* c = g.addComponent(std::move(component));
      if (cdef.contains("enabled") && cdef["enabled"].is_boolean())
        c->setEnabled(cdef["enabled"].get<bool>());
      applyFields(*c, cdef, where + ": " + type, false);
      pending_.push_back({Ref<Component>(c), &cdef, where + ": " + type});
    }
  }
  if (def.contains("children")) {
    const Json& kids = def["children"];
    if (!kids.is_array())
      error(where, "children: expected a list");
    else
      for (size_t i = 0; i < kids.size(); ++i) buildObject(kids[i], realm, g, where, depth + 1);
  }
  // The active flag is applied last so that a parent's children are built before it hides them.
  if (def.contains("active") && def["active"].is_boolean() && !def["active"].get<bool>())
    g.setActive(false);
  return g;
}

void SceneLoader::applyFields(Component& component, const Json& def, const std::string& where,
                              bool refsOnly) {
  for (auto it = def.begin(); it != def.end(); ++it) {
    if (it.key() == "type" || it.key() == "enabled") continue;
    // Checked before isObjectReference, which recurses through the value with no limit of its own.
    if (deeperThan(it.value(), kMaxValueDepth)) {
      if (!refsOnly)  // both passes see every field; one error is enough
        error(where,
              it.key() + ": nested deeper than " + std::to_string(kMaxValueDepth) + " levels");
      continue;
    }
    // Each field is handled in exactly one pass: {"count": 3, "target": {"path": "Panel"}} has
    // count set when refsOnly is false and target when it is true. A list with a single reference
    // in it waits as a whole.
    if (isObjectReference(it.value()) != refsOnly) continue;
    const FieldInfo* f = registry_.field(component.typeName(), it.key());
    if (!f) {
      error(where, "no field \"" + it.key() + "\"");
      continue;
    }

    std::string problem;
    try {
      problem = f->set(component, it.value());
    } catch (const std::exception& e) {  // a codec reading a value of an unexpected shape
      problem = e.what();
    }
    if (!problem.empty()) error(where, it.key() + ": " + problem);
  }
}

}  // namespace engine
