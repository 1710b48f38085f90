/*
 * Checks how JSON templates are loaded, copied into the world and refused when broken. Each test
 * writes or reuses a file under Prefab/, reads it through templates_, and compares the template
 * with its copies by object identity, so a reference left pointing at the wrong tree shows up. The
 * probes' journal records awake, start and update, which separates a dormant template from a
 * running copy. The last test copies a plain scene object through world_ with no file involved.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"
#include "tests/engine/core/deep_json.h"

namespace engine::test {
namespace {

// Prefab/x.json: a root named after the file with a probe pointing at its own child, at a scene
// object, and at a list of both children.
class TemplateTest : public CoreFixture {
 protected:
  // The base fixture goes first, as world_ and the file helper come from it. "Outside" is created
  // before any test instantiates x.json, so the path in Eye's probe has an object to resolve to.
  void SetUp() override {
    CoreFixture::SetUp();
    outside = world_.create("Outside");
    writeFile("Prefab/x.json", R"({
      "tag": "Bug", "position": [1, 2, 0],
      "components": [{"type": "Probe", "label": "x", "value": 5, "partner": {"path": "x/Eye"},
                      "group": [{"path": "x/Eye"}, {"path": "x/Wing"}]}],
      "children": [
        {"name": "Eye", "components": [{"type": "Probe", "label": "eye", "partner": {"path": "Outside"}}]},
        {"name": "Wing", "active": false}
      ]})");
  }
  GameObject outside;
};

TEST_F(TemplateTest, ATemplateLoadsOnceIntoTheTemplateStoreAndIsNeverFoundNorStarted) {
  GameObject t = templates_.load("Prefab/x");
  ASSERT_TRUE(t);
  EXPECT_EQ(t.name(), "x");
  EXPECT_TRUE(t.isTemplate());
  EXPECT_TRUE(t.findChild("Eye").isTemplate());
  // Equality here means the same object, not a similar one: a second load in other letter case
  // must not build a second tree.
  EXPECT_EQ(templates_.load("prefab/X"), t) << "paths are case-insensitive and cached";
  EXPECT_TRUE(templates_.exists("PREFAB/x"));

  // Name, child name, tag and path are tried separately, because a leak of the template into any
  // one of these lookups would let game code pick it up as a scene object.
  EXPECT_FALSE(world_.find("x"));
  EXPECT_FALSE(world_.find("Eye"));
  EXPECT_FALSE(world_.findWithTag("Bug"));
  EXPECT_FALSE(world_.findPath("x/Eye"));
  // Two frames give an awake, a start and an update the chance to happen, so the empty journal
  // that follows means something.
  frame();
  frame();
  EXPECT_TRUE(journal_.lines.empty()) << "a template is never awoken, started or updated";
  auto* probe = t.getComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->value, 5);
  EXPECT_EQ(probe->partner, t.findChild("Eye"));
}

TEST_F(TemplateTest, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopies) {
  GameObject copy = templates_.instantiate("Prefab/x");
  ASSERT_TRUE(copy);
  GameObject t = templates_.load("Prefab/x");
  EXPECT_EQ(copy.name(), "x(Clone)");
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_EQ(copy.tag(), "Bug");
  EXPECT_EQ(copy.position(), (Vec3{1, 2, 0}));
  ASSERT_EQ(copy.childCount(), 2);
  GameObject eye = copy.findChild("Eye"), wing = copy.findChild("Wing");
  EXPECT_TRUE(eye.activeSelf());
  EXPECT_FALSE(wing.activeSelf());

  auto* probe = copy.getComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->value, 5);
  EXPECT_EQ(probe->label, "x");
  // The copy's partner must be its own Eye. A plain field copy would leave it at the template's
  // Eye, which the next line rules out.
  EXPECT_EQ(probe->partner, eye);
  EXPECT_NE(probe->partner, t.findChild("Eye"));
  // References inside a list are remapped one by one and keep their order, Eye before Wing.
  EXPECT_EQ(probe->group, (std::vector<GameObject>{eye, wing}));
  EXPECT_EQ(eye.getComponent<Probe>()->partner, outside) << "outside references stay";

  EXPECT_EQ(world_.find("x(Clone)"), copy);
  EXPECT_EQ(world_.findPath("x(Clone)/Eye"), eye);
  // Awake is already in the journal before a frame has run, so instantiate itself causes it; start
  // and update are looked for only after frame().
  EXPECT_TRUE(journal_.has("x.awake"));
  frame();
  EXPECT_TRUE(journal_.has("x.start"));
  EXPECT_TRUE(journal_.has("eye.update"));

  // The template itself is untouched by the copy's run.
  EXPECT_FALSE(t.getComponent<Probe>()->started());
  EXPECT_EQ(t.getComponent<Probe>()->partner, t.findChild("Eye"));
}

TEST_F(TemplateTest, InstantiateUnderAParentAndUnderItself) {
  GameObject holder = world_.create("Holder");
  GameObject copy = templates_.instantiate("Prefab/x", holder);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy.parent(), holder);
  EXPECT_EQ(copy.position(), (Vec3{1, 2, 0}));

  // A scene object copied under itself or under its own child copies the tree as it was.
  for (const char* under : {"", "Eye"}) {
    // An empty `under` makes the source its own parent, "Eye" makes its child the parent. A fresh
    // source each round keeps the first round's extra child out of the second count.
    GameObject source = templates_.instantiate("Prefab/x");
    GameObject parent = *under ? source.findChild(under) : source;
    size_t before = world_.liveObjectCount();
    GameObject again = world_.instantiate(source, parent);
    ASSERT_TRUE(again) << under;
    EXPECT_EQ(again.parent(), parent) << under;
    // Three new objects: the root, Eye and Wing. If the copy took in children added while it ran,
    // it would meet itself and the count would grow beyond three.
    EXPECT_EQ(world_.liveObjectCount(), before + 3) << under;
    EXPECT_EQ(again.childCount(), 2) << under;
    EXPECT_EQ(again.getComponent<Probe>()->partner, again.findChild("Eye")) << under;
    EXPECT_EQ(source.getComponent<Probe>()->partner, source.findChild("Eye")) << under;
  }
}

TEST_F(TemplateTest, AMissingOrBrokenTemplateAnswersNoneAndLogsWhereItBroke) {
  EXPECT_FALSE(templates_.instantiate("Prefab/nothing"));
  EXPECT_FALSE(templates_.instantiate("Prefab/nothing"));
  // Two failed calls leave one log line, so a missing resource is reported once and not on each
  // attempt.
  EXPECT_EQ(logLinesContaining("missing resource: Prefab/nothing"), 1);

  struct Case {
    const char* name;
    std::string text;
    const char* place;  // "line:column" of the problem
    const char* why;    // a fragment of the reason
  };
  const Case cases[] = {
      {"cut", "{\"name\": ", "1:10", "unexpected end of input"},
      {"list", "[{\"name\": \"a\"}]", "1:1", "expected a JSON object"},
      {"twice", "{\"tag\": \"a\",\n \"tag\": \"b\"}", "2:2", "\"tag\" is given twice"},
      {"deep", R"({"children": [)" + objectChain(20'000) + "]}", "1:", "deeper than"},
  };
  for (const Case& c : cases) {
    writeFile(std::string("Prefab/") + c.name + ".json", c.text);
    EXPECT_FALSE(templates_.instantiate(std::string("Prefab/") + c.name)) << c.name;
    std::string where = (root_ / "Prefab" / c.name).string() + ".json:" + c.place;
    bool logged = false;
    // Place and reason have to stand in the same log line; finding them in two different lines
    // does not count.
    for (const std::string& line : log_.lines())
      logged = logged ||
               (line.find(where) != std::string::npos && line.find(c.why) != std::string::npos);
    EXPECT_TRUE(logged) << c.name << ": no error at " << where << " in\n" << log_.lines().back();
  }
  // A template root that is not an object is refused by the loader, not thrown at the caller.
  writeFile("Prefab/odd.json", R"({"root": 5})");
  EXPECT_FALSE(templates_.instantiate("Prefab/odd"));
  // Only "Outside" is alive, so none of the refused files left a half-built object behind.
  EXPECT_EQ(world_.liveObjectCount(), 1u);
}

TEST_F(TemplateTest, RuntimeFieldValuesOfASceneObjectAreCopied) {
  Probe* original = addProbe("original");
  GameObject child = world_.create("Child", original->gameObject());
  // These values are set after creation and exist in no file, so the copy can only get them from
  // the live component.
  original->value = 9;
  original->partner = child;
  original->setEnabled(false);
  GameObject copy = world_.instantiate(original->gameObject());
  auto* p = copy.getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(copy.name(), "original(Clone)");
  EXPECT_EQ(p->value, 9);
  EXPECT_EQ(p->partner, copy.findChild("Child"));
  EXPECT_FALSE(p->enabled());
}

}  // namespace
}  // namespace engine::test
