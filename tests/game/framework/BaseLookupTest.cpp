// Name-keyed lookups and their caches (an answer, none included, is kept for the controller's
// life), name walks, child lists, tag lists, templates and sprites.
#include <string>
#include <vector>

#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using engine::GameObject;

// The caches under test are members of the controller, and each test builds its own fixture, scene
// and controller. No answer stored by one test can therefore reach the next.
class BaseLookupTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    writeScene("op", standardScene(R"(
      {"name": "Hidden", "active": false},
      {"name": "Shown"},
      {"name": "Panel", "children": [{"name": "Inner", "active": false}]},
      {"name": "Buttons", "children": [
        {"name": "b1", "tag": "btn"}, {"name": "b2", "tag": "btn"}, {"name": "b3", "tag": "btn"}]})"));
    // The scene must be loaded before the panel can be put under its Canvas, and before ctrl() has
    // a controller to return.
    load("op");
    // The canvas gets an inactive panel of its own.
    world().create("SettingPanel", find("Canvas")).setActive(false);
    base_ = ctrl();
  }
  // Walks the list of all objects, inactive ones included, which world().find does not report. A
  // missing name fails the test and returns an empty handle.
  GameObject anyNamed(const std::string& name) {
    for (const GameObject& g : world().allObjects())
      if (g.name() == name) return g;
    ADD_FAILURE() << "no object " << name;
    return {};
  }
  std::vector<std::string> names(const std::vector<GameObject>& list) {
    std::vector<std::string> out;
    for (const GameObject& g : list) out.push_back(g.name());
    return out;
  }

  Probe* base_ = nullptr;
};

TEST_F(BaseLookupTest, AnAnswerOnceStoredStaysTheAnswer) {
  EXPECT_FALSE(base_->GO("Hidden")) << "inactive objects are not found";
  GameObject real = anyNamed("Hidden");
  // Activating the object after the first lookup makes a fresh search and the stored answer
  // disagree, which shows which of them GO uses.
  real.setActive(true);
  EXPECT_TRUE(world().find("Hidden")) << "a fresh search would find it now";
  EXPECT_FALSE(base_->GO("Hidden")) << "the stored none is kept";

  // Another controller has caches of its own.
  Probe* other = addProbe("Other");
  EXPECT_EQ(other->GO("Hidden"), real);

  GameObject shown = base_->GO("Shown");
  ASSERT_TRUE(shown);
  // The cache keeps the handle of the destroyed object. Creating a new Shown does not refresh it,
  // so GO goes on answering with a handle that tests as none.
  shown.destroy();
  host_->runFrame();
  world().create("Shown");
  GameObject again = base_->GO("Shown");
  EXPECT_FALSE(again) << "the destroyed object is still the answer, and compares as none";
  EXPECT_EQ(again, GameObject{});
}

// Only the start of a walk is a search among active objects; later names go through direct
// children, where inactive ones count too. That is how the inactive SettingPanel is reached from
// the active Canvas.
TEST_F(BaseLookupTest, NameWalksStartAmongActiveObjectsThenGoToDirectChildren) {
  GameObject panel = find("Canvas").findChild("SettingPanel");
  EXPECT_EQ(base_->GO({"Canvas", "SettingPanel"}), panel) << "an inactive child is found";
  EXPECT_EQ(base_->_got.count("Canvas_SettingPanel_"), 1u) << "key: each name followed by _";
  EXPECT_EQ(base_->GO(std::vector<std::string>{"Canvas", "SettingPanel"}), panel);

  EXPECT_EQ(base_->GO({"NoSuch", "Shown"}), find("Shown"))
      << "after a missing first name the second is searched among active objects";

  GameObject inner = find("Panel").findChild("Inner");
  EXPECT_EQ(base_->GO(find("Panel"), {"Inner"}), inner);
  // Walks from a given root have a cache of their own, keyed first by the root and then by the
  // joined names, so equal names under different roots do not collide.
  EXPECT_EQ(base_->_ggot[find("Panel")].count("Inner_"), 1u);
  EXPECT_EQ(base_->GO(GameObject{}, {"Panel", "Inner"}), inner) << "a none root searches";
}

// A missing child throws before anything is stored, unlike a missing single name, whose none is
// kept. The same walk can therefore succeed once the child exists.
TEST_F(BaseLookupTest, AMissingChildEndsTheLookupAndStoresNothing) {
  EXPECT_THROW(base_->GO({"Canvas", "Later"}), MissingChildError);
  EXPECT_EQ(base_->_got.count("Canvas_Later_"), 0u);
  EXPECT_THROW(base_->GO(find("Panel"), {"Later"}), MissingChildError);

  GameObject later = world().create("Later", find("Canvas"));
  EXPECT_EQ(base_->GO({"Canvas", "Later"}), later) << "nothing was stored, so it searches again";
}

