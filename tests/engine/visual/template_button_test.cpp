// A button inside a template calls the copy it belongs to: instantiating a
// template points the copy's bindings at the copy's own objects, as it does for
// object fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "engine/visual/register_visual.h"
#include "engine/visual/visual_components.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/current_context.h"

namespace engine {
namespace {

class Tally : public Behaviour {
 public:
  ENGINE_TYPE(Tally)
  int total = 0;
  void Add(int n) { total += n; }
};

TEST(TemplateButtonTest, ACopysButtonCallsTheCopyNotTheTemplateNorAnotherCopy) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "Prefab");
  // The button has two bindings: one to the counter inside the template, adding 2, and one to an
  // object the template does not contain, adding 10. Only the first has a counterpart in each
  // copy.
  std::ofstream(dir / "Prefab/card.json") << R"({"name": "card", "components": [
      {"type": "Button", "onClick": [
        {"target": {"path": "card/counter"}, "component": "Tally", "method": "Add", "args": [2]},
        {"target": {"path": "Outside"}, "component": "Tally", "method": "Add", "args": [10]}]}],
    "children": [{"name": "counter", "components": [{"type": "Tally"}]}]})";
  Log log;
  Resources resources;
  resources.addRoot(dir.path());
  Registry registry;
  registerVisualTypes(registry);
  registry.add<Tally>().method("Add", &Tally::Add);
  World world;
  registry.attach(world);
  TemplateStore templates(world, registry, resources);
  test_support::CurrentContext context(log, resources, world, registry, templates);

  // Created before the template is first used, so the path "Outside" has an object to refer to.
  GameObject outside = world.create("Outside");
  Tally* shared = outside.addComponent<Tally>();
  GameObject first = templates.instantiate("Prefab/card");
  GameObject second = templates.instantiate("Prefab/card");
  ASSERT_TRUE(first && second);
  // The copies get different numbers of clicks, so that crossed bindings would show: one click
  // gives the first counter 2, two give the second 4. Outside hears all three clicks, 3 x 10 = 30.
  first.getComponent<Button>()->OnPointerClick({});
  second.getComponent<Button>()->OnPointerClick({});
  second.getComponent<Button>()->OnPointerClick({});

  EXPECT_EQ(first.findChild("counter").getComponent<Tally>()->total, 2);
  EXPECT_EQ(second.findChild("counter").getComponent<Tally>()->total, 4);
  // The template's own counter is read here. A total above 0 would mean that a copy's button still
  // pointed at the template.
  EXPECT_EQ(templates.load("Prefab/card").findChild("counter").getComponent<Tally>()->total, 0);
  // A target outside the template stays where it was.
  EXPECT_EQ(shared->total, 30);
}

}  // namespace
}  // namespace engine
