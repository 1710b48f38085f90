// The "physics" section of a scene file: the gravity a load sets, and what it says about a bad one.
#include "engine/physics/physics_scene_section.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "tests/support/current_context.h"

namespace engine {
namespace {

struct SectionCase {
  const char* name;
  const char* section;  // JSON; "null" for a scene without one
  Vec2 gravity;
  const char* error;  // the one error line, or "" for none
};

const SectionCase kCases[] = {
    {"the scene's own gravity", R"({"gravity": [0, 0]})", {0, 0}, ""},
    {"a sideways pull", R"({"gravity": [2.5, -1]})", {2.5f, -1}, ""},
    {"a scene without a section falls as usual", "null", kDefaultSceneGravity, ""},
    {"a section without gravity falls as usual", "{}", kDefaultSceneGravity, ""},
    {"gravity of three numbers", R"({"gravity": [0, -9.81, 0]})", kDefaultSceneGravity,
     "error: scenes/arena: physics: gravity is two numbers [x, y], not [0,-9.81,0]"},
    {"gravity that is not numbers", R"({"gravity": ["down", 0]})", kDefaultSceneGravity,
     R"(error: scenes/arena: physics: gravity is two numbers [x, y], not ["down",0])"},
    {"a section that is not an object", "[0, 0]", kDefaultSceneGravity,
     "error: scenes/arena: physics: the physics section is an object, not [0,0]"},
};

TEST(PhysicsSceneSectionTest, ALoadSetsTheGravityOrSaysWhatIsWrongWithIt) {
  for (const SectionCase& c : kCases) {
    Log log;
    test_support::CurrentContext context{log};
    PhysicsWorld physics({7, 7});  // the last scene's gravity: never kept
    applyPhysicsSection(physics, nlohmann::json::parse(c.section), "arena");
    EXPECT_EQ(physics.gravity(), c.gravity) << c.name;
    const std::string logged = log.lines().empty() ? "" : log.lines().front();
    EXPECT_EQ(log.lines().size(), std::string(c.error).empty() ? 0u : 1u) << c.name;
    EXPECT_EQ(logged, c.error) << c.name;
  }
}

}  // namespace
}  // namespace engine
