/*
 * Runs CheckSceneFiles over small resource folders made for each test and over the shipped assets,
 * then compares the problems it returns with what the folder should give. The fixture lays down a
 * sound folder, a test adds its files, and Check starts a host on that folder and hands the host's
 * registry and resources to the checker, so files must be in place before Check is called. A sound
 * folder must give an empty list and each planted fault one entry, which is why the tests compare
 * counts as well as text.
 */
#include "game/types/SceneCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/rgb_image.h"
#include "engine/runtime/engine_host.h"
#include "game/types/register_game.h"
#include "tests/engine/platform/test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

const fs::path kAssets = fs::path(MARROWFEN_SOURCE_DIR) / "assets";
const fs::path kGenerated = fs::path(MARROWFEN_BINARY_DIR) / "generated";

// Replaces the file if it exists. Binary mode keeps every byte as given, so the offsets PlaceOf
// counts in the string are also offsets in the file. The stream is a temporary, closed at the end
// of its statement, so the bytes are written out before a host reads them.
void Write(const fs::path& file, const std::string& bytes) {
  // An ofstream does not create missing folders, and cases write into ones such as "scenes" that
  // SetUp never makes.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A mono 16-bit PCM WAV of a few silent samples: enough for a clip to resolve.
std::string SilentWav() {
  // Lowest byte first, as WAV stores its numbers: le(8000, 4) is 0x1F40 and gives the bytes 40 1F
  // 00 00. Appending char by char keeps the zero bytes, which a C string would end at.
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  const uint32_t rate = 8000, samples = 8, dataBytes = samples * 2;
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus 16 bytes
  // of samples makes 52. The format fields are PCM, one channel, 8000 samples a second, 16000
  // bytes a second, 2 bytes a frame and 16 bits a sample.
  return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
         le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) +
         std::string(dataBytes, '\0');
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += "  " + p + "\n";
  return text;
}

// "FILE:LINE:COLUMN: " of the first byte of `marker` in `text`; an empty marker stands for the
// end of the text.
std::string PlaceOf(const fs::path& file, const std::string& text, const std::string& marker) {
  size_t offset = marker.empty() ? text.size() : text.find(marker);
  EXPECT_NE(offset, std::string::npos) << "no marker " << marker;
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // Lines and columns both count from 1, hence the added 1; a marker right after a newline is at
  // column 1.
  return file.string() + ":" + std::to_string(line) + ":" + std::to_string(offset - lineStart + 1) +
         ": ";
}

// A small resource folder of its own per check: the settings a host needs, one sprite, one clip
// and one sound template, plus the files of the case.
class SceneCheckTest : public ::testing::Test {
 protected:
  // Runs before each test. A failed ASSERT here makes GoogleTest skip the test body, so no test
  // goes on without its sprite.
  void SetUp() override {
    fs::copy_file(kAssets / "settings.json", assets() / "settings.json");
    engine::RgbImage dot{1, 1, {255, 255, 255}};
    ASSERT_TRUE(engine::savePng(dot, assets() / "Sprites" / "dot.png"));
    Write(assets() / "Audio" / "beep.wav", SilentWav());
    Write(
        assets() / "Prefab" / "spark.json",
        R"({"name": "spark", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/dot"}]})");
  }

  // Creates the folder on the way, which does nothing once it exists. SetUp relies on this, since
  // copy_file needs its target folder to be there.
  fs::path assets() const {
    fs::create_directories(dir_.path() / "assets");
    return dir_.path() / "assets";
  }

  // An empty generatedDir, the default, leaves only assetsDir given to the host. The data folder
  // belongs to the fixture, so repeated calls within one test share it.
  std::vector<std::string> Check(const fs::path& assetsDir, const fs::path& generatedDir = {}) {
    engine::HostOptions options;
    options.assetsDir = assetsDir;
    options.generatedDir = generatedDir;
    options.dataDir = dir_.path() / "data";
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    // Without the game's types the registry would not know names such as "_Hajikeru", and sound
    // scenes would be reported as faulty.
    options.registerTypes = registerGameTypes;
    std::string error;
    auto host = engine::EngineHost::start(options, &error);
    if (!host) {
      // The empty list returned next looks just like a clean result, so the failure is recorded
      // here. ASSERT_TRUE would not compile in a function that returns a value.
      ADD_FAILURE() << error;
      return {};
    }
    return CheckSceneFiles(host->registry(), host->resources());
  }

  // GoogleTest builds a new fixture object for each test, so no test sees files another one wrote.
  TempDir dir_;
};

