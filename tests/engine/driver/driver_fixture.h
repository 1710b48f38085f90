/*
 * Gives the driver tests a scripted component, an assets folder on disk, a headless host and a way
 * to send requests. A test writes its scenes with writeAssets, starts a host over that folder with
 * startHost, builds a Driver on the host and talks to it through ask, which turns each answer line
 * back into JSON. Probe covers the kinds of field and method that the driver reaches by registered
 * name, so a new member is visible to requests only once registerProbeTypes lists it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/component_codec.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/driver/driver.h"
#include "engine/runtime/engine_host.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/silent_wav.h"

namespace engine::testing {

// A behaviour with one field or method of each kind the driver has to reach.
class Probe : public Behaviour {
 public:
  ENGINE_TYPE(Probe)
  void Start() override { log().info("probe start " + gameObject().path()); }
  // Counts frames, then rolls on each multiple of rollEvery: with 3 it rolls at updates 3, 6 and
  // 9. The check for a positive value comes first and keeps the remainder from dividing by zero.
  void Update() override {
    ++updates;
    if (rollEvery > 0 && updates % rollEvery == 0) Roll();
  }

  int count = 0;
  int updates = 0;
  int rollEvery = 0;  // frames between rolls of the random source; 0: never
  std::string label;
  GameObject target;
  Ref<Probe> peer;
  // Shared by all probes and outliving any host, so a test that relies on its value has to reset
  // it first.
  static inline int total = 0;

  // Answers the new count, not the amount added: with count 3, Add(4) returns 7.
  int Add(int n) { return count += n; }
  std::string NameOf(GameObject g) const { return g ? g.name() : "none"; }
  std::string LabelOf(Probe* other) const { return other ? other->label : "none"; }
  int Roll() {
    // Both ends are included, so values run from 1 to 1000. The draw comes from the current
    // context's generator, which is what makes it repeatable by seed.
    int value = Context::current()->random->rangeInclusive(1, 1000);
    log().info(gameObject().path() + " rolled " + std::to_string(value));
    return value;
  }
  // Needs a current context with an audio system. The object's path is passed along as the source,
  // and volume 0.5 and pitch 1.5 are unusual enough to recognise in a list of played sounds.
  void Beep() {
    AudioSystem* audio = Context::current()->audio;
    audio->play(audio->clip("Audio/beep"), 0.5f, 1.5f, false, gameObject().path());
  }
  void Persist() { gameObject().dontDestroyOnLoad(); }
  // Throws on purpose, so that a test can see an exception in a called method become an error
  // answer.
  void Fail() { throw std::runtime_error("probe failed on purpose"); }
  static int Twice(int n) { return 2 * n; }
};

// Adds nothing of its own. It exists to be found and used under its base type's name.
class LoudProbe : public Probe {
 public:
  ENGINE_TYPE(LoudProbe)
};

inline void registerProbeTypes(Registry& registry) {
  registry.add<Probe>()
      .field("count", &Probe::count)
      .field("updates", &Probe::updates)
      .field("rollEvery", &Probe::rollEvery)
      .field("label", &Probe::label)
      .field("target", &Probe::target)
      .field("peer", &Probe::peer)
      .method("Add", &Probe::Add)
      .method("NameOf", &Probe::NameOf)
      .method("LabelOf", &Probe::LabelOf)
      .method("Roll", &Probe::Roll)
      .method("Beep", &Probe::Beep)
      .method("Persist", &Probe::Persist)
      .method("Fail", &Probe::Fail)
      .staticField("total", &Probe::total)
      .staticMethod("Twice", &Probe::Twice);
  // Naming the base type is what lets requests for a Probe reach a LoudProbe and its inherited
  // fields.
  registry.add<LoudProbe>().inherits(Probe::kTypeName);
}

inline void writeWav(const std::filesystem::path& file, uint32_t frames, uint32_t rate = 22050) {
  test_support::writeSilentWav(file, frames, rate);
}

// An assets folder with the shipped settings, a sound clip and the scenes given by name.
inline void writeAssets(const std::filesystem::path& dir,
                        const std::vector<std::pair<std::string, std::string>>& scenes) {
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::copy_file(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json",
                             dir / "settings.json",
                             std::filesystem::copy_options::overwrite_existing);
  // 2205 frames at the default 22050 per second make a clip of a tenth of a second.
  writeWav(dir / "Audio/beep.wav", 2205);
  // The text is written as it stands, without parsing, so a test can also plant a scene that is
  // not valid JSON.
  for (const auto& [name, json] : scenes) writeFile(dir / "scenes" / (name + ".json"), json);
}

// A quiet headless host over `assets` (and `generated`, when given), with the probe types and the
// given extra registration.
inline std::unique_ptr<EngineHost> startHost(const std::filesystem::path& assets,
                                             const std::filesystem::path& data, uint64_t seed = 1,
                                             std::function<void(Registry&)> more = {},
                                             const std::filesystem::path& generated = {}) {
  HostOptions options;
  options.assetsDir = assets;
  options.generatedDir = generated;
  options.dataDir = data;
  options.language = "English";
  options.seed = seed;
  options.silentAudio = true;
  options.recordUrls = true;
  options.echoLog = false;
  // `more` is captured by value, so the closure keeps its own copy. The probe types are registered
  // first and the extra registration may build on them; an empty function is skipped, since
  // calling it would throw.
  options.registerTypes = [more](Registry& r) {
    registerProbeTypes(r);
    if (more) more(r);
  };
  std::string error;
  // A failed start marks the test as failed and still returns null, so callers check the pointer
  // before using it.
  auto host = EngineHost::start(options, &error);
  if (!host) ADD_FAILURE() << "the host did not start: " << error;
  return host;
}

// Sends one request and parses the answer.
inline Json ask(Driver& driver, const std::string& request) {
  std::string line = driver.handle(request);
  // Parsing without exceptions turns a malformed answer into a discarded value, which is reported
  // with its text instead of ending the test by a throw.
  Json answer = Json::parse(line, nullptr, false);
  EXPECT_FALSE(answer.is_discarded()) << "not JSON: " << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "an answer is one line: " << line;
  return answer;
}

}  // namespace engine::testing
