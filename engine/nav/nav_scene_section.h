#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace engine {

class NavigationSystem;
class SceneManager;

// The "navigation" section of a scene file, the walkable area and the obstacles cut out of it as
// polygons of [x, y] points, and optionally the bake's grid and the walkers' radius:
//   {"area": [[x, y], ...], "obstacles": [[[x, y], ...], ...], "cellSize": 0.1, "agentRadius": 0.2}
// What cannot be used is left out (a point that is not two numbers, a setting that is not a
// number keeps its default) and described in `problems`, so a slip in one point does not lose
// the whole map.
NavBakeInput readNavigationSection(const nlohmann::json& section,
                                   std::vector<std::string>& problems);

// What a scene load does with the section: bakes the mesh it describes, or clears the last
// scene's mesh when the scene has none (null) or it is not an object. Problems and a failed bake
// are logged as errors naming the scene file.
void applyNavigationSection(NavigationSystem& navigation, const nlohmann::json& section,
                            const std::string& scene);

// Runs applyNavigationSection at every scene load.
void installNavigationSection(SceneManager& scenes, NavigationSystem& navigation);

}  // namespace engine
