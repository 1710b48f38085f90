#pragma once
// What every battle scene shares: the camera with the screen's canvas riding on it, the
// controller "Main" with its sounds, the enemies' parent, the three team fighters, and the
// canvas itself (stage plate, counters, fighter panels, tutorial, both result panels). An
// area changes only its colours, its music and where the team starts.
#include <vector>

#include "tools/stagegen/art_sizes.h"
#include "tools/stagegen/scene_json.h"
#include "tools/stagegen/stage_areas.h"

namespace stagegen {

// Layers of the battle (assets/physics_layers.json says which meet).
inline constexpr int kTeamLayer = 8;
inline constexpr int kTeamStrikeLayer = 10;

// The camera, with the canvas as its child: the canvas then moves with the view, so objects
// the battle places on it at world points (corner markers, damage numbers, the wave alert)
// land where that point is on screen.
Obj mainCamera(const Area& area);
Obj mainControl(const Area& area);
Obj charList();
// Team fighter n (1..3), standing at `at`.
Obj teamFighter(int n, Point at, const ArtSizes& art);
Obj canvas(const Area& area);

}  // namespace stagegen
