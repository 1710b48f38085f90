/*
 * Exercises the lifetime rules of object handles and component references against a real world. An
 * object is identified by a slot index plus a generation, so a handle kept after its object is
 * gone reads as none even when the slot is in use again. Destruction is mostly requested first and
 * carried out by flushDestroys, so the tests look at the state on both sides of that call. Probe
 * components write to a shared journal, which shows which callbacks ran and how often.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using HandleTest = CoreFixture;

TEST_F(HandleTest, ADestroyedObjectReadsAsNoneAndIgnoresWrites) {
  GameObject g = world_.create("Bug");
  g.setTag("Enemy");
  g.setLocalPosition({1, 2, 3});
  world_.destroy(g);
  world_.flushDestroys();

  EXPECT_FALSE(g);
  EXPECT_TRUE(g.isNone());
  // A dead handle compares equal to a default one, although it still carries its old id.
  EXPECT_EQ(g, GameObject{});
  EXPECT_EQ(g.name(), "");
  EXPECT_EQ(g.tag(), "");
  EXPECT_FALSE(g.activeInHierarchy());
  EXPECT_EQ(g.position(), (Vec3{}));
  EXPECT_EQ(g.childCount(), 0);
  EXPECT_TRUE(g.components().empty());
  // Adding to a dead object yields no component, so the result must be checked before use.
  EXPECT_EQ(g.addComponent<Probe>(), nullptr);
  g.setName("Ghost");
  g.setActive(true);
  EXPECT_EQ(g.name(), "");
  EXPECT_FALSE(world_.find("Ghost"));
}

TEST_F(HandleTest, AReusedSlotIsNotTheOldObject) {
  GameObject old = world_.create("Old");
  world_.destroy(old);
  world_.flushDestroys();
  GameObject fresh = world_.create("Fresh");
  // The fixture only shows the fault when the new object really took the old slot.
  ASSERT_EQ(fresh.id().index, old.id().index);
  // The index is shared, so the generation is the only part of the id that tells the two objects
  // apart.
  ASSERT_NE(fresh.id().generation, old.id().generation);

  EXPECT_TRUE(fresh);
  EXPECT_FALSE(old);
  EXPECT_NE(old, fresh);
  EXPECT_EQ(old.name(), "");
  // If writes looked at the index alone, this rename and the destroy below would hit the fresh
  // object.
  old.setName("Hijacked");
  old.destroy();
  world_.flushDestroys();
  EXPECT_EQ(fresh.name(), "Fresh");
  EXPECT_TRUE(fresh);
}

TEST_F(HandleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
  Probe* parent = addProbe("parent");
  Probe* child = addProbe("child", parent->gameObject());
  Probe* grandchild = addProbe("grandchild", child->gameObject());
  // Handles are taken before the flush because the Probe pointers must not be followed once their
  // objects are destroyed.
  GameObject p = parent->gameObject(), c = child->gameObject(), gc = grandchild->gameObject();

  p.destroy();
  EXPECT_TRUE(p) << "destroy is deferred";
  EXPECT_TRUE(world_.isPendingDestroy(p));
  EXPECT_EQ(world_.find("grandchild"), gc);
  EXPECT_FALSE(journal_.has("parent.destroy"));

  world_.flushDestroys();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_FALSE(gc);
  EXPECT_EQ(world_.liveObjectCount(), 0u);
  // A count of exactly 1 also rules out a descendant being torn down twice, once through its
  // parent and once by itself.
  for (const char* label : {"parent", "child", "grandchild"}) {
    EXPECT_EQ(journal_.count(std::string(label) + ".destroy"), 1) << label;
    EXPECT_EQ(journal_.count(std::string(label) + ".disable"), 1) << label;
  }
}

TEST_F(HandleTest, DestroyingAChildLeavesTheParentAndSiblings) {
  GameObject parent = world_.create("Parent");
  GameObject a = world_.create("A", parent);
  GameObject b = world_.create("B", parent);
  GameObject c = world_.create("C", parent);
  b.destroy();
  b.destroy();  // a second request is harmless
  world_.flushDestroys();
  // Removal closes the gap and keeps the order: the last sibling moves from index 2 to 1.
  ASSERT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.child(0), a);
  EXPECT_EQ(parent.child(1), c);
  EXPECT_EQ(c.siblingIndex(), 1);
}

TEST_F(HandleTest, OnDestroyRunsOnceEvenWhenRequestedTwiceAndItsOwnDestroysFlushToo) {
  Probe* first = addProbe("first");
  Probe* second = addProbe("second");
  GameObject secondObject = second->gameObject();
  first->gameObject().destroy();
  first->gameObject().destroy();
  // A destroy requested from OnDestroy is done in the same flush.
  struct Chain : Probe {
    GameObject next;
    void OnDestroy() override {
      // The base callback has to run as well, since it makes the "chain.destroy" entry counted
      // below.
      Probe::OnDestroy();
      next.destroy();
    }
  };
  GameObject chainObject = world_.create("chain");
  auto chain = std::make_unique<Chain>();
  chain->label = "chain";
  // Nothing else requests this object's destruction, so it can only go through the chain's
  // OnDestroy. The fields are set before the component is moved into the object, after which the
  // local pointer is empty.
  chain->next = secondObject;
  chainObject.addComponent(std::move(chain));
  chainObject.destroy();

  world_.flushDestroys();
  EXPECT_EQ(journal_.count("first.destroy"), 1);
  EXPECT_EQ(journal_.count("chain.destroy"), 1);
  EXPECT_EQ(journal_.count("second.destroy"), 1);
  EXPECT_FALSE(secondObject);
}

TEST_F(HandleTest, RefToAComponentReadsNullOnceItsObjectIsGone) {
  Probe* probe = addProbe("held");
  Ref<Probe> ref(probe);
  ASSERT_EQ(ref.get(), probe);
  EXPECT_EQ(ref->label, "held");

  probe->gameObject().destroy();
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  world_.flushDestroys();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref.gameObject());

  // A new object with a probe in the same slot is not the referenced one.
  Probe* other = addProbe("other");
  // Without a reused slot the null check below would pass trivially. The dead reference still
  // gives out the old index.
  ASSERT_EQ(other->gameObject().id().index, ref.gameObject().id().index);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Ref<Probe>(nullptr).get(), nullptr);
}

TEST_F(HandleTest, DestroyImmediateDuringUpdateDoesNotTouchTheFreedBehaviour) {
  // Under the address sanitizer this fails if the update pass reads a freed behaviour.
  Probe* killer = addProbe("killer");
  Probe* victim = addProbe("victim");
  GameObject victimObject = victim->gameObject();
  // The killer was added first and updates first, so the victim is gone before its own turn and
  // must leave no update entry.
  killer->onUpdate = [&](Probe&) { world_.destroyImmediate(victimObject); };
  world_.startAndUpdate();
  EXPECT_FALSE(victimObject);
  EXPECT_TRUE(journal_.has("victim.destroy"));
  EXPECT_FALSE(journal_.has("victim.update"));
}

}  // namespace
}  // namespace engine::test