// A scene whose every object, component, field, reference, sprite, clip and template is sound.
const char* kGoodScene = R"({
  "physics": {"gravity": [0, 0]},
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "layer": 5, "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 6.4}, {"type": "AudioSource", "clip": "Audio/beep"}]},
    {"name": "Panel", "active": false, "rotation": 15, "scale": [2, 2, 1], "children": [
      {"name": "Walker", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/DOT", "color": "#FFF2A8", "enabled": false},
        {"type": "_Animation", "sprites": ["Sprites/dot", "Sprites/dot"], "delTime": 0.25},
        {"type": "_Hajikeru", "audPuni": "Audio/beep", "MainControl": {"path": "Main Camera"}}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "size": [100, 40], "pivot": [0.5, 0.5], "components": [
        {"type": "Image", "sprite": "Sprites/dot"},
        {"type": "Button", "onClick": [{"target": {"path": "Panel/Walker"}, "component": "_Hajikeru",
                                        "method": "Del", "args": ["Prefab/spark"]}]}]}]}
  ]
})";

// Also covers the template SetUp writes, and the lookup of "sprites/DOT", which must find
// Sprites/dot.png despite its letter case.
TEST_F(SceneCheckTest, ASoundSceneAndTemplatePass) {
  Write(assets() / "scenes" / "good.json", kGoodScene);
  auto problems = Check(assets());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Each case adds one file to the sound folder; its problem must be reported at the marker's
// line and column (in bytes), and say what is wrong.
TEST_F(SceneCheckTest, EachFaultIsReportedAtItsPlace) {
  struct Case {
    const char* name;
    const char* file;
    std::string text;
    const char* marker;  // where the problem is reported: its first byte
    // Must follow the place directly, but may be just the start of the message: "A: _Hajikeru.pw:
    // " leaves the decoder's own wording open.
    const char* what;
  } cases[] = {
      {"template cut short", "Prefab/box2.json",
       "{\"name\": \"box2\", \"layer\": 2,\n \"components\": [\n   {\"type\": \"_Hajikeru\"", "",
       "syntax error while parsing object - unexpected end of input"},
      {"template key given twice", "Prefab/box2.json", "{\"name\": \"box2\",\n \"name\": \"box3\"}",
       "\"name\": \"box3\"", "the key \"name\" is given twice"},
      {"scene that is a list", "scenes/list.json", "\n  [1, 2]", "[1", "expected a JSON object"},
      {"missing sprite", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [
          {"type": "SpriteRenderer", "sprite": "Sprites/nope"}]}]})",
       "\"sprite\"", "A: SpriteRenderer.sprite: no sprite or clip \"Sprites/nope\" resolves"},
      {"missing sprite in a list", "scenes/s.json",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
          {"type": "_Animation", "sprites": ["Sprites/dot", "Sprites/gone"]}]}]}]})",
       "\"Sprites/gone\"", "A/B: _Animation.sprites: no sprite or clip \"Sprites/gone\" resolves"},
      {"missing clip", "Prefab/t.json",
       R"({"components": [{"type": "AudioSource", "clip": "Audio/none"}]})", "\"clip\"",
       "t: AudioSource.clip: no sprite or clip \"Audio/none\" resolves"},
      {"missing template", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [{"type": "_Hajikeru"}, {"type": "Button",
          "onClick": [{"target": {"path": "A"}, "component": "_Hajikeru", "method": "Del",
                       "args": ["Prefab/none"]}]}]}]})",
       "\"Prefab/none\"", "A: Button.onClick: no template \"Prefab/none\" resolves"},
      {"unknown component type", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [{"type": "SpriteRendrer"}]}]})", "\"type\"",
       "A: unknown component type \"SpriteRendrer\""},
      {"field not on the type", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprit": "x"}]}]})",
       "\"sprit\"", "A: SpriteRenderer has no field \"sprit\""},
      {"field not on the type, written with escapes", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/dot",
          "s/pr\u0069t": "x"}]}]})",
       "\"s/pr", "A: SpriteRenderer has no field \"s/prit\""},
      {"value that does not decode", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [
          {"type": "_Hajikeru", "pw": "strong"}]}]})",
       "\"pw\"", "A: _Hajikeru.pw: "},
      {"whole number too large", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [
          {"type": "_Hajikeru", "pw": 3000000000}]}]})",
       "\"pw\"", "A: _Hajikeru.pw: out of range"},
      {"reference to no object", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": [
          {"type": "_Hajikeru", "MainControl": {"path": "A/Nobody"}}]}]})",
       "\"MainControl\"", "A: _Hajikeru.MainControl: no object at A/Nobody"},
      {"misspelt object key", "scenes/s.json", R"({"objects": [{"name": "A", "childern": []}]})",
       "\"childern\"", "A: \"childern\" is not a key of an object"},
      {"layer out of range", "scenes/s.json", R"({"objects": [{"name": "A", "layer": 32}]})",
       "\"layer\"", "A: layer: expected a whole number from 0 to 31"},
      {"position in words", "scenes/s.json",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "position": "left"}]}]})",
       "\"position\"", "A/B: position: "},
      {"component that is not an object", "scenes/s.json",
       R"({"objects": [{"name": "A", "components": ["SpriteRenderer"]}]})", "\"SpriteRenderer\"",
       "A: a component is an object with a \"type\" text"},
      {"objects not a list", "scenes/s.json", R"({"objects": {"name": "A"}})", "\"objects\"",
       "objects: expected a list of objects"},
  };
  for (const Case& c : cases) {
    TempDir caseDir;
    fs::path folder = caseDir.path() / "assets";
    // Each case works on a fresh copy of the sound folder. Several cases write the same
    // scenes/s.json, and a file left by an earlier case would add its problem to the next one's
    // count.
    fs::copy(assets(), folder, fs::copy_options::recursive);
    fs::path file = folder / c.file;
    Write(file, c.text);
    auto problems = Check(folder);
    // The place begins with the path built from the folder given to Check, so the checker has to
    // report the file under that same spelling.
    std::string expected = PlaceOf(file, c.text, c.marker) + c.what;
    bool found = false;
    for (const auto& problem : problems) found |= problem.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": expected\n  " << expected << "\ngot\n" << Joined(problems);
    // One fault must not set off further messages, and the untouched files of the copy must add
    // none.
    EXPECT_EQ(problems.size(), 1u) << c.name << "\n" << Joined(problems);
  }
}

