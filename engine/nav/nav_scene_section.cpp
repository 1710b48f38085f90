/*
 * Turns the navigation JSON of a scene into bake input and hands it to the navigation system.
 * Reading does not stop at a bad value: the helpers append a message to one shared problem list
 * and carry on, and that list is logged before the bake starts. The installed handler runs this
 * chain, which leaves the navigation system with a new mesh or with none.
 */
#include "engine/nav/nav_scene_section.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/value_codec.h"
#include "engine/nav/navigation_system.h"

namespace engine {

namespace {

NavPolygon readPolygon(const Json& j, const std::string& what, std::vector<std::string>& problems) {
  NavPolygon p;
  if (!j.is_array()) {
    problems.push_back(what + " is not a list of [x, y] points");
    return p;
  }
  // Elements past the second are ignored, so [1, 2, 9] reads as (1, 2). Dropping a bad point joins
  // its two neighbours directly.
  for (const auto& pt : j)
    if (pt.is_array() && pt.size() >= 2 && pt[0].is_number() && pt[1].is_number())
      p.push_back({pt[0].get<float>(), pt[1].get<float>()});
    else
      problems.push_back(what + ": a point is two numbers [x, y], not " + pt.dump());
  return p;
}

void readSetting(const Json& section, const char* key, float& out,
                 std::vector<std::string>& problems) {
  auto it = section.find(key);
  // A missing key is normal and is not reported; out keeps the default it came in with.
  if (it == section.end()) return;
  if (it->is_number())
    out = it->get<float>();
  else
    problems.push_back(std::string(key) + " is a number, not " + it->dump());
}

}  // namespace

NavBakeInput readNavigationSection(const Json& section, std::vector<std::string>& problems) {
  NavBakeInput input;
  if (!section.is_object()) {
    problems.push_back("the navigation section is an object, not " + section.dump());
    return input;
  }
  if (auto area = section.find("area"); area != section.end())
    input.area = readPolygon(*area, "the area", problems);
  if (auto obstacles = section.find("obstacles"); obstacles != section.end()) {
    // An obstacle that is not a list still adds an empty polygon, which cuts nothing.
    if (!obstacles->is_array())
      problems.push_back("obstacles is a list of polygons, not " + obstacles->dump());
    else
      for (size_t i = 0; i < obstacles->size(); ++i)
        input.obstacles.push_back(
            readPolygon((*obstacles)[i], "obstacle " + std::to_string(i), problems));
  }
  readSetting(section, "cellSize", input.settings.cellSize, problems);
  readSetting(section, "agentRadius", input.settings.agentRadius, problems);
  return input;
}

void applyNavigationSection(NavigationSystem& navigation, const Json& section,
                            const std::string& scene) {
  if (section.is_null()) {
    navigation.clear();
    return;
  }
  const std::string file = "scenes/" + scene;
  std::vector<std::string> problems;
  NavBakeInput input = readNavigationSection(section, problems);
  for (const std::string& p : problems) log().error(file + ": navigation: " + p);
  // The type problem is already logged by now, and the input is empty, so a bake could only fail
  // and add a second error.
  if (!section.is_object()) {
    navigation.clear();
    return;
  }
  if (!navigation.bake(input.area, input.obstacles, input.settings))
    log().error(file + ": the navigation mesh could not be baked");
}

void installNavigationSection(SceneManager& scenes, NavigationSystem& navigation) {
  // The handler holds navigation by reference, so navigation must outlive every scene load that
  // can call it.
  scenes.setSectionHandler("navigation",
                           [&navigation](const Json& section, const std::string& scene) {
                             applyNavigationSection(navigation, section, scene);
                           });
}

}  // namespace engine
