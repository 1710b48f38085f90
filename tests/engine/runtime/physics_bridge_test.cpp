/*
 * Runs whole hosts and checks how game objects and physics bodies drive each other: positions both
 * ways, contacts as enter and exit messages, layers, mass, forces and fields set from data. Tests
 * add components to objects, run frames, then read either the transform, the physics world or what
 * a Meeter heard. Frames last 1/30 s unless a length is given, while physics advances in steps of
 * 0.02 s, so a frame holds one or two steps and positions are compared with some slack. start()
 * ends the previous host, so objects and component pointers from an earlier case must not be used
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/physics/physics_bridge.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/runtime/runtime_fixture.h"

namespace engine::testing {
namespace {

using PhysicsBridgeTest = HostFixture;

Rigidbody2D* body(GameObject g, Vec2 velocity, BodyType type = BodyType::Dynamic) {
  auto* rb = g.addComponent<Rigidbody2D>();
  rb->bodyType = type;
  // Without gravity the path is just velocity times time, which the expected positions rely on.
  rb->gravityScale = 0;
  if (velocity.x != 0 || velocity.y != 0) rb->setVelocity(velocity);
  return rb;
}
void circle(GameObject g, float radius, bool trigger) {
  auto* c = g.addComponent<CircleCollider2D>();
  c->radius = radius;
  c->isTrigger = trigger;
}
void box(GameObject g, Vec2 size, bool trigger) {
  auto* c = g.addComponent<BoxCollider2D>();
  c->size = size;
  c->isTrigger = trigger;
}

TEST_F(PhysicsBridgeTest, ABodyMovesItsObjectAndMovingTheObjectTeleportsTheBody) {
  EngineHost& host = start();
  GameObject ball = object("Ball", {0, 0});
  Rigidbody2D* rb = body(ball, {2, 1});
  circle(ball, 0.5f, false);
  host.runFrames(15);  // 0.5 s
  // 2 units/s for 0.5 s is 1 and 1 unit/s is 0.5. One step moves the ball 2 * 0.02 = 0.04 in x, so
  // the slack of 0.05 allows for being one step off.
  EXPECT_NEAR(ball.position().x, 1.0f, 0.05f);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4);

  // Writing the transform of an object that has a body must win over the body's own position,
  // which would otherwise carry the ball on from about (1, 0.5).
  ball.setPosition({-3, 4, 0});
  ball.setRotation(30);
  host.runFrame();
  Vec2 at = host.physics().position(rb->body());
  EXPECT_NEAR(at.x, ball.position().x, 1e-4);
  EXPECT_NEAR(at.y, ball.position().y, 1e-4);
  // A frame of 1/30 s holds one or two steps: from -3 the ball reaches -2.96 or -2.92, and both
  // lie within 0.05 of the expected -2.92.
  EXPECT_NEAR(ball.position().x, -3 + 2 * 0.04f, 0.05f) << "it went on from where it was put";
  EXPECT_NEAR(ball.position().y, 4 + 0.04f, 0.03f);
  EXPECT_NEAR(host.physics().angle(rb->body()), 30, 1e-3);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4) << "a teleport keeps the velocity";
}

TEST_F(PhysicsBridgeTest, ObjectsWithoutABodyOfTheirOwnFollowTheirTransform) {
  EngineHost& host = start();
  // It has a collider but no Rigidbody2D, so the bridge supplies a body for it.
  GameObject post = object("Post", {1, 1});
  box(post, {1, 1}, false);
  host.runFrame();
  post.setPosition({4, -2, 0});
  host.runFrame();
  BodyHandle h = host.physicsBridge().bodyOf(post);
  ASSERT_TRUE(host.physics().isValid(h));
  EXPECT_EQ(host.physics().type(h), BodyType::Kinematic);
  // Compared exactly, without slack: a follower's body is placed at the transform, not moved there
  // by a velocity.
  EXPECT_EQ(host.physics().position(h), (Vec2{4, -2}));
  EXPECT_EQ(post.position(), (Vec3{4, -2, 0})) << "the step never moves a follower";
}

// Mover passes from x = -2 to x = 4 along y = 0 in 2 s; Still stands at the origin.
struct MeetingCase {
  const char* name;
  std::function<void(GameObject mover)> mover;
  std::function<void(GameObject still)> still;
  // When true, neither object has a Rigidbody2D and the test itself moves Mover by 0.1 a frame,
  // the same pace as 3 units/s.
  bool movedByTransform = false;  // else by its body's velocity
};

// The cases vary which side is the trigger, whether Still has a static body, and whether Mover has
// a body at all; the expected messages are the same in all of them.
const MeetingCase kMeetings[] = {
    {"a trigger body through a solid collider",
     [](GameObject g) {
       body(g, {3, 0});
       circle(g, 0.5f, true);
     },
     [](GameObject g) {
       box(g, {1, 1}, false);
     }},
    {"a solid body through a trigger area",
     [](GameObject g) {
       body(g, {3, 0});
       circle(g, 0.5f, false);
     },
     [](GameObject g) {
       box(g, {1, 1}, true);
     }},
    {"a trigger body past a static body",
     [](GameObject g) {
       body(g, {3, 0});
       circle(g, 0.5f, true);
     },
     [](GameObject g) {
       body(g, {}, BodyType::Static);
       box(g, {1, 1}, false);
     }},
    {"a trigger moved by its transform through a solid collider",
     [](GameObject g) { circle(g, 0.5f, true); },
     [](GameObject g) {
       box(g, {1, 1}, false);
     },
     true},
    {"a solid collider moved by its transform through a trigger area",
     [](GameObject g) { circle(g, 0.5f, false); },
     [](GameObject g) {
       box(g, {1, 1}, true);
     },
     true},
};

TEST_F(PhysicsBridgeTest, ATriggerMeetingReachesBothObjectsOnceAndEndsOnce) {
  for (const MeetingCase& c : kMeetings) {
    EngineHost& host = start();
    GameObject mover = object("Mover", {-2, 0});
    c.mover(mover);
    auto* moverEars = mover.addComponent<Meeter>();
    GameObject still = object("Still", {0, 0});
    c.still(still);
    auto* stillEars = still.addComponent<Meeter>();
    auto pass = [&] {
      // Also starts the second pass, jumping back from x = 4 to -2. The jump must not count as a
      // meeting although Still lies between, and a Mover with a body keeps its velocity, so
      // placing it is enough.
      mover.setPosition({-2, 0, 0});
      for (int frame = 1; frame <= 60; ++frame) {
        // Frame 60 ends at -2 + 6 = 4. The circle's radius and half the box are 0.5 each, so they
        // overlap between x = -1 and x = 1, about frames 10 to 30, which leaves clear space before
        // and after the contact.
        if (c.movedByTransform) mover.setPosition({-2 + frame * 0.1f, 0, 0});
        host.runFrame();
      }
    };
    pass();
    EXPECT_EQ(joined(moverEars->heard), "enter Still, exit Still") << c.name;
    EXPECT_EQ(joined(stillEars->heard), "enter Mover, exit Mover") << c.name;
    // Only checked to be above 0, as the number of stays depends on how many steps fall within the
    // contact.
    EXPECT_GT(moverEars->stays, 0) << c.name;
    pass();  // a second meeting is a second enter
    // heard is not emptied between passes, so the first meeting is still in front of the second.
    EXPECT_EQ(joined(moverEars->heard), "enter Still, exit Still, enter Still, exit Still")
        << c.name;
    EXPECT_EQ(joined(stillEars->heard), "enter Mover, exit Mover, enter Mover, exit Mover")
        << c.name;
  }
}

TEST_F(PhysicsBridgeTest, AChildTriggerUnderABodyTellsTheChildAndTheBodyButNeverMeetsItsOwnBody) {
  // The fighter carries a small solid circle; its search area (a child, or a grandchild under
  // an image object) is a trigger wide enough to cover the fighter's own collider and to reach
  // the player standing beside the fighter's path.
  for (int depth : {1, 2}) {
    const std::string name = "depth " + std::to_string(depth);
    EngineHost& host = start();
    GameObject fighter = object("Fighter", {-3, 0});
    body(fighter, {3, 0});
    circle(fighter, 0.3f, false);
    auto* fighterEars = fighter.addComponent<Meeter>();
    GameObject holder = fighter;
    // At depth 2 the search area hangs under an object without physics components, so the body has
    // to be found further up than the direct parent.
    if (depth == 2) holder = host.world().create("img", fighter);
    GameObject search = host.world().create("Search", holder);
    circle(search, 1.5f, true);
    auto* searchEars = search.addComponent<Meeter>();
    GameObject player = object("Player", {0, 1.2f});
    // The box's lower edge is at 1.2 - 0.25 = 0.95. The search circle reaches up to 1.5 and
    // touches it, but the fighter's own circle reaches only 0.3, so what the fighter hears can
    // come only from its child.
    box(player, {0.5f, 0.5f}, false);
    auto* playerEars = player.addComponent<Meeter>();

    host.runFrames(60);  // the fighter goes from -3 to 3
    // Reaching x = 3 shows that the trigger did not slow the body down.
    EXPECT_NEAR(fighter.position().x, 3, 0.1f) << name;
    // One enter and one exit, and no "Fighter" among them, although the circle covers the
    // fighter's collider the whole time.
    EXPECT_EQ(joined(searchEars->heard), "enter Player, exit Player") << name;
    EXPECT_EQ(joined(fighterEars->heard), "enter Player, exit Player") << name;
    // The player is told of the child that owns the collider, not of the object that owns the
    // body.
    EXPECT_EQ(joined(playerEars->heard), "enter Search, exit Search") << name;
  }
}

TEST_F(PhysicsBridgeTest, ASolidChildColliderDoesNotPushItsOwnBody) {
  EngineHost& host = start();
  GameObject fighter = object("Fighter", {0, 0});
  body(fighter, {});
  circle(fighter, 0.5f, false);
  GameObject hitbox = host.world().create("atbase", fighter);
  hitbox.setLocalPosition({0.3f, 0, 0});
  // It spans x from 0 to 0.6 and so lies deep in the circle of radius 0.5. If the two were treated
  // as separate solids, they would push apart during the second that follows.
  box(hitbox, {0.6f, 0.6f}, false);
  host.runFrames(30);
  EXPECT_NEAR(fighter.position().x, 0, 1e-3);
  EXPECT_NEAR(fighter.position().y, 0, 1e-3);
}

TEST_F(PhysicsBridgeTest, ObjectsOnLayersThatDoNotMeetNeverMeet) {
  struct Case {
    const char* name;
    int moverLayer, stillLayer;
    bool separate;   // setLayersCollide(8, 9, false) before the pass
    int layerLater;  // when not -1, the mover's layer becomes this after it has a body
    bool meet;
  };
  const Case cases[] = {
      {"layers 8 and 9 made not to meet", 8, 9, true, -1, false},
      {"layers 8 and 9 left alone", 8, 9, false, -1, true},
      {"the other order of the pair", 9, 8, true, -1, false},
      {"a layer 8 object among layer 8", 8, 8, true, -1, true},
      {"an object moved onto layer 9 after it woke", 0, 8, true, 9, false},
  };
  for (const Case& c : cases) {
    EngineHost& host = start();
    // Set once as (8, 9); the case with Mover on 9 and Still on 8 shows that the pair has no
    // order.
    if (c.separate) host.physics().setLayersCollide(8, 9, false);
    GameObject mover = object("Mover", {-2, 0});
    mover.setLayer(c.moverLayer);
    body(mover, {3, 0});
    circle(mover, 0.5f, true);
    auto* ears = mover.addComponent<Meeter>();
    GameObject still = object("Still", {0, 0});
    still.setLayer(c.stillLayer);
    box(still, {1, 1}, false);
    // Gives Mover its body while still on its first layer. It moves only about 0.1, to x = -1.9,
    // and contact starts at -1, so a layer set next is in force before the two could meet.
    host.runFrame();
    if (c.layerLater >= 0) mover.setLayer(c.layerLater);
    host.runFrames(60);
    EXPECT_EQ(joined(ears->heard), c.meet ? "enter Still, exit Still" : "") << c.name;
  }
}

TEST_F(PhysicsBridgeTest, VelocityFromAFileSurvivesTheBodyBeingRebuilt) {
  // Each file sets a velocity of (2, 0) at some point among the components; the ball must move
  // 1 unit in 0.5 s whatever came after it (colliders added, the object woken, copied).
  const std::string before =
      R"({"type": "Rigidbody2D", "gravityScale": 0, "velocity": [2, 0]},
         {"type": "CircleCollider2D", "radius": 0.5})";
  // Here mass and gravityScale follow the velocity, so applying them afterwards must not reset it
  // to zero.
  const std::string after =
      R"({"type": "CircleCollider2D", "radius": 0.5},
         {"type": "Rigidbody2D", "velocity": [2, 0], "gravityScale": 0, "mass": 3})";
  // extra is spliced in after the position, still inside the object, so it has to begin with a
  // comma.
  auto scene = [](const std::string& components, const char* extra = "") {
    return R"({"objects": [{"name": "Ball", "position": [0, 0, 0])" + std::string(extra) +
           R"(, "components": [)" + components + "]}]}";
  };
  struct Case {
    const char* name;
    Files files;
    std::function<GameObject(EngineHost&)> ball;
  };
  const Case cases[] = {
      {"velocity before the collider",
       {{"scenes/ball.json", scene(before)}},
       [](EngineHost& h) { return h.world().find("Ball"); }},
      {"velocity after the collider and the mass",
       {{"scenes/ball.json", scene(after)}},
       [](EngineHost& h) { return h.world().find("Ball"); }},
      {"an object that wakes a frame later",
       {{"scenes/ball.json", scene(before, R"(, "active": false)")}},
       [](EngineHost& h) {
         // A frame passes while the ball sleeps, so the velocity read from the file must be kept
         // until the object wakes and gets its body.
         h.runFrame();
         GameObject g = h.world().roots(Realm::Scene).at(0);
         g.setActive(true);
         return g;
       }},
      {"a copy of a template",
       {{"scenes/ball.json", R"({"objects": []})"},
        {"Prefab/ball.json", R"({"name": "Ball", "components": [)" + before + "]}"}},
       [](EngineHost& h) { return h.templates().instantiate("Prefab/ball"); }},
  };
  for (const Case& c : cases) {
    EngineHost& host = start(c.files);
    ASSERT_TRUE(host.scenes().loadNow("ball")) << c.name;
    GameObject ball = c.ball(host);
    ASSERT_TRUE(ball) << c.name;
    host.runFrames(15);
    EXPECT_NEAR(ball.position().x, 1.0f, 0.05f) << c.name;
    // Neither an earlier body left behind by a rebuild nor the template that was copied may add to
    // the count.
    EXPECT_EQ(host.physics().bodyCount(), 1u) << c.name << ": only the live ball has a body";
  }
}

TEST_F(PhysicsBridgeTest, AForceActsForOneStepAndAnImpulseAtOnce) {
  // mass 2, no gravity: a force F changes the velocity by F * 0.02 / 2 whatever the length of
  // the frame (forces are cleared after each step), an impulse I by I / 2.
  struct Case {
    const char* name;
    std::function<void(Rigidbody2D&)> push;
    float frame;
    // For the force 10 * 0.02 / 2 = 0.1. A frame of 0.04 s has two steps, and a force still acting
    // in the second would give 0.2. The impulse gives 10 / 2 = 5 in both frames.
    float dvx;
  };
  const Case cases[] = {
      {"force, a frame of one step",
       [](Rigidbody2D& b) {
         b.addForce({10, 0});
       },
       0.02f, 0.1f},
      {"force, a frame of two steps",
       [](Rigidbody2D& b) {
         b.addForce({10, 0});
       },
       0.04f, 0.1f},
      {"impulse",
       [](Rigidbody2D& b) {
         b.addImpulse({10, 0});
       },
       0.02f, 5},
      {"impulse, a frame of two steps",
       [](Rigidbody2D& b) {
         b.addImpulse({10, 0});
       },
       0.04f, 5},
  };
  for (const Case& c : cases) {
    EngineHost& host = start();
    GameObject ball = object("Ball", {0, 0});
    auto* rb = ball.addComponent<Rigidbody2D>();
    rb->mass = 2;
    circle(ball, 0.5f, false);
    // One step first, so that the body exists with its mass of 2 before it is pushed.
    host.runFrame(0.02f);
    ASSERT_NEAR(rb->bodyMass(), 2, 1e-5) << c.name;
    // Taken just before the push, so that the comparison measures the change and not the speed
    // itself.
    const float v0 = rb->velocity().x;
    c.push(*rb);
    host.runFrame(c.frame);
    EXPECT_NEAR(rb->velocity().x - v0, c.dvx, 1e-4) << c.name;
  }
}

TEST_F(PhysicsBridgeTest, MassComesFromTheSolidCollidersOnly) {
  EngineHost& host = start();
  GameObject ball = object("Ball", {0, 0});
  auto* rb = body(ball, {});
  circle(ball, 0.5f, false);
  host.runFrame();
  // With no mass set, the mass equals the area: pi * 0.5 * 0.5, about 0.785.
  EXPECT_NEAR(rb->bodyMass(), std::numbers::pi * 0.25, 1e-4);
  // Counted as solid, the 4 by 4 box would add 16 to the mass.
  box(ball, {4, 4}, true);  // a trigger weighs nothing
  host.runFrame();
  EXPECT_NEAR(rb->bodyMass(), std::numbers::pi * 0.25, 1e-4);
}

TEST_F(PhysicsBridgeTest, GravityScaleSetThroughTheRegistryReachesTheBody) {
  // Game code reaches the rigid body through its registered fields: turning gravity off on a
  // falling body must stop it falling.
  EngineHost& host = start();
  // Set here so that the distances do not hang on the settings file: 10 frames are 1/3 s, a fall
  // of about 0.5 * 10 / 9 = 0.55, well past the 0.1 asked for.
  host.physics().setGravity({0, -10});
  GameObject ball = object("Ball", {0, 0});
  auto* rb = ball.addComponent<Rigidbody2D>();
  circle(ball, 0.5f, false);
  host.runFrames(10);
  EXPECT_LT(ball.position().y, -0.1f) << "it falls";
  const FieldInfo* scale = host.registry().field("Rigidbody2D", "gravityScale");
  const FieldInfo* velocity = host.registry().field("Rigidbody2D", "velocity");
  ASSERT_TRUE(scale && velocity);
  // set() answers an error text, and an empty one means that the value was accepted.
  EXPECT_EQ(scale->set(*rb, 0), "");
  // Gravity scale 0 only ends the acceleration; the speed gained so far would carry the ball on,
  // so it has to be cleared as well for y to hold.
  EXPECT_EQ(velocity->set(*rb, Json::array({0, 0})), "");
  const float y = ball.position().y;
  host.runFrames(10);
  EXPECT_NEAR(ball.position().y, y, 1e-4) << "gravity scale 0 holds it";
  EXPECT_EQ(scale->set(*rb, 1), "");
  host.runFrames(10);
  EXPECT_LT(ball.position().y, y - 0.1f) << "gravity scale 1 again";
}

struct DestroyCase {
  const char* name;
  // Looked up by name in the registry, so it must match a field that HostFixture registers for
  // Meeter.
  const char* field;  // of the mover's Meeter
};

TEST_F(PhysicsBridgeTest, DestroyingAnObjectInItsTriggerEnterIsSafe) {
  for (const DestroyCase& c : {DestroyCase{"deferred destroy", "destroyOnEnter"},
                               DestroyCase{"immediate destroy", "destroyNowOnEnter"}}) {
    EngineHost& host = start();
    GameObject mover = object("Mover", {-2, 0});
    // The Meeter comes first, so that the components after it are the ones a careless delivery
    // would still touch after the object is gone.
    auto* ears = mover.addComponent<Meeter>();
    EXPECT_EQ(host.registry().field("Meeter", c.field)->set(*ears, true), "") << c.name;
    body(mover, {3, 0});
    circle(mover, 0.5f, true);
    GameObject still = object("Still", {0, 0});
    box(still, {1, 1}, false);
    auto* stillEars = still.addComponent<Meeter>();

    host.runFrames(60);
    // The handle turns false once its object is gone, whether it was destroyed at once or later.
    EXPECT_FALSE(mover) << c.name;
    ASSERT_FALSE(stillEars->heard.empty()) << c.name;
    // rfind with position 0 matches at the start only, so this tests a prefix. The name after it
    // is left open, as Meeter writes "none" when the other object no longer exists.
    EXPECT_EQ(stillEars->heard.front().rfind("enter", 0), 0u) << joined(stillEars->heard);
    // Still must hear the meeting end even though Mover was destroyed rather than moved away.
    EXPECT_EQ(stillEars->heard.back().rfind("exit", 0), 0u) << joined(stillEars->heard);
    // The one body left is the one the bridge made for Still.
    EXPECT_EQ(host.physics().bodyCount(), 1u) << c.name << ": the mover's body is gone";
  }
}

}  // namespace
}  // namespace engine::testing
