/*
 * Owns the current scene's mesh and passes path requests on to it.
 */
#include "engine/nav/navigation_system.h"

#include "engine/core/log.h"

namespace engine {

bool NavigationSystem::bake(const NavPolygon& area, const std::vector<NavPolygon>& obstacles,
                            const NavBakeSettings& settings) {
  std::string error;
  // The old mesh is freed once the new bake returns, so pointers taken earlier from mesh() dangle
  // after this line.
  mesh_ = NavMesh::bake({area, obstacles, settings}, &error);
  if (!mesh_) {
    log().error("navigation: bake failed >- " + error);
    return false;
  }
  return true;
}

std::optional<NavPath> NavigationSystem::findPath(Vec2 start, Vec2 end) {
  if (!mesh_) return std::nullopt;
  return mesh_->findPath(start, end);
}

}  // namespace engine
