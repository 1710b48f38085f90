#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// A closed outline in the x/y plane of the map, in world units; either winding. The last point
// joins the first.
using NavPolygon = std::vector<Vec2>;

// How a mesh is baked. The defaults suit a battle map of about 20 x 12 units walked by fighters
// about half a unit wide.
struct NavBakeSettings {
  float cellSize = 0.1f;     // side of one grid cell; corners land on this grid
  float agentRadius = 0.2f;  // walkable space keeps this far from obstacles and the area border
  // How far from the mesh a start or end point may lie and still be snapped onto it.
  float snapDistance = 2.0f;
  // Walkable islands smaller than this (square units) are dropped as noise of the grid.
  float minIslandArea = 0.05f;
};

// What a bake is given: the walkable area and the obstacles cut out of it.
struct NavBakeInput {
  NavPolygon area;
  std::vector<NavPolygon> obstacles;
  NavBakeSettings settings;
};

// A path answer. corners[0] is always the requested start. When the start lies off the mesh (but
// within the snap distance) the second corner is the point where the path joins the mesh.
// partial is set when the end could not be reached: the path then ends at the reachable point
// nearest to it (the end lies inside an obstacle, off the mesh, or on an island of its own).
struct NavPath {
  std::vector<Vec2> corners;
  bool partial = false;
};

// A navigation mesh of one map, baked once and then queried. Queries keep working state, so a
// mesh is used from one thread at a time.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes the mesh, or answers null with the reason in *error. Bad input (fewer than three points,
  // points that are not finite, an area with nothing walkable left) is an error, never a crash.
  // Obstacles of fewer than three points or of zero area cut nothing.
  static std::unique_ptr<NavMesh> bake(const NavBakeInput& input, std::string* error);

  // The corners from start to end, or none when there is no path: a point that is not finite, a
  // start farther than the snap distance from the mesh, or an end farther than that from every
  // walkable point.
  std::optional<NavPath> findPath(Vec2 start, Vec2 end);

  // The walkable point nearest to p within the snap distance, or none.
  std::optional<Vec2> nearestWalkable(Vec2 p);

  int polygonCount() const { return polygonCount_; }
  const NavBakeSettings& settings() const { return settings_; }

 private:
  NavMesh() = default;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  NavBakeSettings settings_;
  int polygonCount_ = 0;
};

}  // namespace engine
