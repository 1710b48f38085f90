/*
 * Reads a scene's gravity and applies it to the physics world. The installed handler passes the
 * section to applyPhysicsSection, which has readPhysicsSection check it and collect problems, logs
 * those, and then sets whatever gravity came back.
 */
#include "engine/physics/physics_scene_section.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/value_codec.h"
#include "engine/physics/physics_world.h"

namespace engine {

PhysicsSceneSettings readPhysicsSection(const Json& section, std::vector<std::string>& problems) {
  PhysicsSceneSettings settings;
  if (section.is_null()) return settings;
  if (!section.is_object()) {
    problems.push_back("the physics section is an object, not " + section.dump());
    return settings;
  }
  if (auto g = section.find("gravity"); g != section.end()) {
    // The size test comes before the indexing, so a one-number array is reported and not read past
    // its end.
    if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
      settings.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    else
      problems.push_back("gravity is two numbers [x, y], not " + g->dump());
  }
  return settings;
}

void applyPhysicsSection(PhysicsWorld& physics, const Json& section, const std::string& scene) {
  std::vector<std::string> problems;
  PhysicsSceneSettings settings = readPhysicsSection(section, problems);
  for (const std::string& p : problems) log().error("scenes/" + scene + ": physics: " + p);
  physics.setGravity(settings.gravity);
}

void installPhysicsSection(SceneManager& scenes, PhysicsWorld& physics) {
  // The handler holds a reference to `physics`, so the world must outlive its use.
  scenes.setSectionHandler("physics", [&physics](const Json& section, const std::string& scene) {
    applyPhysicsSection(physics, section, scene);
  });
}

}  // namespace engine