// A layer of -1 is below the allowed 0 to 31, so each file that is read gives exactly one problem.
// That makes the count show which files were read: three are expected, and reading the sheet as
// well would make it four.
TEST_F(SceneCheckTest, ScenesAndTemplatesOfEveryRootAreRead) {
  // Folder names in another letter case, a template family of its own, and a second root.
  fs::path second = dir_.path() / "generated";
  Write(assets() / "SCENES" / "a.json", R"({"objects": [{"name": "A", "layer": -1}]})");
  Write(assets() / "Prefabs" / "b.json", R"({"name": "B", "layer": -1})");
  Write(second / "scenes" / "c.json", R"({"objects": [{"name": "C", "layer": -1}]})");
  Write(assets() / "Sprites" / "sheet.json", R"({"layer": -1})");  // a sprite sheet, not a scene
  auto problems = Check(assets(), second);
  std::string all = Joined(problems);
  EXPECT_EQ(problems.size(), 3u) << all;
  // The names keep the letter case used on disk, and the last one includes its root's folder to
  // show that it came from the second root.
  for (const char* file : {"SCENES/a.json", "Prefabs/b.json", "generated/scenes/c.json"}) {
    EXPECT_NE(all.find(file), std::string::npos) << file << "\n" << all;
  }
}

TEST(SceneCheckAssetsTest, ShippedScenesAndTemplatesPass) {
  // Checked first so that missing art stops the test with one clear message, not with a problem
  // for each path that fails to resolve.
  ASSERT_TRUE(fs::is_directory(kGenerated / "Sprites"))
      << "no generated art in " << kGenerated << ": the build's art step has not run";
  // Declared before the host, so it is destroyed after it and the data folder outlives the host
  // that uses it.
  TempDir data;
  engine::HostOptions options;
  options.assetsDir = kAssets;
  options.generatedDir = kGenerated;
  options.dataDir = data.path();
  options.silentAudio = true;
  options.recordUrls = true;
  options.echoLog = false;
  options.registerTypes = registerGameTypes;
  std::string error;
  auto host = engine::EngineHost::start(options, &error);
  ASSERT_TRUE(host) << error;
  auto problems = CheckSceneFiles(host->registry(), host->resources());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

}  // namespace
