#pragma once
// A small battlefield for the fighters: the real engine (physics with the battle's layers, a
// navigation mesh when a test bakes one, the silent sound backend), the fighter templates of
// fixtures/fighter_assets, and a battle controller on "Main" that only holds the battle's lists
// and sounds (its own set-up and loop stay off, so the tests alone decide who is on the field).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/template_store.h"
#include "engine/nav/navigation_system.h"
#include "engine/render/rgb_image.h"
#include "game/battle/bEnemy.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/battle/register_battle.h"
#include "tests/game/framework/ui_fixture.h"
#include "tests/support/silent_wav.h"

namespace fighter_test {

inline const std::filesystem::path kFixtureAssets =
    std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/game/battle/fixtures/fighter_assets";

// A master row with the given base numbers and no growth, so a level changes nothing.
inline dDataBeetle::BugInfo row(int stmn, int offe, int recv = 10, const std::string& type = "1",
                                const std::string& img = "kabuto") {
  dDataBeetle::BugInfo r;
  r.IMG = img;
  r.TYPE_NAME = "カブト";
  r.TYPE_NAME_EN = "Beetle";
  r.INSEC_TYPE = type;
  r.BASE_STMN = std::to_string(stmn);
  r.BASE_OFFE = std::to_string(offe);
  r.BASE_RECV = std::to_string(recv);
  r.ADD_STMN = r.ADD_OFFE = r.ADD_RECV = "0";
  return r;
}

inline dDataBeetle::SkillInfo skill(int id, float waitTime) {
  dDataBeetle::SkillInfo s;
  s.SKILL_ID = id;
  s.ATK = 1.5f;
  s.UPATK = 2;
  s.UPDMG = 3;
  s.LFTIME = 8;
  s.RFTIME = waitTime;
  return s;
}

class FighterTest : public ui_test::UiFixture {
 protected:
  void SetUp() override {
    bMain::ResetStatics();
    const std::filesystem::path assets = dir_ / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(kFixtureAssets, assets, std::filesystem::copy_options::recursive);
    for (const char* sprite :
         {"Image/kabuto_001", "Image/kabuto_002", "Sprites/lifebar", "Sprites/kinomiLeaf"})
      writePng(assets / (std::string(sprite) + ".png"));
    for (int k = 1; k <= 8; ++k) writePng(assets / ("Sprites/kinomi" + std::to_string(k) + ".png"));
    for (const char* clip : {"atck", "button", "pppn", "peko", "puni"})
      test_support::writeSilentWav(assets / "Audio" / (std::string(clip) + ".wav"));
    ui_test::UiFixture::SetUp();
    if (HasFatalFailure()) return;
    camera();
    canvas_ = make("Canvas");
    add<engine::Canvas>(canvas_);
    main_ = make("Main");
    auto* sound = add<engine::AudioSource>(main_);
    bmain_ = add<bMain>(main_);
    bmain_->setEnabled(false);
    bmain_->audioSource = sound;
    engine::AudioSystem& audio = host_->audio();
    bmain_->audAtck = audio.clip("Audio/atck");
    bmain_->btnSound = audio.clip("Audio/button");
    bmain_->audPppn = audio.clip("Audio/pppn");
    bmain_->audPeko = audio.clip("Audio/peko");
    bmain_->audPuni = audio.clip("Audio/puni");
  }
  void TearDown() override {
    // A behaviour that threw, or an asset a fighter asked for and the fixture lacks, is a fault.
    if (host_ && checkLog_) {
      const std::vector<std::string>& lines = host_->log().lines();
      std::vector<bool> seen(expectedLog_.size(), false);
      for (size_t i = 0; i < lines.size(); ++i) {
        bool expected = false;
        for (size_t k = 0; k < expectedLog_.size(); ++k)
          if (lines[i].find(expectedLog_[k]) != std::string::npos) expected = seen[k] = true;
        if (!expected && (host_->log().level(i) == engine::Log::Level::Error ||
                          lines[i].find(engine::Resources::kMissingMarker) != std::string::npos))
          ADD_FAILURE() << "log: " << lines[i];
      }
      for (size_t k = 0; k < expectedLog_.size(); ++k)
        EXPECT_TRUE(seen[k]) << "never logged: " << expectedLog_[k];
    }
    ui_test::UiFixture::TearDown();
    bMain::ResetStatics();
  }
  void registerTypes(engine::Registry& r) override {
    ui_test::registerTestTypes(r);
    registerBattleTypes(r);
  }

