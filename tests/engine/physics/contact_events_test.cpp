/*
 * Steps a physics world and compares the contact events it delivers, written as texts such as "1-2
 * trigger enter", with the expected ones. The numbers are the owners given to the bodies, and
 * events are reported per pair of bodies and kind, however many colliders touch. Meetings begin,
 * go on and end in a step, while destroying or disabling a body also ends them between steps, to
 * be picked up by the next delivery. The later tests change the world from inside the event
 * handler.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Far enough from the origin to touch none of the zones there; kIn is the centre of the zone.
constexpr Vec2 kFar{10, 0};
constexpr Vec2 kIn{0, 0};

// The path and the expected lists run in parallel and need equal lengths: entry i holds the events
// of the step taken from position i.
struct MeetingCase {
  const char* name;
  std::vector<ColliderDef> zone;   // colliders of the static body 1 at the origin
  std::vector<ColliderDef> mover;  // colliders of the dynamic body 2, teleported along the path
  std::vector<Vec2> path;          // where body 2 is before each step
  std::vector<Texts> expected;     // events after each step
};

class ContactEvents : public PhysicsFixture {};

TEST_F(ContactEvents, OneMeetingPerBodyPairAndKind) {
  const ColliderDef zone = box({2, 2}, true);
  const std::vector<MeetingCase> cases = {
      {"walk through a trigger",
       {zone},
       {circle(0.3f)},
       {kFar, kIn, kIn, kIn, kFar, kFar},
       {{},
        {"1-2 trigger enter"},
        {"1-2 trigger stay"},
        {"1-2 trigger stay"},
        {"1-2 trigger exit"},
        {}}},
      {"solid and trigger colliders on the mover report one meeting",
       {zone},
       {circle(0.3f), circle(0.6f, true)},
       {kFar, kIn, kIn, kFar},
       {{}, {"1-2 trigger enter"}, {"1-2 trigger stay"}, {"1-2 trigger exit"}}},
      {"two overlapping triggers on the zone report one meeting",
       {zone, box({1, 1}, true, {0.5f, 0})},
       {circle(0.3f)},
       {kIn, {0.5f, 0}, kFar},
       {{"1-2 trigger enter"}, {"1-2 trigger stay"}, {"1-2 trigger exit"}}},
      {"moving between two trigger colliders of one body stays one meeting",
       {box({1, 1}, true, {-0.6f, 0}), box({1, 1}, true, {0.6f, 0})},
       {circle(0.3f)},
       {{-0.6f, 0}, {0, 0}, {0.6f, 0}, kFar},
       {{"1-2 trigger enter"}, {"1-2 trigger stay"}, {"1-2 trigger stay"}, {"1-2 trigger exit"}}},
      {"leaving and coming back is a new meeting",
       {zone},
       {circle(0.3f)},
       {kIn, kFar, kIn},
       {{"1-2 trigger enter"}, {"1-2 trigger exit"}, {"1-2 trigger enter"}}},
      {"a trigger on the mover meets a solid zone",
       {box({2, 2})},
       {circle(0.3f, true)},
       {kIn, kIn, kFar},
       {{"1-2 trigger enter"}, {"1-2 trigger stay"}, {"1-2 trigger exit"}}},
      {"solid against solid collides, and a trigger collider adds a trigger meeting",
       {box({2, 2})},
       {box({0.5f, 0.5f}), box({0.5f, 0.5f}, false, {0.1f, 0}), circle(1.5f, true)},
       {{1.2f, 0}, kFar},
       {{"1-2 collision enter", "1-2 trigger enter"}, {"1-2 collision exit", "1-2 trigger exit"}}},
  };
  for (const MeetingCase& c : cases) {
    PhysicsWorld& w = world_;
    const BodyHandle zoneBody = body(1, kIn, c.zone, BodyType::Static);
    // Starts out of reach, so no meeting exists before the first position of the path is set.
    const BodyHandle mover = body(2, kFar, c.mover);
    for (size_t i = 0; i < c.path.size(); ++i) {
      // Placed anew before each step with its velocity cleared, so a push from a solid contact in
      // one step cannot carry into the next.
      w.setPosition(mover, c.path[i]);
      w.setVelocity(mover, {0, 0});
      const Texts seen = stepAndDeliver();
      EXPECT_EQ(seen, c.expected[i]) << c.name << ", step " << i << ": saw " << join(seen)
                                     << ", expected " << join(c.expected[i]);
    }
    // A case may end while the bodies still meet, as the one that leaves and comes back does.
    // Destroying them then produces an exit, and the delivery below takes it out so that it does
    // not show up in the first step of the next case.
    w.destroyBody(mover);
    w.destroyBody(zoneBody);
    deliver();
  }
}

TEST_F(ContactEvents, CollisionEnterOnceWhenSeveralCollidersHit) {
  // A wall and a fast body of two side-by-side boxes that both strike it.
  body(1, {0, 0}, {box({0.5f, 4})}, BodyType::Static);
  const BodyHandle b =
      body(2, {-2, 0}, {box({0.4f, 0.4f}, false, {0, 0.3f}), box({0.4f, 0.4f}, false, {0, -0.3f})});
  // Fast enough that ten steps would take it from x -2 past the wall at 0 if nothing stopped it,
  // so the final position shows that the wall held.
  world_.setVelocity(b, {20, 0});
  Texts all;
  for (int i = 0; i < 10; ++i) {
    for (const std::string& t : stepAndDeliver()) all.push_back(t);
  }
  // Guards front() on an empty list.
  ASSERT_FALSE(all.empty()) << "never hit the wall";
  EXPECT_EQ(all.front(), "1-2 collision enter") << join(all);
  // Both boxes strike the wall, so an enter for each collider pair would count 2 here.
  EXPECT_EQ(std::count(all.begin(), all.end(), "1-2 collision enter"), 1) << join(all);
  EXPECT_LT(world_.position(b).x, 0.0f) << "went through the wall";
}

TEST_F(ContactEvents, DestroyingABodyEndsEachOfItsMeetingsOnce) {
  // Two triggers on the zone and two colliders on the mover give several touching pairs, yet each
  // pair of bodies has one trigger meeting to end.
  const BodyHandle zone = body(1, kIn, {box({2, 2}, true), box({3, 3}, true)}, BodyType::Static);
  const BodyHandle wall = body(3, {0.9f, 0}, {box({0.2f, 2})}, BodyType::Static);
  const BodyHandle mover = body(2, kIn, {circle(0.3f), circle(0.5f, true)});
  world_.setVelocity(mover, {1, 0});
  // Gives the mover time to reach the wall and settle, so that the step checked next has only
  // ongoing meetings.
  for (int i = 0; i < 30; ++i) stepAndDeliver();
  // The solid contact with the wall is silent while it lasts: only the trigger meetings report a
  // stay. Its exit still comes when the mover is destroyed.
  ASSERT_EQ(stepAndDeliver(), (Texts{"1-2 trigger stay", "2-3 trigger stay"}))
      << "the mover should rest against the wall inside the zone";

  world_.destroyBody(mover);
  // Delivered without a step: the exits come from the destruction itself, and the step after it
  // must not repeat them.
  EXPECT_EQ(deliver(), (Texts{"1-2 trigger exit", "2-3 collision exit", "2-3 trigger exit"}));
  EXPECT_EQ(stepAndDeliver(), Texts{});
  EXPECT_FALSE(world_.isValid(mover));
  EXPECT_TRUE(world_.isValid(zone));
  EXPECT_TRUE(world_.isValid(wall));
}

TEST_F(ContactEvents, DisablingEndsMeetingsAndEnablingStartsThemAgain) {
  body(1, kIn, {box({2, 2}, true)}, BodyType::Static);
  // Made without colliders so that the only one is added by hand and its handle is known for
  // disabling and removal.
  const BodyHandle mover = body(2, kIn, {});
  const ColliderHandle sensor = world_.addCollider(mover, circle(0.3f, true));
  ASSERT_EQ(stepAndDeliver(), Texts{"1-2 trigger enter"});

  // The end of this meeting is collected with the next step. Disabling the body and removing the
  // collider, further down, are checked with a delivery alone.
  world_.setColliderEnabled(sensor, false);
  EXPECT_EQ(stepAndDeliver(), Texts{"1-2 trigger exit"}) << "collider disabled";
  EXPECT_EQ(stepAndDeliver(), Texts{});
  world_.setColliderEnabled(sensor, true);
  EXPECT_EQ(stepAndDeliver(), Texts{"1-2 trigger enter"}) << "collider enabled";

  world_.setEnabled(mover, false);
  EXPECT_EQ(deliver(), Texts{"1-2 trigger exit"}) << "body disabled";
  EXPECT_EQ(stepAndDeliver(), Texts{});
  world_.setEnabled(mover, true);
  EXPECT_EQ(stepAndDeliver(), Texts{"1-2 trigger enter"}) << "body enabled";

  world_.removeCollider(sensor);
  EXPECT_EQ(deliver(), Texts{"1-2 trigger exit"}) << "collider removed";
  EXPECT_FALSE(world_.isValid(sensor));
}

TEST_F(ContactEvents, HandlersMayDestroyAndCreateBodiesWhileEventsAreDelivered) {
  // Three pickups land in a collector's zone in one step; the handler destroys each pickup it is
  // told about, destroys the collector on the second one, and drops a new pickup in.
  const BodyHandle collector = body(1, kIn, {box({4, 4}, true)}, BodyType::Static);
  std::vector<BodyHandle> pickups;
  // Owners 10, 11 and 12 land at x -1, 0 and 1, all within the zone, so one step starts three
  // meetings.
  for (uint64_t owner = 10; owner < 13; ++owner) {
    pickups.push_back(body(owner, {static_cast<float>(owner) - 11, 0}, {circle(0.2f)}));
  }
  std::vector<BodyHandle> created;
  int entered = 0;
  const Texts seen = stepAndDeliver([&](const ContactEvent& e) {
    // Destroying a pickup produces an exit, which comes back through this same handler and must
    // not count as a pickup.
    if (e.kind != ContactKind::TriggerEnter) return;
    ++entered;
    // The collector may be on either side of the event, so the pickup is the side whose owner is
    // not 1.
    const BodyHandle pickup = e.ownerA == 1 ? e.b : e.a;
    world_.destroyBody(pickup);
    world_.destroyBody(pickup);  // twice: the second reads as none
    // The third enter is still waiting at this point. It is delivered all the same, with its exit
    // after it, although the collector is already gone.
    if (entered == 2) world_.destroyBody(collector);
    // The new bodies get owners 21, 22 and 23. The first is made while the collector still exists,
    // but no step runs before the collector is destroyed, so they never meet.
    created.push_back(body(20 + entered, kIn, {circle(0.2f)}));
  });
  // Every meeting that began also ended, once; the collector's own end came with its destruction.
  EXPECT_EQ(seen, (Texts{"1-10 trigger enter", "1-10 trigger exit", "1-11 trigger enter",
                         "1-11 trigger exit", "1-12 trigger enter", "1-12 trigger exit"}))
      << join(seen);
  for (BodyHandle p : pickups) EXPECT_FALSE(world_.isValid(p));
  EXPECT_FALSE(world_.isValid(collector));
  ASSERT_EQ(created.size(), 3u);
  for (BodyHandle c : created) EXPECT_TRUE(world_.isValid(c));
  // The new bodies overlap each other but have nothing left to trigger.
  const Texts next = stepAndDeliver();
  // The new bodies are solid and lie on one spot, so collisions between them are expected and only
  // trigger events are counted.
  EXPECT_EQ(std::count_if(next.begin(), next.end(),
                          [](const std::string& t) { return t.find("trigger") != t.npos; }),
            0)
      << join(next);
}

TEST_F(ContactEvents, AdvanceDeliversEachStepBeforeTheNextRuns) {
  body(1, kIn, {box({2, 2}, true)}, BodyType::Static);
  const BodyHandle mover = body(2, kFar, {circle(0.3f)});
  // Moved in before any step has run, so the first step of the advance already finds the meeting.
  world_.setPosition(mover, kIn);
  std::vector<std::string> order;
  // 0.07 s is three steps: enter, then a stay per further step, each delivered as it happens.
  const int steps = world_.advance(0.07f, [&](const ContactEvent& e) {
    order.push_back(text(e));
    // Moving away on the stay of the second step makes the third step report an exit. If events
    // were held back until all steps were done, the third would be another stay.
    if (e.kind == ContactKind::TriggerStay) world_.setPosition(mover, kFar);
  });
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(order, (Texts{"1-2 trigger enter", "1-2 trigger stay", "1-2 trigger exit"}))
      << join(order);
}

}  // namespace
}  // namespace engine::testing
