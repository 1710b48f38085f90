/*
 * Gives the core tests a set of engine services built anew for each test, and a probe behaviour
 * that reports its hooks. Probes write through a static pointer to the fixture's journal, which
 * SetUp sets and TearDown clears. A test drives the world directly or runs whole frames through
 * the frame loop. Asset files it writes go to a temporary folder that serves as the resource root
 * and is deleted at the end.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_time.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "tests/support/current_context.h"

namespace engine::test {

// Every hook a probe sees, as "<label>.<hook>", in the order the engine called them.
struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& line) { lines.push_back(line); }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  bool has(const std::string& line) const { return count(line) > 0; }
};

// A behaviour that writes its hooks into the journal and runs test code from its update.
class Probe : public Behaviour {
 public:
  ENGINE_TYPE(Probe)

  std::string label = "probe";
  int value = 0;
  GameObject partner;
  std::vector<GameObject> group;

  // Stays -1 until Start copies value here, so a test can tell what the field held at that moment.
  int valueAtStart = -1;
  std::function<void(Probe&)> onUpdate;  // not a registered field: copies do not carry it

  void Awake() override { note("awake"); }
  void OnEnable() override { note("enable"); }
  void OnDisable() override { note("disable"); }
  void Start() override {
    valueAtStart = value;
    note("start");
  }
  void Update() override {
    // Noted before the callback, so the update is in the journal even when onUpdate throws.
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { note("late"); }
  void OnDestroy() override { note("destroy"); }

  void Revive() { note("revive"); }
  void Heal(int amount) { value += amount; }
  int Doubled(int x) const { return 2 * x; }

  void note(const std::string& hook) {
    // TearDown clears the pointer while world_ still exists, so a hook that runs after that writes
    // nothing.
    if (journal) journal->add(label + "." + hook);
  }
  static inline Journal* journal = nullptr;
};

// A context with every core service over a fresh asset folder that a test fills with files.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders; a
    // folder left by an earlier run is removed first.
    root_ = std::filesystem::temp_directory_path() /
            ("core_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    resources_.addRoot(root_);
    // Scene files set the fields, and invoke finds methods, by the names given here. Heal is
    // registered although it takes an argument, so that a test can see invoke refuse it.
    registry_.add<Probe>()
        .field("label", &Probe::label)
        .field("value", &Probe::value)
        .field("partner", &Probe::partner)
        .field("group", &Probe::group)
        .method("Revive", &Probe::Revive)
        .method("Heal", &Probe::Heal)
        .method("Doubled", &Probe::Doubled);
    registry_.attach(world_);
    Probe::journal = &journal_;
  }
  void TearDown() override {
    Probe::journal = nullptr;
    std::filesystem::remove_all(root_);
  }

  void writeFile(const std::string& relative, const std::string& text) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // Makes the resources look at the folder again, since the file was added behind their back.
    resources_.rescan();
  }
  int logLinesContaining(const std::string& part) const {
    int n = 0;
    for (const auto& line : log_.lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  // A new object with a probe labelled `label`.
  Probe* addProbe(const std::string& label, GameObject parent = {}) {
    GameObject g = world_.create(label, parent);
    auto probe = std::make_unique<Probe>();
    // Must be set before addComponent, which can run Awake and OnEnable at once; otherwise those
    // lines would carry the default label "probe".
    probe->label = label;
    return static_cast<Probe*>(g.addComponent(std::move(probe)));
  }
  // One frame of the engine with a frame time of `seconds`.
  void frame(float seconds = 0.25f) { loop_.runFrame(seconds); }

  std::filesystem::path root_;
  Journal journal_;
  Log log_;
  Resources resources_;
  Registry registry_;
  World world_;
  GameTime time_;
  Random random_;
  LocalClock clock_;
  // This and the members below are built from references to the services above. Members are
  // constructed in declaration order and destroyed in reverse, so they must stay after what they
  // refer to.
  SceneManager scenes_{world_, registry_, resources_};
  TemplateStore templates_{world_, registry_, resources_};
  FrameLoop loop_{world_, time_, clock_, scenes_};
  test_support::CurrentContext context_{log_,    resources_, world_,  registry_, time_,
                                        random_, clock_,     scenes_, templates_};
};

}  // namespace engine::test
