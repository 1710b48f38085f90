#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

// A battle's physics: 30 fighters a side on layers 8 and 9, each a solid circle with a trigger
// hitbox, walking about a walled 20 x 12 field with a few trigger hazards, the sides' own members
// passing through each other.
struct Battle {
  PhysicsWorld world;
  std::vector<BodyHandle> fighters;
  std::mt19937 random{11};
  size_t events = 0;

  Battle() {
    LayerMatrix layers;
    layers.setCollides(8, 8, false);
    layers.setCollides(9, 9, false);
    world.setLayers(layers);
    const std::vector<std::pair<Vec2, Vec2>> walls = {
        {{0, -6.5f}, {21, 1}}, {{0, 6.5f}, {21, 1}}, {{-10.5f, 0}, {1, 12}}, {{10.5f, 0}, {1, 12}}};
    for (const auto& [at, size] : walls) {
      BodyDef def;
      def.type = BodyType::Static;
      def.position = at;
      ColliderDef wall;
      wall.size = size;
      world.addCollider(world.createBody(def), wall);
    }
    for (int i = 0; i < 6; ++i) {
      BodyDef def;
      def.type = BodyType::Static;
      def.position = {-7.5f + 3 * i, (i % 2) ? 2.5f : -2.5f};
      def.owner = 1000 + i;
      ColliderDef tree;
      tree.shape = ColliderShape::Circle;
      tree.radius = 1;
      tree.trigger = true;
      world.addCollider(world.createBody(def), tree);
    }
    std::uniform_real_distribution<float> x(-9, 9), y(-5, 5);
    for (int i = 0; i < 60; ++i) {
      BodyDef def;
      def.position = {x(random), y(random)};
      def.layer = i < 30 ? 8 : 9;
      def.owner = i + 1;
      def.fixedRotation = true;
      const BodyHandle b = world.createBody(def);
      ColliderDef bodyShape;
      bodyShape.shape = ColliderShape::Circle;
      bodyShape.radius = 0.3f;
      ColliderDef hitbox;
      hitbox.size = {0.6f, 0.6f};
      hitbox.offset = {0, 0.5f};
      hitbox.trigger = true;
      world.addCollider(b, bodyShape);
      world.addCollider(b, hitbox);
      fighters.push_back(b);
    }
  }

  // What a frame does to the fighters: each walks at 2 units a second in a direction that
  // changes now and then, and the frame's physics steps run with their events delivered.
  void frame(float dt) {
    std::uniform_real_distribution<float> turn(-1, 1);
    for (BodyHandle b : fighters) {
      Vec2 v = world.velocity(b);
      if (v.length() < 0.1f || turn(random) > 0.9f) v = {turn(random), turn(random)};
      const float len = std::max(v.length(), 1e-3f);
      world.setVelocity(b, v * (2 / len));
    }
    world.advance(dt, [this](const ContactEvent&) { ++events; });
  }
};

void BM_BattleFrame(benchmark::State& state) {
  Log log;
  log.setEcho(false);
  Context ctx;
  ctx.log = &log;
  Context::makeCurrent(&ctx);
  Battle battle;
  for (int i = 0; i < 60; ++i) battle.frame(1 / 30.f);  // let the crowd spread out
  battle.events = 0;
  for (auto _ : state) battle.frame(1 / 30.f);
  state.counters["events/frame"] =
      benchmark::Counter(static_cast<double>(battle.events) / state.iterations());
  Context::makeCurrent(nullptr);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleStep(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.world.step();
    battle.world.deliverEvents([&](const ContactEvent&) { ++battle.events; });
  }
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
