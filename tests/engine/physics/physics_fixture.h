#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "tests/support/current_context.h"

namespace engine::testing {

// A physics world in a context of its own, with helpers that read events as short texts such as
// "1-2 trigger enter" (smaller owner first), so a failure shows the whole sequence.
class PhysicsFixture : public ::testing::Test {
 protected:
  static ColliderDef box(Vec2 size, bool trigger = false, Vec2 offset = {}) {
    ColliderDef d;
    d.size = size;
    d.trigger = trigger;
    d.offset = offset;
    return d;
  }
  static ColliderDef circle(float radius, bool trigger = false, Vec2 offset = {}) {
    ColliderDef d;
    d.shape = ColliderShape::Circle;
    d.radius = radius;
    d.trigger = trigger;
    d.offset = offset;
    return d;
  }

  BodyHandle body(uint64_t owner, Vec2 at, std::vector<ColliderDef> colliders,
                  BodyType type = BodyType::Dynamic, int layer = 0) {
    BodyDef def;
    def.type = type;
    def.position = at;
    def.owner = owner;
    def.layer = layer;
    const BodyHandle b = world_.createBody(def);
    EXPECT_TRUE(b) << "body " << owner;
    for (const ColliderDef& c : colliders) EXPECT_TRUE(world_.addCollider(b, c));
    return b;
  }

  static std::string text(const ContactEvent& e) {
    const uint64_t lo = std::min(e.ownerA, e.ownerB);
    const uint64_t hi = std::max(e.ownerA, e.ownerB);
    return std::to_string(lo) + "-" + std::to_string(hi) + " " + contactKindName(e.kind);
  }

  // Delivers what is pending, as texts, sorted so that events of one moment compare as a set.
  std::vector<std::string> deliver(const ContactHandler& also = {}) {
    std::vector<std::string> seen;
    world_.deliverEvents([&](const ContactEvent& e) {
      seen.push_back(text(e));
      if (also) also(e);
    });
    std::sort(seen.begin(), seen.end());
    return seen;
  }
  std::vector<std::string> stepAndDeliver(const ContactHandler& also = {}) {
    world_.step();
    return deliver(also);
  }

  Log log_;
  PhysicsWorld world_;
  test_support::CurrentContext ctx_{log_, world_};
};

using Texts = std::vector<std::string>;

inline std::string join(const Texts& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + t;
  return "[" + out + "]";
}

}  // namespace engine::testing
