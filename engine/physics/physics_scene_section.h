#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class SceneManager;

// Bodies fall as on a phone engine unless a scene says otherwise; top-down scenes set [0, 0] and
// their walkers a gravity scale of 0, while dropped coins and bouncing rewards fall.
inline constexpr Vec2 kDefaultSceneGravity{0, -9.81f};

// The "physics" section of a scene file: {"gravity": [x, y]}. A scene without one, or with one
// that cannot be used (described in `problems`), has the default gravity, so nothing of the last
// scene's lingers.
struct PhysicsSceneSettings {
  Vec2 gravity = kDefaultSceneGravity;
};
PhysicsSceneSettings readPhysicsSection(const nlohmann::json& section,
                                        std::vector<std::string>& problems);

// What a scene load does with the section: sets the world's gravity, logging problems as errors
// naming the scene file.
void applyPhysicsSection(PhysicsWorld& physics, const nlohmann::json& section,
                         const std::string& scene);

// Runs applyPhysicsSection at every scene load.
void installPhysicsSection(SceneManager& scenes, PhysicsWorld& physics);

}  // namespace engine
