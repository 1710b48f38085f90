#pragma once
// A battle scene small enough to read: the shipped master tables, the templates of
// fixtures/bmain_assets, and a scene file written from a few choices (how many fighters, which
// spawn points, which stage), run on the virtual clock with the engine's seeded random source.
// The fighters are frozen (bMain.stopFlg) after the first frame, so that only the battle
// controller moves things and the tests decide who falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/render/rgb_image.h"
#include "game/battle/bEnemy.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/battle/register_battle.h"
#include "game/data/dDataBeetle.h"
#include "game/services/register_services.h"
#include "tests/game/framework/ui_fixture.h"
#include "tests/support/silent_wav.h"

namespace bmain_test {

inline const std::filesystem::path kFixtureAssets =
    std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/game/battle/fixtures/bmain_assets";

struct Point {
  int n;  // "point" + n
  engine::Vec3 at;
};

// What the test's battle scene holds.
struct Field {
  int fighters = 3;
  std::vector<Point> points = {{1, {0, 4, 0}}, {2, {4, 4, 0}}};
  bool weatherLine = true;  // "camps1" and "camps2", riding on the camera near its top
  bool areaObjects = true;  // "kznpos", "suimen" and a tree
};

inline std::string vec(engine::Vec3 v) {
  auto f = [](float x) { return std::to_string(x); };
  return "[" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + "]";
}

inline std::string fighterObject(int n) {
  return R"({"name": "player)" + std::to_string(n) + R"(", "layer": 8, "position": [)" +
         std::to_string(n * 2 - 4) + R"(, -2, 0],
     "components": [{"type": "bPlayer"}],
     "children": [
       {"name": "img", "components": [{"type": "SpriteRenderer"}, {"type": "_Animation"}],
        "children": [{"name": "atbase", "layer": 10, "position": [0, 0.8, 0],
                      "components": [{"type": "bPlayerAtbase"}]}]},
       {"name": "lbar", "position": [0, 0.7, 0], "scale": [0.9, 0.09, 1],
        "components": [{"type": "SpriteRenderer"}]}]})";
}

inline std::string wazaButton(const char* name, int x) {
  return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "size": [70, 70],
          "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ButtonState"},
                         {"type": "_Button"}],
          "children": [{"name": "waza", "size": [60, 60], "components": [{"type": "Image"}]},
                       {"name": "wazan", "size": [70, 20], "components": [{"type": "Text"}]},
                       {"name": "lockimg", "active": false, "size": [70, 70],
                        "components": [{"type": "Image"}]}]})";
}

inline std::string panelObject(int n) {
  return R"({"name": "pnl)" + std::to_string(n) + R"(", "position": [)" +
         std::to_string(n * 240 - 480) + R"(, -560, 0], "size": [230, 150],
       "components": [{"type": "Image"}],
       "children": [
         {"name": "face", "size": [70, 70], "components": [{"type": "Image"}],
          "children": [{"name": "name", "size": [120, 20], "components": [{"type": "Text"}]}]},
         {"name": "deadimg", "active": false, "components": [{"type": "Image"}],
          "children": [{"name": "dedbar", "components": [{"type": "Image"}]}]},
         )" +
         wazaButton("waza1", 40) + ",\n" + wazaButton("waza2", 110) + "]}";
}

// A bar as the result panels carry it: a frame with its _BarCtrl bar inside.
inline std::string resultBar(const char* name, int w, int h) {
  std::string size = "[" + std::to_string(w) + ", " + std::to_string(h) + "]";
  return R"({"name": ")" + std::string(name) + R"(", "size": )" + size + R"(,
            "components": [{"type": "Image"}],
            "children": [{"name": "bar", "size": )" +
         size + R"(, "components": [{"type": "Image"}, {"type": "_BarCtrl"}]}]})";
}

// One insect's panel of the first victory panel, with its eight leaf slots.
inline std::string insectResultPanel(int i) {
  std::string slots;
  for (int s = 1; s <= 8; ++s)
    slots += std::string(s > 1 ? ",\n" : "") + R"({"name": "pup)" + std::to_string(s) +
             R"(", "size": [40, 40], "children": [
               {"name": "tpicon", "size": [30, 30], "components": [{"type": "Image"}]},
               {"name": "lock", "size": [40, 40], "components": [{"type": "Image"}]},
               )" +
             resultBar("nxtbar", 40, 8) + "]}";
  return R"({"name": "newClPanel)" + std::to_string(i) + R"(", "size": [640, 230], "children": [
         {"name": "fimg", "children": [{"name": "pnlface", "size": [120, 120],
                                        "components": [{"type": "Image"}]}]},
         {"name": "pnlname", "size": [400, 40], "components": [{"type": "Text"}]},
         {"name": "lvlPnl", "children": [
           {"name": "pnllvl", "size": [100, 40], "components": [{"type": "Text"}]},
           )" +
         resultBar("nxtbar", 300, 20) +
         R"(,
           {"name": "lvlupefct", "size": [100, 60],
            "components": [{"type": "Image"}, {"type": "_BrinkAlpha"}]}]},
         {"name": "lfpnl", "children": [)" +
         slots + "]}]}";
}

