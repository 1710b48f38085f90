/*
 * Exercises the physics world through its public calls: bodies and colliders are made and reached
 * by handles, the world is stepped, and velocities, positions, log lines and contact events are
 * compared with worked-out values. GoogleTest builds a fresh fixture for each test, so cases
 * looping inside one test share a world and must remove their own bodies before the next turn.
 * Contact events are read after a step, as the fixture's short texts. The layer matrix and the
 * fixed stepper need no world and are tested alone.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class PhysicsWorldTest : public PhysicsFixture {};

struct PushCase {
  const char* name;
  float mass;     // 0: from the collider's density (a 1 x 2 box of density 1.5 weighs 3)
  Vec2 push;      // the impulse; the force is push / step
  float damping;  // linear damping, which acts on both alike
};

// The game relies on force × step and the same impulse changing velocity alike, and on a force
// lasting one step only.
TEST_F(PhysicsWorldTest, ForceOverOneStepMatchesTheSameImpulse) {
  const std::vector<PushCase> cases = {
      {"mass from density", 0, {3, 0}, 0},
      {"explicit mass", 2.5f, {0, -5}, 0},
      {"diagonal, light", 0.2f, {1, 1}, 0},
      {"with damping", 1, {4, 2}, 0.5f},
  };
  const float dt = PhysicsWorld::kFixedStep;
  for (const PushCase& c : cases) {
    BodyDef def;
    def.mass = c.mass;
    def.linearDamping = c.damping;
    ColliderDef collider = box({1, 2});
    collider.density = 1.5f;
    // The two bodies stand 100 apart so they never touch, and gravity is left off, so only the
    // push and the damping decide their speed.
    def.position = {-50, 0};
    const BodyHandle forced = world_.createBody(def);
    def.position = {50, 0};
    const BodyHandle pushed = world_.createBody(def);
    world_.addCollider(forced, collider);
    world_.addCollider(pushed, collider);
    const float m = c.mass > 0 ? c.mass : 3.0f;
    ASSERT_NEAR(world_.mass(forced), m, 1e-5f) << c.name;

    // Dividing by the step cancels the multiplication by dt inside it. In the first case both
    // routes give 3 / 3 = 1 along x.
    world_.addForce(forced, c.push * (1 / dt));
    world_.addImpulse(pushed, c.push);
    world_.step(dt);
    const Vec2 vf = world_.velocity(forced);
    const Vec2 vi = world_.velocity(pushed);
    EXPECT_NEAR(vf.x, vi.x, 1e-4f) << c.name;
    EXPECT_NEAR(vf.y, vi.y, 1e-4f) << c.name;
    // Damping slows a body within the same step, so impulse / mass holds only without it. The
    // damped case checks just that both routes agree.
    if (c.damping == 0) {
      EXPECT_NEAR(vi.x, c.push.x / m, 1e-4f) << c.name << ": impulse / mass";
      EXPECT_NEAR(vi.y, c.push.y / m, 1e-4f) << c.name << ": impulse / mass";
    }
    // Nothing is pushed before this second step, so an undamped body must keep its speed. A force
    // still held would add push / m once more.
    world_.step(dt);
    if (c.damping == 0) {
      EXPECT_NEAR(world_.velocity(forced).x, vf.x, 1e-5f) << c.name << ": force outlived its step";
      EXPECT_NEAR(world_.velocity(forced).y, vf.y, 1e-5f) << c.name << ": force outlived its step";
    }
    // Frees the places at x = -50 and x = 50, where the next case puts its own pair.
    world_.destroyBody(forced);
    world_.destroyBody(pushed);
  }
}

TEST_F(PhysicsWorldTest, TriggersAddNoMassAndGravityIsOffByDefault) {
  const BodyHandle b = body(1, {0, 0}, {box({1, 1}), circle(3, true)});
  // The box alone gives 1 x 1 at the default density. Had the trigger counted, its circle of
  // radius 3 would have added about 28.
  EXPECT_NEAR(world_.mass(b), 1.0f, 1e-5f);
  world_.step();
  EXPECT_EQ(world_.velocity(b), (Vec2{0, 0}));

  world_.setGravity({0, -10});
  const BodyHandle floating = body(2, {5, 0}, {box({1, 1})});
  world_.setGravityScale(floating, 0);
  world_.step();
  // Gravity was set after the first step, so just one step of it has acted on this body.
  EXPECT_NEAR(world_.velocity(b).y, -10 * PhysicsWorld::kFixedStep, 1e-5f);
  EXPECT_EQ(world_.velocity(floating), (Vec2{0, 0}));
}

TEST_F(PhysicsWorldTest, StaleHandlesReadAsNoneAndDoNotReachTheSlotsNextBody) {
  const BodyHandle old = body(7, {1, 2}, {box({1, 1})});
  // Added directly rather than through body(), which returns no collider handles.
  const ColliderHandle oldCollider = world_.addCollider(old, circle(0.5f));
  world_.destroyBody(old);
  const BodyHandle reuse = body(8, {3, 4}, {box({1, 1})});
  // With the index shared, only the rest of the handle tells the old body from the new one.
  // Without reuse the checks below would prove nothing, so the test stops here.
  ASSERT_EQ(reuse.index, old.index) << "the test wants the slot reused";

  EXPECT_FALSE(world_.isValid(old));
  EXPECT_FALSE(world_.isValid(oldCollider));
  EXPECT_EQ(world_.owner(old), 0u);
  EXPECT_EQ(world_.position(old), (Vec2{0, 0}));
  EXPECT_EQ(world_.mass(old), 0.0f);
  // Each write goes through a stale handle and must do nothing. The checks that follow read the
  // new body, because a write that matched on the index alone would land there.
  world_.setPosition(old, {100, 100});
  world_.setVelocity(old, {5, 5});
  world_.addImpulse(old, {5, 5});
  world_.setLayer(old, 3);
  world_.setOwner(old, 99);
  world_.removeCollider(oldCollider);
  world_.destroyBody(old);
  EXPECT_EQ(world_.position(reuse), (Vec2{3, 4}));
  EXPECT_EQ(world_.velocity(reuse), (Vec2{0, 0}));
  EXPECT_EQ(world_.layer(reuse), 0);
  EXPECT_EQ(world_.owner(reuse), 8u);
  EXPECT_EQ(world_.bodyCount(), 1u);
  EXPECT_FALSE(world_.isValid(BodyHandle{}));
}

TEST_F(PhysicsWorldTest, BadDefinitionsAreRefusedWithAReason) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  BodyDef nowhere;
  nowhere.position = {nan, 0};
  BodyDef badLayer;
  // Layers run from 0 to 31, so 32 is the first one out of range.
  badLayer.layer = 32;
  EXPECT_FALSE(world_.createBody(nowhere));
  EXPECT_FALSE(world_.createBody(badLayer));

  const BodyHandle b = body(1, {0, 0}, {});
  ColliderDef negative = box({1, 1});
  negative.density = -1;
  const std::vector<std::pair<const char*, ColliderDef>> shapes = {
      {"flat box", box({1, 0})},
      {"tiny box", box({0.001f, 1})},
      {"zero circle", circle(0)},
      {"box not a number", box({nan, 1})},
      {"offset not a number", circle(1, false, {0, nan})},
      {"negative density", negative}};
  for (const auto& [name, shape] : shapes) {
    // Cleared for each shape, so that the single line expected below is this refusal's own.
    log_.clear();
    EXPECT_FALSE(world_.addCollider(b, shape)) << name;
    ASSERT_EQ(log_.lines().size(), 1u) << name << ": no reason logged";
    EXPECT_NE(log_.lines()[0].find("unusable shape"), std::string::npos) << log_.lines()[0];
  }
  // One bad component refuses the whole vector: the usable y of 1 must not get through either. The
  // step afterwards would bring out a force that had been accepted.
  world_.setPosition(b, {nan, 1});
  world_.setVelocity(b, {nan, 1});
  world_.addForce(b, {1, nan});
  world_.step();
  EXPECT_EQ(world_.position(b), (Vec2{0, 0}));
  EXPECT_EQ(world_.velocity(b), (Vec2{0, 0}));
  world_.setLayer(b, -1);
  EXPECT_EQ(world_.layer(b), 0);
}

struct LayerCase {
  const char* name;
  int layerA, layerB;
  bool triggerA;  // A's collider is a trigger, else both are solid
  bool meet;
};

TEST_F(PhysicsWorldTest, LayersThatMustNotMeetNeverDo) {
  // Players on 8, enemies on 9; each side's own things must pass through each other.
  LayerMatrix matrix;
  // Pairs left unset still meet, as the 8 against 9 and 31 against 0 cases expect. The 8 and 20
  // pair is set in one order and tried in both.
  matrix.setCollides(8, 8, false);
  matrix.setCollides(9, 9, false);
  matrix.setCollides(8, 20, false);
  world_.setLayers(matrix);
  const std::vector<LayerCase> cases = {
      {"player against enemy", 8, 9, false, true},
      {"player hitbox against enemy", 8, 9, true, true},
      {"player against player", 8, 8, false, false},
      {"player hitbox against player", 8, 8, true, false},
      {"enemy against enemy", 9, 9, false, false},
      {"enemy hitbox against player", 9, 8, true, true},
      {"player against layer 20", 8, 20, false, false},
      {"layer 20 hitbox against player", 20, 8, true, false},
      {"layer 31 against layer 0", 31, 0, false, true},
  };
  for (const LayerCase& c : cases) {
    const BodyHandle a = body(1, {0, 0}, {box({1, 1}, c.triggerA)}, BodyType::Dynamic, c.layerA);
    // Boxes 1 wide with centres 0.5 apart overlap from the start, so one step is enough to begin a
    // meeting, and to push solid bodies apart.
    const BodyHandle b = body(2, {0.5f, 0}, {box({1, 1})}, BodyType::Dynamic, c.layerB);
    const Texts seen = stepAndDeliver();
    const Texts expected = !c.meet      ? Texts{}
                           : c.triggerA ? Texts{"1-2 trigger enter"}
                                        : Texts{"1-2 collision enter"};
    EXPECT_EQ(seen, expected) << c.name << ": saw " << join(seen);
    // Nothing else moves these bodies, so the position is compared exactly. This catches a pair
    // that is kept out of the events but still collides.
    if (!c.meet) {
      EXPECT_EQ(world_.position(b), (Vec2{0.5f, 0})) << c.name << ": was pushed";
    }
    world_.destroyBody(a);
    world_.destroyBody(b);
    // Takes whatever destroying the pair left pending, so the next case reads only its own events.
    deliver();
  }
}

TEST_F(PhysicsWorldTest, ChangingLayersEndsAndStartsMeetings) {
  body(1, {0, 0}, {box({2, 2}, true)}, BodyType::Static, 1);
  // The circle lies wholly inside the static trigger and nothing moves it, so every enter and exit
  // below comes from a layer change alone.
  const BodyHandle mover = body(2, {0, 0}, {circle(0.3f)}, BodyType::Dynamic, 2);
  ASSERT_EQ(stepAndDeliver(), Texts{"1-2 trigger enter"});

  world_.setLayersCollide(1, 2, false);
  EXPECT_EQ(stepAndDeliver(), Texts{"1-2 trigger exit"}) << "matrix changed";
  world_.setLayer(mover, 3);
  EXPECT_EQ(stepAndDeliver(), Texts{"1-2 trigger enter"}) << "moved to a layer that meets";
  world_.setLayer(mover, 2);
  EXPECT_EQ(stepAndDeliver(), Texts{"1-2 trigger exit"}) << "moved back";
  EXPECT_FALSE(world_.layers().collides(2, 1)) << "the matrix stays symmetric";
}

TEST(LayerMatrix, RowsKeepTheMatrixSymmetric) {
  LayerMatrix m;
  // Setting row 5 must also write column 5 of the other rows, which is why the checks ask with 5
  // second. Layers 0 and 0 still meet because no other row was touched, and a layer outside 0 to
  // 31 meets nothing.
  m.setRow(5, 0b1010);  // meets layers 1 and 3 only
  EXPECT_TRUE(m.collides(3, 5));
  EXPECT_FALSE(m.collides(0, 5));
  EXPECT_FALSE(m.collides(5, 5));
  EXPECT_TRUE(m.collides(0, 0));
  EXPECT_FALSE(m.collides(-1, 0));
  EXPECT_FALSE(m.collides(0, 32));
}

// The two lists run in parallel: steps[i] is the answer expected for frames[i].
struct StepperCase {
  const char* name;
  std::vector<float> frames;
  std::vector<int> steps;
};

TEST(FixedStepper, TurnsFramesIntoWholeSteps) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<StepperCase> cases = {
      {"30 frames a second",
       {1 / 30.f, 1 / 30.f, 1 / 30.f, 1 / 30.f, 1 / 30.f, 1 / 30.f},
       {1, 2, 2, 1, 2, 2}},  // five steps for every three frames
      {"exact steps", {0.02f, 0.04f, 0.06f}, {1, 2, 3}},
      {"short frames add up", {0.005f, 0.005f, 0.005f, 0.005f}, {0, 0, 0, 1}},
      {"bad frame times run nothing",
       {0, -1, nan, std::numeric_limits<float>::infinity()},
       {0, 0, 0, 0}},
      {"a stall is capped", {5, 0.02f}, {17, 1}},
  };
  for (const StepperCase& c : cases) {
    // At 30 frames a second, 33.3 ms gives one step and leaves 13.3, then 46.7 gives two and
    // leaves 6.7, then 40 gives two. The stall of 5 s would be 250 steps but yields 17, and the
    // next frame yields 1, so the surplus is dropped rather than carried over.
    FixedStepper stepper(0.02f, 17);
    std::vector<int> steps;
    for (float f : c.frames) steps.push_back(stepper.accumulate(f));
    EXPECT_EQ(steps, c.steps) << c.name;
  }
}

TEST_F(PhysicsWorldTest, BodiesAtAPointIncludeTriggersButNotDisabledColliders) {
  const BodyHandle a = body(1, {0, 0}, {box({2, 2}, true)}, BodyType::Static);
  const BodyHandle b = body(2, {0.5f, 0}, {circle(1)});
  const BodyHandle c = body(3, {0, 0}, {});
  world_.setColliderEnabled(world_.addCollider(c, box({1, 1})), false);
  // At x = 0.2 the trigger (-1 to 1), the circle (-0.5 to 1.5) and the disabled box (-0.5 to 0.5)
  // all cover the point, but the box must be missing. At 1.4 the circle alone is left.
  EXPECT_EQ(world_.bodiesAt({0.2f, 0}), (std::vector<BodyHandle>{a, b}));
  EXPECT_EQ(world_.bodiesAt({1.4f, 0}), (std::vector<BodyHandle>{b}));
  EXPECT_TRUE(world_.bodiesAt({5, 5}).empty());
}

}  // namespace
}  // namespace engine::testing
