// The host reads the "navigation" and "physics" sections of every scene it loads.
#include <gtest/gtest.h>

#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_scene_section.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/runtime/runtime_fixture.h"

namespace engine::testing {
namespace {

class SceneSectionsTest : public HostFixture {};

TEST_F(SceneSectionsTest, EachLoadSetsTheSceneOwnSectionsAndABadOneStopsNothing) {
  EngineHost& host = start({
      {"scenes/field.json", R"({"physics": {"gravity": [0, 0]},
          "navigation": {"area": [[0, 0], [8, 0], [8, 6], [0, 6]]}, "objects": []})"},
      {"scenes/plain.json", R"({"objects": []})"},
      {"scenes/broken.json", R"({"physics": {"gravity": ["down", 0]}, "navigation": 5,
          "objects": [{"name": "Still here"}]})"},
  });
  struct Step {
    const char* scene;
    Vec2 gravity;
    bool mesh;
    int errors;
  };
  // The order matters. "field" comes before both "plain" and "broken", so gravity or a mesh left
  // over from it would show in the next step. "broken" expects two errors, one for the gravity
  // that holds a word and one for the navigation that is a number, and falls back to the same
  // defaults as a scene without sections.
  const Step steps[] = {
      {"field", {0, 0}, true, 0},
      {"plain", kDefaultSceneGravity, false, 0},
      {"field", {0, 0}, true, 0},
      {"broken", kDefaultSceneGravity, false, 2},
  };
  for (const Step& s : steps) {
    // Marks the end of the log before the load, so that errors from earlier steps are not counted
    // again.
    const size_t before = host.log().lineCount();
    ASSERT_TRUE(host.scenes().loadNow(s.scene)) << s.scene;
    EXPECT_EQ(host.physics().gravity(), s.gravity) << s.scene;
    EXPECT_EQ(host.navigation().hasMesh(), s.mesh) << s.scene;
    int errors = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    for (const std::string& line : host.log().linesSince(before))
      errors += line.rfind("error: scenes/" + std::string(s.scene) + ": ", 0) == 0;
    EXPECT_EQ(errors, s.errors) << s.scene << ":\n" << joined(host.log().linesSince(before));
  }
  EXPECT_TRUE(find("Still here")) << "the objects of a scene with bad sections still load";
}

}  // namespace
}  // namespace engine::testing
