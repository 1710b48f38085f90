#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_host.h"
#include "game/framework/Base.h"
#include "game/framework/register_framework.h"
#include "tests/engine/platform/test_support.h"

namespace servicetest {

// A quiet headless engine over an assets folder of the test's own (the shipped settings and
// message table, and the scenes a test writes) and a data folder that outlives restarts, so a
// test can start a second engine over the first one's data.
class ServiceHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Base::ResetStatics();
    std::filesystem::create_directories(assets() / "scenes");
    std::filesystem::create_directories(assets() / "Data");
    const std::filesystem::path shipped = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
    std::filesystem::copy_file(shipped / "settings.json", assets() / "settings.json");
    std::filesystem::copy_file(shipped / "Data/MSG_MASTER.txt", assets() / "Data/MSG_MASTER.txt");
  }
  void TearDown() override {
    host_.reset();
    Base::ResetStatics();
  }

  // Starts a fresh engine (ending the one before) over the same assets and data.
  engine::EngineHost& start(std::function<void(engine::Registry&)> types = {}) {
    host_.reset();
    engine::HostOptions options;
    options.assetsDir = assets();
    options.dataDir = data();
    options.language = "English";
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = [types](engine::Registry& r) {
      registerFrameworkTypes(r);
      if (types) types(r);
    };
    std::string error;
    host_ = engine::EngineHost::start(options, &error);
    EXPECT_TRUE(host_) << error;
    return *host_;
  }

  void writeScene(const std::string& name, const std::string& json) {
    engine::testing::writeFile(assets() / "scenes" / (name + ".json"), json);
    if (host_) host_->resources().rescan();
  }
  void load(const std::string& name) {
    ASSERT_TRUE(host_->scenes().loadNow(name)) << name;
    host_->runFrame();
  }
  engine::GameObject find(const std::string& path) { return host_->world().findPath(path); }

  int logged(const std::string& fragment) {
    int n = 0;
    for (const auto& line : host_->log().linesSince(0))
      if (line.find(fragment) != std::string::npos) ++n;
    return n;
  }

  std::filesystem::path assets() const { return dir_.path() / "assets"; }
  std::filesystem::path data() const { return dir_.path() / "data"; }

  engine::testing::TempDir dir_;
  std::unique_ptr<engine::EngineHost> host_;
};

}  // namespace servicetest