// The two victory panels, hidden as the stage scenes hold them.
inline std::string resultPanels() {
  std::string first = R"({"name": "EndPanel", "active": false, "size": [720, 1280],
       "components": [{"type": "Image"}], "children": [)";
  for (int i = 1; i <= 3; ++i) first += (i > 1 ? ",\n" : "") + insectResultPanel(i);
  return first + R"(]},
       {"name": "EndPanel2", "active": false, "size": [720, 1280],
        "components": [{"type": "Image"}], "children": [
         {"name": "gtitems", "size": [600, 560]},
         {"name": "cointxt", "size": [300, 80],
          "components": [{"type": "Text"}, {"type": "_NbCountUp", "_TimeCountVal": 0.05}]},
         {"name": "VidzButton", "size": [400, 100],
          "components": [{"type": "Image"}, {"type": "_Button"},
                         {"type": "Button", "onClick": [{"target": {"path": "Canvas/EndPanel2/VidzButton"},
                                                         "component": "_Button", "method": "OnClick"}]}]}]})";
}

inline std::string battleScene(const Field& field) {
  std::vector<std::string> objects;
  // Fighters come first: they run before the controller in every frame, as they would if the
  // controller released a wave on the frame they start.
  for (int n = 1; n <= field.fighters; ++n) objects.push_back(fighterObject(n));
  std::string camera = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 6.4}])";
  if (field.weatherLine)
    camera += R"(, "children": [
       {"name": "camps1", "position": [-3, 5.5, 10]},
       {"name": "camps2", "position": [3, 5.5, 10]}])";
  objects.push_back(camera + "}");
  objects.push_back(R"({"name": "Main", "components": [
       {"type": "bMain", "audPeko": "Audio/peko", "audPuni": "Audio/puni",
        "audStart": "Audio/start", "btnSound": "Audio/button", "audPon": "Audio/pon",
        "audSyakin": "Audio/syakin", "audKyurin": "Audio/kyurin",
        "audKyurururu": "Audio/kyurururu"},
       {"type": "AudioSource", "clip": "Audio/stage1bgm", "loop": true, "playOnAwake": true}]})");
  std::string canvas = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
       )" + resultPanels() +
                       R"(,
       {"name": "ttpnl", "active": false, "size": [600, 400], "components": [{"type": "Image"}]},
       {"name": "Comment", "position": [0, 300, 0]},
       {"name": "StageLevel", "position": [0, 600, 0], "size": [200, 40],
        "components": [{"type": "Text"}]},
       {"name": "knCount", "size": [80, 30], "components": [{"type": "Text"}]},
       {"name": "lfCount", "size": [80, 30], "components": [{"type": "Text"}]},
       {"name": "RightTop", "position": [320, 600, 0], "children": [
         {"name": "camBtn", "size": [60, 60], "components": [{"type": "Image"}]}]})";
  for (int n = 1; n <= 3; ++n) canvas += ",\n" + panelObject(n);
  objects.push_back(canvas + "]}");
  objects.push_back(R"({"name": "startPos", "position": [0, -8, 0]})");
  for (const Point& p : field.points)
    objects.push_back(R"({"name": "point)" + std::to_string(p.n) + R"(", "position": )" +
                      vec(p.at) + "}");
  objects.push_back(R"({"name": "pointBoss", "position": [0, 8, 0]})");
  objects.push_back(R"({"name": "CharList"})");
  if (field.areaObjects) {
    objects.push_back(R"({"name": "kznpos", "position": [2, 1, 0]})");
    objects.push_back(R"({"name": "suimen", "components": [{"type": "SpriteRenderer"}]})");
    objects.push_back(R"({"name": "palm", "tag": "tree", "position": [-3, 0, 0]})");
  }
  std::string scene = "{\"objects\": [\n";
  for (size_t i = 0; i < objects.size(); ++i) scene += (i ? ",\n" : "") + objects[i];
  return scene + "\n]}";
}

class BattleTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    bMain::ResetStatics();
    assets_ = dir_ / "assets";
    namespace fs = std::filesystem;
    fs::create_directories(assets_ / "Data");
    fs::create_directories(assets_ / "scenes");
    fs::copy(kFixtureAssets, assets_, fs::copy_options::recursive);
    const fs::path shipped = fs::path(MARROWFEN_SOURCE_DIR) / "assets/Data";
    for (const char* table : {"INSEC_MASTER.txt", "SKILL.txt", "MSG_MASTER.txt"})
      fs::copy_file(shipped / table, assets_ / "Data" / table);
    for (int area = 1; area <= 11; ++area)
      test_support::writeSilentWav(assets_ / "Audio" / ("stage" + std::to_string(area) + "bgm.wav"),
                                   22050);
    for (const char* clip : {"keihou", "peko", "puni", "start", "button", "pon", "syakin", "kyurin",
                             "kyurururu", "cccoin", "pichu"})
      test_support::writeSilentWav(assets_ / "Audio" / (std::string(clip) + ".wav"), 22050);
    // Pictures of the starting team, which every test fields.
    for (const char* sprite :
         {"Image/btl42_001", "Image/btl42_002", "Char/btl42", "Char/kwg29", "Char/btf1",
          "Sprites/waza/wz_tackle", "Sprites/kinomi1", "Sprites/kinomi2", "Sprites/kinomi3",
          "Sprites/kinomi4", "Sprites/kinomi5", "Sprites/kinomi6", "Sprites/kinomi7",
          "Sprites/love", "Sprites/atack"})
      writePng(assets_ / (std::string(sprite) + ".png"));
    engine::testing::writeFile(assets_ / "scenes/map.json", R"({"objects": []})");
    ui_test::UiFixture::SetUp();
  }
  void TearDown() override {
    ui_test::UiFixture::TearDown();
    bMain::ResetStatics();
  }
  void registerTypes(engine::Registry& r) override {
    ui_test::registerTestTypes(r);
    registerBattleTypes(r);
    registerServicesTypes(r);
  }

  static void writePng(const std::filesystem::path& file, int w = 4, int h = 4) {
    engine::RgbImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w) * h * 3, 180);
    ASSERT_TRUE(engine::savePng(image, file)) << file;
  }

  // The saved progress a battle reads: the starting team, past its first battle unless
  // `tutorial`; `edit` changes it before it is stored.
  void savePlayer(bool tutorial = false, const std::function<void(dDataBeetle&)>& edit = nullptr) {
    dDataBeetle record = dDataBeetle().MyLoad();
    record.AddStarterTeam();
    record.tutrial = tutorial ? 0 : 1;
    if (edit) edit(record);
    record.MySave();
    saved_ = true;
  }

  // Writes the scene, loads it for stage `index` and runs its first frame (which starts it and
  // releases the first wave); then freezes the fighters.
  void play(int index, const Field& field = {}, int level = 3) {
    engine::testing::writeFile(assets_ / "scenes/bmaintest.json", battleScene(field));
    host_->resources().rescan();
    if (!saved_) savePlayer();
    bMain::stageIndex = index;
    bMain::stageLvl = level;
    logMark_ = host_->log().lineCount();
    ASSERT_TRUE(host_->scenes().loadNow("bmaintest")) << joined(host_->log().linesSince(logMark_));
    step();
    bMain::stopFlg = true;
    main_ = find("Main").getComponent<bMain>();
    ASSERT_NE(main_, nullptr);
  }

  bMain& battle() { return *main_; }
  engine::GameObject find(const std::string& path) { return host_->world().findPath(path); }

  static constexpr float kFrame = 1.0f / 30;
  void step(int count = 1) { frames(count, kFrame); }
  void runSeconds(double seconds) { runFor(seconds, kFrame); }

  // Every enemy of the field goes, as if it had fallen; the next frame sees none left.
  void clearEnemies() {
    for (engine::GameObject& g : battle().enemys) g.destroy();
    battle().enemys.clear();
  }

  // The copies of template `name` in the scene, in tree order.
  std::vector<engine::GameObject> copiesOf(const std::string& name) {
    std::vector<engine::GameObject> out;
    for (const engine::GameObject& g : host_->world().allObjects())
      if (!g.isTemplate() && g.name() == name + "(Clone)" && !host_->world().isPendingDestroy(g))
        out.push_back(g);
    return out;
  }

  // The plays since `mark`, as (clip, time) pairs.
  std::vector<engine::PlayRecord> playsSince(size_t mark) {
    return host_->audio().playedSince(mark);
  }
  size_t soundMark() { return host_->audio().playCount(); }

  // The log lines written since the scene was loaded that contain `fragment`.
  std::vector<std::string> logged(const std::string& fragment) {
    std::vector<std::string> out;
    for (const std::string& line : host_->log().linesSince(logMark_))
      if (line.find(fragment) != std::string::npos) out.push_back(line);
    return out;
  }
  // Error lines since the scene was loaded.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    engine::Log& log = host_->log();
    for (size_t i = logMark_; i < log.lineCount(); ++i)
      if (log.level(i) == engine::Log::Level::Error) out.push_back(log.lines()[i]);
    return out;
  }

  static std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
  }

  std::filesystem::path assets_;
  bMain* main_ = nullptr;
  bool saved_ = false;
  size_t logMark_ = 0;
};

}  // namespace bmain_test
