/*
 * Tests the world's lookups by name, tag, child and path over one tree built in SetUp. Its
 * repeated names and tags and its inactive branches make a wrong search order or a missed activity
 * check return a different object. Searches by name and tag see only active objects, while
 * findChild also sees inactive ones. A path combines the two: its first name is searched among
 * active objects, and the names after it are looked up as children.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

// The tree every case looks at:
//   Root
//     Hidden (inactive)
//       Target            <- inactive in hierarchy
//     Shelf
//       Item  Item(tag Loot)  Item
//       Target (tag Enemy)
//   Target (tag Enemy)
//   Off (inactive, tag Enemy)
//   Keeper (survives scene loads)
//     Target
class FindTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    root = world_.create("Root");
    hidden = world_.create("Hidden", root);
    hiddenTarget = world_.create("Target", hidden);
    shelf = world_.create("Shelf", root);
    for (int i = 0; i < 3; ++i) items.push_back(world_.create("Item", shelf));
    items[1].setTag("Loot");
    shelfTarget = world_.create("Target", shelf);
    shelfTarget.setTag("Enemy");
    rootTarget = world_.create("Target");
    rootTarget.setTag("Enemy");
    off = world_.create("Off");
    off.setTag("Enemy");
    keeper = world_.create("Keeper");
    keeperTarget = world_.create("Target", keeper);
    keeper.dontDestroyOnLoad();
    // Only the parent is switched off; hiddenTarget is inactive because of it, not through a
    // setting of its own.
    hidden.setActive(false);
    off.setActive(false);
  }

 public:
  GameObject root, hidden, hiddenTarget, shelf, shelfTarget, rootTarget, off, keeper, keeperTarget;
  std::vector<GameObject> items;
};

TEST_F(FindTest, FindByNameSeesActiveObjectsFirstInTreeOrder) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* find;
    // Names a fixture member, which the loop reads through this; nullptr means that nothing may be
    // found.
    GameObject FindTest::*expected;
  };
  // The cases share one tree and their changes add up, so their order matters. Shelf is still off
  // when rootTarget is switched off, which leaves keeperTarget as the only active Target; the
  // reordering case switches both on again.
  const Case cases[] = {
      {"depth-first before later roots", [] {}, "Target", &FindTest::shelfTarget},
      {"inactive parent hides its subtree", [] {}, "Hidden", nullptr},
      {"inactive object itself", [] {}, "Off", nullptr},
      {"later root once the first is hidden", [this] { shelf.setActive(false); }, "Target",
       &FindTest::rootTarget},
      {"survivors come after the scene", [this] { rootTarget.setActive(false); }, "Target",
       &FindTest::keeperTarget},
      {"reordered siblings",
       [this] {
         rootTarget.setActive(true);
         rootTarget.setParent(root);
         // Index 0 puts it before Hidden and Shelf, so it is reached ahead of shelfTarget, which
         // is active again.
         rootTarget.setSiblingIndex(0);
         shelf.setActive(true);
       },
       "Target", &FindTest::rootTarget},
      {"no such name", [] {}, "Nobody", nullptr},
  };
  for (const Case& c : cases) {
    c.change();
    GameObject expected = c.expected ? this->*c.expected : GameObject{};
    GameObject found = world_.find(c.find);
    EXPECT_EQ(found, expected) << c.name << ": found " << found.path();
    if (c.expected) {
      EXPECT_EQ(found.id(), expected.id()) << c.name;
    }
  }
}

TEST_F(FindTest, FindWithTagSeesActiveObjectsOnly) {
  EXPECT_EQ(world_.findWithTag("Enemy"), shelfTarget);
  // Off has the tag too but is inactive, so it is missing from the list.
  EXPECT_EQ(world_.findAllWithTag("Enemy"), (std::vector<GameObject>{shelfTarget, rootTarget}));
  EXPECT_EQ(world_.findWithTag("Loot"), items[1]);
  EXPECT_FALSE(world_.findWithTag("Nothing"));
  shelf.setActive(false);
  EXPECT_EQ(world_.findWithTag("Enemy"), rootTarget);
  // The Loot item was not switched off itself; it is hidden along with its parent Shelf.
  EXPECT_FALSE(world_.findWithTag("Loot"));
}

TEST_F(FindTest, FindChildSeesInactiveChildrenButOnlyDirectOnes) {
  EXPECT_EQ(root.findChild("Hidden"), hidden);
  EXPECT_EQ(hidden.findChild("Target"), hiddenTarget);
  EXPECT_FALSE(root.findChild("Target")) << "grandchildren are not children";
  EXPECT_FALSE(root.findChild("Nobody"));
  // Three children share the name, and the first sibling wins.
  EXPECT_EQ(shelf.findChild("Item"), items[0]);
}

TEST_F(FindTest, AllObjectsIncludesInactiveObjectsAndTemplates) {
  // Templates are listed last by allObjects, and find does not see them. Part is made with a plain
  // create, yet it is kept out of find as well because its parent is a template.
  GameObject blueprint = world_.createIn("Blueprint", Realm::Template);
  world_.create("Part", blueprint);
  auto all = world_.allObjects();
  std::vector<std::string> names;
  // Unlike addressPath, path adds no index, so the three items give the same text.
  for (const GameObject& g : all) names.push_back(g.path());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Root", "Root/Hidden", "Root/Hidden/Target", "Root/Shelf", "Root/Shelf/Item",
                       "Root/Shelf/Item", "Root/Shelf/Item", "Root/Shelf/Target", "Target", "Off",
                       "Keeper", "Keeper/Target", "Blueprint", "Blueprint/Part"}));
  EXPECT_FALSE(world_.find("Blueprint"));
  EXPECT_FALSE(world_.find("Part"));
  EXPECT_TRUE(blueprint.isTemplate());
}

TEST_F(FindTest, FindPathWalksNamesAndIndices) {
  struct Case {
    const char* path;
    GameObject expected;
  };
  // An index counts from 0 among the matches. For the first name those are the active objects in
  // search order, so "Target[1]" is rootTarget and hiddenTarget is not counted. The first name may
  // sit at any depth, as "Shelf/Item[1]" shows. An index too large for 32 bits must find nothing
  // rather than wrap round to a real item, and a trailing slash finds nothing either.
  for (const Case& c : {
           Case{"Root/Shelf/Target", shelfTarget},
           Case{"Root/Shelf/Item", items[0]},
           Case{"Root/Shelf/Item[0]", items[0]},
           Case{"Root/Shelf/Item[2]", items[2]},
           Case{"Root/Shelf/Item[3]", {}},
           Case{"Target", shelfTarget},
           Case{"Target[1]", rootTarget},
           Case{"Target[2]", keeperTarget},
           Case{"Shelf/Item[1]", items[1]},
           Case{"Root/Hidden/Target", hiddenTarget},  // children may be inactive
           Case{"Hidden/Target", {}},                 // the first name must be active
           Case{"Root/Nobody", {}},
           Case{"Root/Shelf/Item[99999999999]", {}},
           Case{"", {}},
           Case{"Root/", {}},
       }) {
    GameObject found = world_.findPath(c.path);
    EXPECT_EQ(found, c.expected) << '"' << c.path << "\" found " << found.path();
    if (c.expected) {
      EXPECT_EQ(found.id(), c.expected.id()) << c.path;
    }
  }
}

// Every object's address reads back as that object, however many siblings share its name.
TEST_F(FindTest, AddressPathsReadBackAsTheirObject) {
  for (GameObject g : {items[0], items[1], items[2], shelfTarget, hiddenTarget}) {
    EXPECT_EQ(world_.findPath(g.addressPath()), g) << g.addressPath();
  }
  // The first of several namesakes needs no index, since a bare name already means the first one;
  // the third gets "[2]".
  EXPECT_EQ(items[0].addressPath(), "Root/Shelf/Item");
  EXPECT_EQ(items[2].addressPath(), "Root/Shelf/Item[2]");
}

TEST_F(FindTest, ObjectsPendingDestroyAreFoundUntilTheFlush) {
  rootTarget.destroy();
  // Takes shelfTarget out of the search, so rootTarget would be the first match. It is still found
  // because destroy only marks the object until the flush.
  shelf.setActive(false);
  EXPECT_EQ(world_.find("Target"), rootTarget);
  world_.flushDestroys();
  EXPECT_EQ(world_.find("Target"), keeperTarget);
}

}  // namespace
}  // namespace engine::test