// Each child is followed by its own descendants before its next sibling, so d1 stands between c1
// and c2, and inactive objects are listed. GetMyChild adds the root at the end, GetAllChild leaves
// it out, and GetMyChildOnly stops at the first level.
TEST_F(BaseLookupTest, ChildListsAreDepthFirstWithTheRootLast) {
  GameObject gm = world().create("gm");
  GameObject c1 = world().create("c1", gm);
  world().create("d1", c1).setActive(false);
  world().create("c2", gm);
  EXPECT_EQ(names(Base::GetMyChild(gm)), (std::vector<std::string>{"c1", "d1", "c2", "gm"}));
  EXPECT_EQ(names(Base::GetAllChild(gm)), (std::vector<std::string>{"c1", "d1", "c2"}));
  // The overload with a list appends to it: gm is still in front afterwards, and c1, being the
  // root here, is not added.
  std::vector<GameObject> appended{gm};
  Base::GetAllChild(c1, appended);
  EXPECT_EQ(names(appended), (std::vector<std::string>{"gm", "d1"}));
  EXPECT_EQ(names(Base::GetMyChildOnly(gm)), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(BaseLookupTest, TagListsAreKeptSoDeactivatedObjectsAreReachedAgain) {
  base_->Active4T("btn", false);
  for (const char* n : {"b1", "b2", "b3"})
    EXPECT_FALSE(find("Buttons").findChild(n).activeSelf()) << n;
  // Destroys one of the three stored objects, so the second call has to get past a dead entry and
  // still reach b3 behind it.
  find("Buttons").findChild("b2").destroy();
  host_->runFrame();
  base_->Active4T("btn", true);  // a fresh tag search would find nothing now
  // find reports active objects only, so finding b1 and b3 shows that they were switched on again.
  EXPECT_TRUE(find("b1"));
  EXPECT_TRUE(find("b3"));
  EXPECT_EQ(base_->_ActTtbl["btn"].size(), 3u);
}

TEST_F(BaseLookupTest, TemplatesAreCopiedToTheOriginAndAMissOnlyThrows) {
  GameObject copy = base_->Copy("Prefab/thing");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy.name(), "thing(Clone)");
  EXPECT_EQ(copy.position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(copy.rotation(), 0);
  EXPECT_FALSE(copy.parent());

  GameObject parent = world().create("Holder");
  parent.setPosition({5, 5, 0});
  // To keep its size in the world under a parent scaled by 0.01, the copy would need a local scale
  // of 100. The expected local scale of 1 rules that out, and the position shows that the copy
  // goes to the world origin, not to the parent's (5, 5).
  parent.setLocalScale({0.01f, 0.01f, 1});
  GameObject child = base_->Copy("Prefab/thing", parent);
  EXPECT_EQ(child.parent(), parent);
  EXPECT_EQ(child.position(), (engine::Vec3{0, 0, 0}));
  // Under a canvas scaled into the world the copy keeps its own size, not its size in the world.
  EXPECT_EQ(child.localScale(), (engine::Vec3{1, 1, 1}));

  EXPECT_THROW(base_->Copy("Prefab/none"), std::exception);
  // count has to be checked before the operator[] below, which would itself insert an empty entry
  // and hide a miss that was not stored.
  ASSERT_EQ(base_->prefTbl.count("Prefab/none"), 1u) << "the miss is stored";
  EXPECT_FALSE(base_->prefTbl["Prefab/none"]);
  EXPECT_THROW(base_->Copy("Prefab/none"), std::exception);
  // Two failed copies but one log line: the second is answered from the stored miss and still
  // throws.
  EXPECT_EQ(logged("missing resource: Prefab/none"), 1);

  // Uses the template that the first Copy put in prefTbl. Unlike Copy, which places its object at
  // the origin, the burst starts at the parent's position.
  std::vector<GameObject> burst = base_->ParticleStart(base_->prefTbl["Prefab/thing"], 3, parent);
  ASSERT_EQ(burst.size(), 3u);
  for (const GameObject& g : burst) EXPECT_EQ(g.position(), (engine::Vec3{5, 5, 0}));
}

TEST_F(BaseLookupTest, SpritesFromSheetsAreCachedMissesIncluded) {
  engine::Sprite second = base_->LoadSprite("Sprites/icons", "icon_2");
  ASSERT_TRUE(second);
  EXPECT_EQ(second.rect.x, 32);
  EXPECT_FALSE(base_->LoadSprite("Sprites/icons", "icon_9"));
  EXPECT_FALSE(base_->LoadSprite("Sprites/icons", "icon_9"));
  // The key is the sheet path and the sprite name joined by an underscore; a sprite loaded by path
  // alone is stored under the path. A stored miss also keeps the second lookup from logging again.
  ASSERT_EQ(base_->_tblSprite.count("Sprites/icons_icon_9"), 1u);
  EXPECT_EQ(logged("missing resource: Sprites/icons/icon_9"), 1);
  EXPECT_FALSE(base_->LoadSprite("Sprites/icons", "icon")) << "names match exactly";

  EXPECT_TRUE(base_->LoadSprite("Image/back_001"));
  EXPECT_FALSE(base_->LoadSprite("Image/none_001"));
  EXPECT_EQ(base_->_tblSprite.count("Image/none_001"), 1u);
  EXPECT_EQ(base_->SplitSprite("Sprites/icons").size(), 2u);
}

}  // namespace
}  // namespace fwtest
