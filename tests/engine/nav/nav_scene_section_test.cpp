// The "navigation" section of a scene file: what a load bakes, and what it says about a bad one.
#include "engine/nav/nav_scene_section.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/navigation_system.h"
#include "tests/support/current_context.h"

namespace engine {
namespace {

// Its cell size differs from the 0.1 that the cases without a setting expect, so a value that was
// read can be told from a default.
constexpr const char* kGoodSection = R"({"area": [[0, 0], [10, 0], [10, 10], [0, 10]],
    "obstacles": [[[4, 4], [6, 4], [6, 6], [4, 6]]], "cellSize": 0.25, "agentRadius": 0.3})";

// One load and its outcome. The cell size is compared only when a mesh is expected, so the cases
// without one leave it at 0.
struct SectionCase {
  const char* name;
  const char* section;  // JSON; "null" for a scene without one
  bool baked;
  float cellSize;                   // of the baked mesh
  std::vector<std::string> errors;  // fragments, one per error line in order
};

// Most faults cost only the faulty piece. In the bad point case five points come in, ["ten", 10]
// is dropped, and the remaining four still make the square. A section that is no object, or one
// without an area, leaves no mesh at all.
const SectionCase kCases[] = {
    {"a whole section bakes with its settings", kGoodSection, true, 0.25f, {}},
    {"a scene without a section drops the last scene's mesh", "null", false, 0, {}},
    {"a section that is not an object drops the mesh",
     "[[0, 0], [10, 0], [10, 10]]",
     false,
     0,
     {"error: scenes/arena: navigation: the navigation section is an object, not [[0,0],"}},
    {"a bad point is left out and the rest still bakes",
     R"({"area": [[0, 0], [10, 0], ["ten", 10], [10, 10], [0, 10]]})",
     true,
     0.1f,
     {R"(error: scenes/arena: navigation: the area: a point is two numbers [x, y], not ["ten",10])"}},
    {"obstacles that are not a list cut nothing",
     R"({"area": [[0, 0], [10, 0], [10, 10], [0, 10]], "obstacles": {"pillar": 1}})",
     true,
     0.1f,
     {R"(error: scenes/arena: navigation: obstacles is a list of polygons, not {"pillar":1})"}},
    {"an obstacle that is not a polygon cuts nothing",
     R"({"area": [[0, 0], [10, 0], [10, 10], [0, 10]], "obstacles": [7]})",
     true,
     0.1f,
     {"error: scenes/arena: navigation: obstacle 0 is not a list of [x, y] points"}},
    {"a setting that is not a number keeps its default",
     R"({"area": [[0, 0], [10, 0], [10, 10], [0, 10]], "cellSize": "fine"})",
     true,
     0.1f,
     {R"(error: scenes/arena: navigation: cellSize is a number, not "fine")"}},
    {"without an area nothing bakes",
     R"({"obstacles": []})",
     false,
     0,
     {"error: navigation: bake failed >- ",
      "error: scenes/arena: the navigation mesh could not be baked"}},
};

TEST(NavSceneSectionTest, ALoadBakesTheSectionOrSaysWhatIsWrongWithIt) {
  for (const SectionCase& c : kCases) {
    Log log;
    test_support::CurrentContext context{log};
    NavigationSystem navigation;
    // The scene before had a mesh of its own: whatever the case does replaces it.
    applyNavigationSection(navigation, nlohmann::json::parse(kGoodSection), "before");
    // Proves there is a mesh to lose; otherwise the cases that expect none would pass even if the
    // load left the old one alone.
    ASSERT_TRUE(navigation.hasMesh()) << c.name;
    // Drops whatever the first load logged, so the line count below belongs to the case alone.
    log.clear();

    applyNavigationSection(navigation, nlohmann::json::parse(c.section), "arena");
    // An assert, because the next check reads the settings through the mesh.
    ASSERT_EQ(navigation.hasMesh(), c.baked) << c.name;
    if (c.baked) {
      EXPECT_FLOAT_EQ(navigation.mesh()->settings().cellSize, c.cellSize) << c.name;
    }
    // The count must match exactly, so an extra message fails a case as much as a missing one. It
    // also keeps the indexing below within the log.
    ASSERT_EQ(log.lines().size(), c.errors.size()) << c.name;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test and the rest of a line is free to vary.
    for (size_t i = 0; i < c.errors.size(); ++i)
      EXPECT_EQ(log.lines()[i].rfind(c.errors[i], 0), 0u)
          << c.name << ": " << log.lines()[i] << " should start " << c.errors[i];
  }
}

// Checks the reading step by itself, without a navigation system or a bake: faults would arrive in
// the problems list instead of the log.
TEST(NavSceneSectionTest, ReadsTheAreaObstaclesAndSettingsAsWritten) {
  std::vector<std::string> problems;
  NavBakeInput input = readNavigationSection(nlohmann::json::parse(kGoodSection), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(input.area, (NavPolygon{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  ASSERT_EQ(input.obstacles.size(), 1u);
  EXPECT_EQ(input.obstacles[0], (NavPolygon{{4, 4}, {6, 4}, {6, 6}, {4, 6}}));
  EXPECT_FLOAT_EQ(input.settings.cellSize, 0.25f);
  EXPECT_FLOAT_EQ(input.settings.agentRadius, 0.3f);
}

}  // namespace
}  // namespace engine
