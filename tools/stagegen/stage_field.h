#pragma once
// The field of one area: ground, decorations, obstacles with their solid feet, the walls round
// the field, the named marker points the battle code looks up, and the "navigation" section
// (walkable field minus the obstacles' feet) the engine bakes when the scene loads.
#include <vector>

#include "tools/stagegen/art_sizes.h"
#include "tools/stagegen/scene_json.h"
#include "tools/stagegen/stage_areas.h"

namespace stagegen {

// How far the navigation mesh keeps walkers from walls and obstacles: a little more than a
// fighter's solid radius (0.35), so paths do not graze the solid feet.
inline constexpr double kAgentRadius = 0.4;

struct Field {
  std::vector<Obj> objects;  // root objects of the scene, in drawing order
  Json navigation;
};

Field buildField(const Area& area, const ArtSizes& art);

// The outline of an obstacle's foot as the navigation mesh sees it.
std::vector<Point> footOutline(const Obstacle& o);
Point footCentre(const Obstacle& o);

}  // namespace stagegen
