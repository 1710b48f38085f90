/*
 * Checks the area table and writes one JSON scene for each area. writeStages runs checkArea over
 * the whole table before it opens a file, so one bad entry stops the run with earlier scenes
 * untouched. stageScene then joins the shared screen objects, the field from buildField and three
 * fighters.
 */
#include "tools/stagegen/stage_scene.h"

#include <cmath>
#include <fstream>

#include "tools/stagegen/battle_screen.h"
#include "tools/stagegen/stage_field.h"

namespace stagegen {

namespace {

// Waves spawn within 2 units of their point and fighters gather at the start: obstacles keep
// that far off, so nobody is born inside a rock.
constexpr double kClearance = 2.0;

// The limit itself counts as inside: margin 1 allows x up to 6 and y up to 11.
bool onField(Point p, double margin) {
  return std::fabs(p.x) <= kFieldHalfWidth - margin && std::fabs(p.y) <= kFieldHalfHeight - margin;
}

}  // namespace

// Collects every problem it finds instead of stopping at the first, so a table can be corrected in
// one go.
std::vector<std::string> checkArea(const Area& area) {
  std::vector<std::string> out;
  std::string where = "Stage" + std::to_string(area.number) + ": ";
  if (area.points.empty() || area.points.size() > 9)
    out.push_back(where + "a battle has 1 to 9 spawn points, not " +
                  std::to_string(area.points.size()));
  struct Named {
    std::string name;
    Point p;
  };
  std::vector<Named> markers = {{"startPos", area.start}, {"pointBoss", area.boss}};
  for (size_t i = 0; i < area.points.size(); ++i)
    markers.push_back({"point" + std::to_string(i + 1), area.points[i]});
  for (const Named& m : markers) {
    if (!onField(m.p, 1.0)) out.push_back(where + m.name + " is not well inside the field");
    for (const Obstacle& o : area.obstacles) {
      Point c = footCentre(o);
      // Measured from the foot's centre, not the picture's: a foot of radius 0.8 must be at least
      // 2.8 from a marker.
      if (std::hypot(m.p.x - c.x, m.p.y - c.y) < o.radius + kClearance)
        out.push_back(where + "the " + o.deco + " at (" + std::to_string(o.at.x) + ", " +
                      std::to_string(o.at.y) + ") crowds " + m.name);
    }
  }
  for (const Obstacle& o : area.obstacles)
    if (!onField(footCentre(o), o.radius))
      out.push_back(where + "the " + o.deco + " stands in the wall");
  return out;
}

// Fighters stand at -0.9, 0 and 0.9 from the start. checkArea keeps the start within x = 6, so the
// outermost is at 6.9, still inside the field.
Json stageScene(const Area& area, const ArtSizes& art) {
  Field field = buildField(area, art);
  Json objects = Json::array();
  objects.push_back(mainCamera(area).json());
  objects.push_back(mainControl(area).json());
  for (const Obj& o : field.objects) objects.push_back(o.json());
  objects.push_back(charList().json());
  // The team stands side by side at the start; the battle then gathers them on "startPos".
  for (int n = 1; n <= 3; ++n)
    objects.push_back(teamFighter(n, {area.start.x + (n - 2) * 0.9, area.start.y}, art).json());
  Json scene;
  scene["navigation"] = field.navigation;
  scene["objects"] = objects;
  return scene;
}

// problems must come in empty, since entries already there count as failures and stop the writing.
bool writeStages(const std::filesystem::path& out, const std::filesystem::path& art,
                 std::vector<std::string>& problems) {
  ArtSizes sizes(art);
  for (const Area& area : areas())
    for (std::string& p : checkArea(area)) problems.push_back(std::move(p));
  if (!problems.empty()) return false;
  // The error code is not tested here; a folder that could not be made shows up below as a file
  // that fails to open.
  std::error_code ec;
  std::filesystem::create_directories(out / "scenes", ec);
  for (const Area& area : areas()) {
    std::filesystem::path file = out / "scenes" / ("Stage" + std::to_string(area.number) + ".json");
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << formatJson(stageScene(area, sizes));
    if (!stream) problems.push_back("cannot write " + file.string());
  }
  return problems.empty();
}

}  // namespace stagegen
