#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/nav/nav_mesh.h"

namespace engine {

// The navigation of the current scene: a battle scene bakes its mesh when it loads, fighters ask
// it for paths, and the mesh goes with the scene.
class NavigationSystem {
 public:
  // Replaces the mesh with one baked from the area and obstacles. A failed bake logs its reason
  // and leaves no mesh: the previous one belonged to another map and would answer wrong paths.
  bool bake(const NavPolygon& area, const std::vector<NavPolygon>& obstacles,
            const NavBakeSettings& settings = {});
  void clear() { mesh_.reset(); }
  bool hasMesh() const { return mesh_ != nullptr; }
  NavMesh* mesh() { return mesh_.get(); }

  // No path while there is no mesh; otherwise NavMesh::findPath.
  std::optional<NavPath> findPath(Vec2 start, Vec2 end);

 private:
  std::unique_ptr<NavMesh> mesh_;
};

}  // namespace engine
