// A scene or template file as the engine reads it, with every game type registered: the input
// is loaded as the scene "fuzz_input" (its sections, then its objects through the registry's
// field decoders, then awake) and as the template "Prefab/fuzz_input", which is copied twice.
// A text the JSON reader accepts is also scanned for the places the data checker reports.
#include <string>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_host.h"
#include "game/types/JsonPlaces.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

namespace {

constexpr const char* kName = "fuzz_input";

engine::EngineHost& Host() {
  static engine::EngineHost& host = [&]() -> engine::EngineHost& {
    engine::EngineHost& h = GameHost();
    WriteFile(ExtraAssets() / "scenes" / (std::string(kName) + ".json"), "{}");
    WriteFile(ExtraAssets() / "Prefab" / (std::string(kName) + ".json"), "{}");
    h.resources().rescan();
    return h;
  }();
  return host;
}

void ScanPlaces(std::string_view text) {
  if (!engine::parseJson(text, engine::SceneLoader::kMaxFileDepth, nullptr)) return;
  JsonPlaces places(text);
  for (const char* pointer : {"", "/objects", "/objects/0", "/objects/0/components/0/type",
                              "/root/children/1/name", "/nowhere/7"}) {
    size_t offset = places.offset(pointer);
    if (offset > text.size()) Fail(std::string("a place past the end for ") + pointer);
    (void)places.lineAndColumn(offset);
  }
}

void Clear(engine::World& world) {
  world.unloadSceneObjects();
  for (engine::Realm realm : {engine::Realm::Persistent, engine::Realm::Template})
    for (engine::GameObject root : world.roots(realm)) world.destroyImmediate(root);
}

}  // namespace

int SceneFileInput(const uint8_t* data, size_t size) {
  std::string_view text = AsText(data, size);
  engine::EngineHost& host = Host();
  engine::Context::makeCurrent(&host.context());
  ScanPlaces(text);

  WriteFile(ExtraAssets() / "scenes" / (std::string(kName) + ".json"), text);
  WriteFile(ExtraAssets() / "Prefab" / (std::string(kName) + ".json"), text);
  host.scenes().loadNow(kName);

  engine::TemplateStore templates(host.world(), host.registry(), host.resources());
  if (engine::GameObject copy = templates.instantiate(std::string("Prefab/") + kName)) {
    (void)copy.path();
    templates.instantiate(std::string("Prefab/") + kName, copy);
  }
  Clear(host.world());
  host.log().clear();
  return 0;
}

}  // namespace fuzz

MARROWFEN_FUZZ_ENTRY(fuzz::SceneFileInput)
