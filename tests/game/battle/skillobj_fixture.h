#pragma once
// The skill effect objects on the fighters' small battlefield: the shipped effect templates of
// assets/Prefab over the fighter fixture's world (real physics with the battle's layers, a
// battle controller on "Main" that only holds the lists and the sound player). Their pictures
// are stand-in squares and their clips silent, so that a template asking for anything else shows
// up as a missing resource.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/bWaza.h"
#include "tests/game/battle/fighter_fixture.h"

namespace skillobj_test {

// Every template the skills spawn, and the ones those spawn in turn.
inline const std::vector<std::string> kTemplates = {
    "hikaki",      "tsuku",  "bakuha",     "babaku",   "bombbs1",   "bombbs2",
    "hasamu",      "ttmain", "kazeokoshi", "noshikkr", "boxDrainS", "boxdrain",
    "boxnagareru", "kousen", "boxpwup",    "boxr"};

inline const std::vector<std::string> kSprites = {
    "claw",      "thrust", "blast1", "blast2", "blast3", "blast4",   "bigblast1", "bigblast2",
    "bigblast3", "bomb",   "spark",  "pincer", "whirl",  "gust",     "press",     "drain",
    "drainp",    "shot",   "beam",   "charge", "aura",   "auraglow", "rise"};

// An angle brought into (-180, 180].
inline float wrapped(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

inline const std::vector<std::string> kClips = {"hanabi", "hyun", "kaze", "heal02", "Cannon01-1"};

// The layers of the two sides and of what each spawns.
constexpr int kTeam = 8, kEnemies = 9;

class SkillObjTest : public fighter_test::FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<std::string> sprites;
    for (const std::string& s : kSprites) sprites.push_back("Sprites/fx/" + s);
    useShippedTemplates(kTemplates, sprites, kClips);
  }

  // A fighter that stands where it is put and does nothing of its own accord.
  engine::GameObject still(engine::GameObject g) {
    fighter(g).UpdateStop = true;
    return g;
  }
  engine::GameObject stillPlayer(int n, engine::Vec3 at) { return still(player(n, at)); }
  engine::GameObject stillEnemy(engine::Vec3 at) { return still(enemy(at)); }

  // A copy of an effect template at `at` on the side's layer, as a skill spawns it.
  engine::GameObject spawn(const std::string& name, engine::Vec3 at, int layer = 13) {
    engine::GameObject g = host_->templates().instantiate("Prefab/" + name);
    EXPECT_TRUE(g) << name;
    g.setPosition(at);
    Base::Setレイヤー(g, layer);
    return g;
  }
  static engine::Vec2 velocity(engine::GameObject g) {
    return g.getComponent<engine::Rigidbody2D>()->velocity();
  }
};

}  // namespace skillobj_test
