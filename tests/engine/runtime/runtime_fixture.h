#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/runtime/engine_host.h"
#include "tests/engine/platform/test_support.h"

namespace engine::testing {

// Notes the contacts its object hears as "enter B", "exit B", "collide B" (other object's name),
// and counts the stays. It can destroy its own object on its first meeting.
class Meeter : public Behaviour {
 public:
  ENGINE_TYPE(Meeter)
  void OnTriggerEnter2D(GameObject other) override {
    note("enter", other);
    if (destroyOnEnter) gameObject().destroy();
    if (destroyNowOnEnter) gameObject().world()->destroyImmediate(gameObject());
  }
  void OnTriggerStay2D(GameObject) override { ++stays; }
  void OnTriggerExit2D(GameObject other) override { note("exit", other); }
  void OnCollisionEnter2D(GameObject other) override { note("collide", other); }

  std::vector<std::string> heard;
  int stays = 0;
  bool destroyOnEnter = false;
  bool destroyNowOnEnter = false;

 private:
  void note(const char* what, const GameObject& other) {
    heard.push_back(std::string(what) + " " + (other ? other.name() : std::string("none")));
  }
};

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : ", ") + l;
  return out;
}

// A quiet headless host over an assets folder of its own: the shipped settings plus the scenes
// and templates a test writes, with the Meeter type registered.
class HostFixture : public ::testing::Test {
 protected:
  using Files = std::vector<std::pair<std::string, std::string>>;  // relative path, contents

  // Starts a fresh host (ending the one before) over these files.
  EngineHost& start(const Files& files = {}) {
    host_.reset();
    assets_ = std::make_unique<TempDir>();
    data_ = std::make_unique<TempDir>();
    std::filesystem::create_directories(assets_->path() / "scenes");
    std::filesystem::copy_file(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json",
                               assets_->path() / "settings.json");
    for (const auto& [path, text] : files) {
      std::filesystem::create_directories((assets_->path() / path).parent_path());
      writeFile(assets_->path() / path, text);
    }
    host_ = startHost(assets_->path());
    return *host_;
  }

  std::unique_ptr<EngineHost> startHost(const std::filesystem::path& assets,
                                        const std::filesystem::path& generated = {}) {
    HostOptions options;
    options.assetsDir = assets;
    options.generatedDir = generated;
    options.dataDir = data_->path();
    options.language = "English";
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = [](Registry& r) {
      r.add<Meeter>()
          .field("destroyOnEnter", &Meeter::destroyOnEnter)
          .field("destroyNowOnEnter", &Meeter::destroyNowOnEnter);
    };
    std::string error;
    auto host = EngineHost::start(options, &error);
    if (!host) ADD_FAILURE() << "the host did not start: " << error;
    return host;
  }

  void TearDown() override { host_.reset(); }

  GameObject find(const std::string& path) { return host_->world().findPath(path); }
  template <class T>
  T* get(const std::string& path) {
    T* c = find(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path << " has no " << typeid(T).name();
    return c;
  }
  // A root object with a body and colliders made in code, as game code makes them.
  GameObject object(const char* name, Vec2 at) {
    GameObject g = host_->world().create(name);
    g.setLocalPosition({at.x, at.y, 0});
    return g;
  }

  std::unique_ptr<TempDir> assets_, data_;
  std::unique_ptr<EngineHost> host_;
};

}  // namespace engine::testing
