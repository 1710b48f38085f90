#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine_host.h"
#include "engine/visual/visual_components.h"
#include "game/framework/Base.h"
#include "game/framework/register_framework.h"
#include "game/framework/register_ui.h"
#include "tests/engine/platform/test_support.h"

namespace ui_test {

inline void registerTestTypes(engine::Registry& r) {
  registerFrameworkTypes(r);
  registerUiTypes(r);
}

// A quiet headless engine with the game's framework and UI types, over a scratch assets folder
// that holds only the shipped settings; frames are driven with an explicit frame time. Bodies are
// real: the host steps its Box2D world under the usual gravity, as in the game.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Base::ResetStatics();
    std::filesystem::create_directories(dir_ / "assets");
    std::filesystem::copy_file(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json",
                               dir_ / "assets/settings.json");
    engine::HostOptions options;
    options.assetsDir = dir_ / "assets";
    options.dataDir = dir_ / "data";
    options.language = "English";
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = [this](engine::Registry& r) { registerTypes(r); };
    std::string error;
    host_ = engine::EngineHost::start(options, &error);
    ASSERT_TRUE(host_) << "the host did not start: " << error;
  }
  void TearDown() override {
    host_.reset();
    Base::ResetStatics();
  }
  // The types the host knows: the framework's and the UI behaviours by default.
  virtual void registerTypes(engine::Registry& r) { registerTestTypes(r); }

  engine::GameObject make(const std::string& name, engine::GameObject parent = {}) {
    return host_->world().create(name, parent);
  }
  template <class T>
  T* add(engine::GameObject g) {
    return g.addComponent<T>();
  }
  // The main camera at the origin, looking at the world's centre.
  engine::GameObject camera() {
    engine::GameObject cam = make("Main Camera");
    cam.setPosition({0, 0, -10});
    add<engine::Camera>(cam);
    return cam;
  }
  // A canvas with a UI element `name` of the given rectangle below it.
  engine::GameObject uiElement(const std::string& name, engine::Vec3 at, engine::Vec2 size) {
    engine::GameObject canvas = host_->world().find("Canvas");
    if (!canvas) {
      canvas = make("Canvas");
      add<engine::Canvas>(canvas);
    }
    engine::GameObject g = make(name, canvas);
    g.setLocalPosition(at);
    g.setSize(size);
    add<engine::Image>(g);
    return g;
  }
  // A rigid body on `g` without colliders: Box2D weighs it 1, so a force F, which acts over one
  // physics step, changes its velocity by F times the step.
  engine::Rigidbody2D* body(engine::GameObject g) {
    auto* rb = add<engine::Rigidbody2D>(g);
    EXPECT_FLOAT_EQ(rb->bodyMass(), 1.0f) << g.path();
    return rb;
  }
  // The force that changed a weight-1 body's velocity by `dv` in one step.
  static engine::Vec2 forceFor(engine::Vec2 dv) {
    return dv * (1 / engine::PhysicsWorld::kFixedStep);
  }
  void frames(int count, float dt) {
    for (int i = 0; i < count; ++i) host_->runFrame(dt);
  }
  // Runs frames of `dt` until `seconds` of game time have passed since the call.
  void runFor(double seconds, float dt) {
    double end = host_->time().time() + seconds - dt / 2;
    while (host_->time().time() < end) host_->runFrame(dt);
  }
  double now() const { return host_->time().time(); }

  engine::testing::TempDir dir_;
  std::unique_ptr<engine::EngineHost> host_;
};

}  // namespace ui_test