  static void writePng(const std::filesystem::path& file) {
    engine::RgbImage image;
    image.width = image.height = 4;
    image.pixels.assign(4 * 4 * 3, 180);
    ASSERT_TRUE(engine::savePng(image, file)) << file;
  }

  // The shipped templates `templates` (assets/Prefab/NAME.json) over the fixture's own, with a
  // stand-in square at each of `sprites` (resource paths) and a silent clip for each of `clips`
  // ("Audio/NAME"), so that a template asking for anything else shows up as a missing resource.
  void useShippedTemplates(const std::vector<std::string>& templates,
                           const std::vector<std::string>& sprites,
                           const std::vector<std::string>& clips) {
    const std::filesystem::path assets = dir_ / "assets";
    const std::filesystem::path shipped = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
    for (const std::string& t : templates)
      std::filesystem::copy_file(shipped / "Prefab" / (t + ".json"),
                                 assets / "Prefab" / (t + ".json"),
                                 std::filesystem::copy_options::overwrite_existing);
    for (const std::string& s : sprites) {
      std::filesystem::path file = assets / (s + ".png");
      std::filesystem::create_directories(file.parent_path());
      writePng(file);
    }
    for (const std::string& c : clips)
      test_support::writeSilentWav(assets / "Audio" / (c + ".wav"));
    host_->resources().rescan();
  }

  // The component T of `g`, which the test expects it to have.
  template <class T>
  static T& of(engine::GameObject g) {
    T* c = g.getComponent<T>();
    EXPECT_NE(c, nullptr) << g.path();
    return *c;
  }

  bMain& battle() { return *bmain_; }

  // A team fighter "player" + n standing at `at`, in the battle's lists.
  engine::GameObject player(int n, engine::Vec3 at) {
    engine::GameObject g = host_->templates().instantiate("Prefab/fighter");
    g.setName("player" + std::to_string(n));
    g.setPosition(at);
    battle().players.push_back(g);
    battle().mstPlayers.push_back(g);
    return g;
  }
  // An enemy made as the battle makes them: from "Prefab/enemy1", in `enemys`.
  engine::GameObject enemy(engine::Vec3 at, bool boss = false) {
    engine::GameObject g = host_->templates().instantiate("Prefab/enemy1");
    g.setPosition(at);
    g.getComponent<bEnemy>()->bossFlg = boss;
    battle().enemys.push_back(g);
    return g;
  }
  static bPlayer& fighter(engine::GameObject g) { return *g.getComponent<bPlayer>(); }
  static bEnemy& foe(engine::GameObject g) { return *g.getComponent<bEnemy>(); }

  // The fighter's panel "pnl" + n under "Canvas", as the battle scene lays it out, given to the
  // fighter.
  engine::GameObject panel(int n, engine::GameObject owner) {
    engine::GameObject pnl = make("pnl" + std::to_string(n), canvas_);
    add<engine::Image>(make("face", pnl));
    engine::GameObject dead = make("deadimg", pnl);
    add<engine::Image>(dead);
    add<engine::Image>(make("dedbar", dead));
    dead.setActive(false);
    for (const char* name : {"waza1", "waza2"}) {
      engine::GameObject button = make(name, pnl);
      add<engine::Image>(button);
      add<engine::Button>(button);
      engine::GameObject shade = make("lockimg", button);
      add<engine::Image>(shade);
      shade.setActive(false);
    }
    fighter(owner).Panel = pnl;
    return pnl;
  }

  // The clips played since the mark, by resource path.
  std::vector<std::string> clipsSince(size_t mark) const {
    std::vector<std::string> out;
    for (const engine::PlayRecord& r : host_->audio().playedSince(mark)) out.push_back(r.clip);
    return out;
  }
  size_t soundMark() const { return host_->audio().playCount(); }

  // The copies of template `name` in the scene ("name(Clone)"), active or not.
  std::vector<engine::GameObject> copiesOf(const std::string& name) const {
    std::vector<engine::GameObject> out;
    for (const engine::GameObject& g : host_->world().allObjects())
      if (!g.isTemplate() && g.name() == name + "(Clone)") out.push_back(g);
    return out;
  }

  static constexpr float kFrame = 1.0f / 30;
  void step(int count = 1) { frames(count, kFrame); }
  void runSeconds(double seconds) { runFor(seconds, kFrame); }

  bool checkLog_ = true;
  // Lines the test means to cause: allowed in the log, and required in it.
  std::vector<std::string> expectedLog_;
  engine::GameObject canvas_;
  engine::GameObject main_;
  bMain* bmain_ = nullptr;
};

}  // namespace fighter_test
