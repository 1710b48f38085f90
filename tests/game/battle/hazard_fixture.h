#pragma once
// The stage hazards on the fighters' small battlefield: the shipped hazard templates of
// assets/Prefab over the fighter fixture's world (real physics with the battle's layers, the
// camera at the origin showing x from -3.6 to 3.6 and y from -6.4 to 6.4, a battle controller
// on "Main" that only holds the lists and the sound player). Pictures are stand-in squares and
// clips silent, so that a template asking for anything else shows up as a missing resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/bWaza.h"
#include "tests/game/battle/fighter_fixture.h"

namespace hazard_test {

// The hazards' templates and those they spawn in turn.
inline const std::vector<std::string> kTemplates = {
    "tanburu",  "yukidama",    "yuki",  "box3",   "box4",   "yashi",  "bakuha",
    "kaminari", "boxKaminari", "boxUp", "boxUp2", "boxkzn", "kznbox", "awa"};

inline const std::vector<std::string> kSprites = {
    "Sprites/tanburu",     "Sprites/yukidama",  "Sprites/yashi",     "Sprites/kaminari",
    "Sprites/boxkzn",      "Sprites/circle",    "Sprites/konayuki",  "Sprites/square",
    "Sprites/fx/auraglow", "Sprites/fx/spark",  "Sprites/fx/rise",   "Sprites/fx/blast1",
    "Sprites/fx/blast2",   "Sprites/fx/blast3", "Sprites/fx/blast4", "btls/deco/bubble"};

inline const std::vector<std::string> kClips = {"bishi", "Cannon01-1", "Thunder-Synthetic01-1",
                                                "bakuoon"};

class HazardTest : public fighter_test::FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    if (HasFatalFailure()) return;
    useShippedTemplates(kTemplates, kSprites, kClips);
  }

  // A fighter that stands where it is put and does nothing of its own accord, with life to
  // spare so that no hit in a test knocks it out.
  engine::GameObject still(engine::GameObject g) {
    fighter(g).UpdateStop = true;
    fighter(g).life = 1000;
    return g;
  }
  engine::GameObject stillPlayer(int n, engine::Vec3 at) { return still(player(n, at)); }
  engine::GameObject stillEnemy(engine::Vec3 at) { return still(enemy(at)); }
  // One still fighter of the side on `layer`.
  engine::GameObject stillOf(int layer, engine::Vec3 at) {
    return layer == kTeam ? stillPlayer(1, at) : stillEnemy(at);
  }

  engine::GameObject spawn(const std::string& name, engine::Vec3 at) {
    engine::GameObject g = host_->templates().instantiate("Prefab/" + name);
    EXPECT_TRUE(g) << name;
    g.setPosition(at);
    return g;
  }
  static engine::Rigidbody2D& rigid(engine::GameObject g) { return of<engine::Rigidbody2D>(g); }

  // How often `clip` ("Audio/...") was played since the mark.
  int played(size_t mark, const std::string& clip) const {
    int n = 0;
    for (const std::string& c : clipsSince(mark)) n += c == clip;
    return n;
  }

  static constexpr int kTeam = 8, kEnemies = 9;
};

}  // namespace hazard_test
