#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/prefs_store.h"
#include "engine/render/rgb_image.h"
#include "engine/runtime/engine_host.h"
#include "game/framework/Base.h"
#include "game/framework/_BGM.h"
#include "game/framework/register_framework.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/silent_wav.h"

namespace fwtest {

// A scene controller that writes down every hook it runs, with the number of the frame step
// (counted by its own PreUpdate, so the first step is 1; Start2 is step 0).
class Probe : public Base {
 public:
  ENGINE_TYPE(Probe)
  void PreUpdate() override {
    ++step;
    note("PreUpdate");
  }
  void TimeUpdate() override { note("TimeUpdate"); }
  void Start2() override {
    note("Start2");
    if (onStart2) onStart2(*this);
  }
  void Update2() override { note("Update2"); }

  void note(std::string what) { events.emplace_back(step, std::move(what)); }
  // The steps in which `what` was noted, in order.
  std::vector<int> stepsOf(const std::string& what) const {
    std::vector<int> out;
    for (const auto& [s, e] : events)
      if (e == what) out.push_back(s);
    return out;
  }
  std::vector<std::string> eventsOf(int inStep) const {
    std::vector<std::string> out;
    for (const auto& [s, e] : events)
      if (s == inStep) out.push_back(e);
    return out;
  }

  std::function<void(Probe&)> onStart2;
  int step = 0;
  std::vector<std::pair<int, std::string>> events;
};

inline void registerProbe(engine::Registry& r) {
  registerFrameworkTypes(r);
  r.add<Probe>().inherits(Base::kTypeName).field("step", &Probe::step);
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  engine::testing::writeFile(file, text);
}

// 0.05 s of silence.
inline void writeWav(const std::filesystem::path& file) {
  test_support::writeSilentWav(file, 1102);
}

inline void writePng(const std::filesystem::path& file, int width, int height) {
  engine::RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height * 3, 200);
  ASSERT_TRUE(engine::savePng(image, file)) << file;
}

// The message table the fixture ships. The column of the device's language comes after
// "Default", so a short line leaves the language out and keeps "Default".
inline const char* kMessageTable =
    "ID\tDefault\tJapanese\tEnglish\r\n"
    "_TTL\tdefault title\tタイトル\tTitle\r\n"
    "_BLANK\t  \t  \t  \r\n"
    "TWO\tone\\ntwo\t一行\\n二行\tone\\ntwo\r\n"
    "PLAIN\tkept\\nas written\r\n"
    "DUP\tfirst\t最初\tfirst\n"
    "NOCOL\n"
    "DUP\tsecond\t二番\tsecond\n";

// The standard objects of a scene: the camera (half height 5, at the origin, with an audio
// player), the canvas, the controller "Ctrl" (with its own audio player) and a label "Loose"
// outside every controller.
inline std::string standardScene(const std::string& extraObjects = "") {
  std::string scene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "AudioSource"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}]},
    {"name": "Ctrl", "components": [{"type": "Probe"}, {"type": "AudioSource"}]},
    {"name": "Loose", "components": [{"type": "Text", "text": "loose"}]})";
  if (!extraObjects.empty()) scene += ",\n" + extraObjects;
  return scene + "\n]}";
}

// A headless engine over a temporary assets folder with the fixture's scenes, message table,
// sprites, sounds and template. Every test starts from the statics' launch values.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Base::ResetStatics();
    _BGM::DontDestroyEnabled = true;
    assets_ = dir_.path() / "assets";
    std::filesystem::create_directories(assets_);
    std::filesystem::copy_file(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json",
                               assets_ / "settings.json");
    writeText(assets_ / "Data/MSG_MASTER.txt", kMessageTable);
    writePng(assets_ / "Sprites/icons.png", 64, 32);
    writeText(assets_ / "Sprites/icons.json", R"({"pixelsPerUnit": 32, "sprites": [
        {"name": "icon_1", "x": 0, "y": 0, "w": 32, "h": 32},
        {"name": "icon_2", "x": 32, "y": 0, "w": 32, "h": 32}]})");
    writePng(assets_ / "Image/back_001.png", 400, 1000);  // 4 x 10 world units
    writeWav(assets_ / "Audio/monyu.wav");
    writeWav(assets_ / "Audio/pichu.wav");
    writeText(assets_ / "Prefab/thing.json", R"({"position": [3, 4, 0], "rotation": 30,
        "components": [{"type": "Text", "text": "thing"}]})");
    for (const char* name : {"op", "map", "Stage1"}) writeScene(name, standardScene());
    startHost();
  }

  void TearDown() override {
    host_.reset();
    Base::ResetStatics();
    _BGM::DontDestroyEnabled = true;
  }

  void startHost() {
    engine::HostOptions options;
    options.assetsDir = assets_;
    options.dataDir = dir_.path() / "data";
    options.language = language_;
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = registerProbe;
    std::string error;
    host_ = engine::EngineHost::start(options, &error);
    ASSERT_TRUE(host_) << error;
  }

  void writeScene(const std::string& name, const std::string& json) {
    writeText(assets_ / "scenes" / (name + ".json"), json);
    if (host_) host_->resources().rescan();
  }

  // Loads the scene now and runs one frame, in which its behaviours start.
  void load(const std::string& name) {
    ASSERT_TRUE(host_->scenes().loadNow(name)) << name;
    host_->runFrame();
  }

  engine::World& world() { return host_->world(); }
  engine::GameObject find(std::string_view name) { return world().find(name); }
  Probe* ctrl() { return find("Ctrl").getComponent<Probe>(); }

  // A new object in the active scene with a Probe that has not started yet.
  Probe* addProbe(const std::string& name, engine::GameObject parent = {}) {
    return world().create(name, parent).addComponent<Probe>();
  }

  int logged(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : host_->log().lines())
      if (line.find(fragment) != std::string::npos) ++n;
    return n;
  }

  engine::PrefsStore& prefs() { return *host_->context().prefs; }

  engine::testing::TempDir dir_;
  std::filesystem::path assets_;
  std::string language_ = "English";
  std::unique_ptr<engine::EngineHost> host_;
};

}  // namespace fwtest
