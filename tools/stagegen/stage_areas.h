#pragma once
// What makes one battle area look and play unlike another: its ground, its colours, where the
// team starts, where the waves and the boss come from, what stands in the way and what merely
// decorates. Everything else of a battle scene is shared (battle_screen.h).
#include <optional>
#include <string>
#include <vector>

namespace stagegen {

struct Point {
  double x = 0, y = 0;
};

// The playing field every area shares: fighters walk within it and walls hold them in.
inline constexpr double kFieldHalfWidth = 7;
inline constexpr double kFieldHalfHeight = 12;
// The ground reaches this far, so a camera following a fighter to the field's edge never
// shows past it (the view is 7.2 x 12.8).
inline constexpr double kGroundHalfWidth = 11;
inline constexpr double kGroundHalfHeight = 19;

// Something fighters must walk round: a decoration with a round solid foot, cut out of the
// navigation mesh. A tree is one that fighters note as an obstacle (tagged "tree").
struct Obstacle {
  std::string deco;  // "btls/deco/<deco>"
  Point at;          // centre of the picture
  double width;      // world width of the picture
  double radius;     // of the solid foot
  // The foot's centre below the picture's centre: things drawn from the side stand on their
  // lower edge, things drawn from above (tree crowns) on their middle.
  double footY = 0;
  bool tree = false;
  bool flip = false;
};

// Decorations strewn by a seeded draw: inside the field (on the ground, nothing to walk
// round), outside it, or in a row along its edge.
enum class Region { Inside, Outside, Edge };
struct Scatter {
  std::string deco;
  Region region;
  int count;  // for Edge: every how many steps along the edge this kind takes its turn
  double minWidth, maxWidth;
  int order = -40;  // sorting order: flat things lowest, upright ones above them
};

struct Palette {
  std::string groundTint;   // multiplies the ground tile
  std::string background;   // the camera's, seen only past the ground
  std::string title;        // the stage plate's text and the light result panels' titles
  std::string panel;        // tint of the fighter panels
  std::string counterBack;  // behind the nut and leaf counters
  std::string bar;          // experience bars
};

struct Area {
  int number;  // 1..11: the scene "Stage<number>"
  std::string what;
  Palette palette;
  Point start;                   // "startPos": where the team enters
  std::vector<Point> points;     // "point1".. in wave order
  Point boss;                    // "pointBoss"
  std::optional<Point> volcano;  // "kznpos": where the volcano bombs fly from
  bool waterSurface = false;     // "suimen" across the top
  std::string music;             // the scene's own music, played by its camera; empty: none
  std::vector<Obstacle> obstacles;
  std::vector<Scatter> scatter;
  double edgeStep = 1.7;      // spacing of the row along the field's edge
  std::string decoTint = "";  // multiplies the decorations (the dusk's warm light); empty: none
};

// Areas 1 to 11, in order.
const std::vector<Area>& areas();

}  // namespace stagegen
