#pragma once
// A battlefield for skills: the fighters' small battlefield plus small templates of every skill
// object (fixtures/skill_assets: a body, a trigger and the real skill behaviours, no art) and the
// skills' sounds. A team user "player1" with its panel faces an enemy far off along +x (a lunge
// pushes a light fixture fighter a long way); its ally "player2" stands behind it. Nothing moves
// on its own: the enemy stays and no one is in reach.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/battle/bWaza.h"
#include "game/data/TextTable.h"
#include "tests/game/battle/fighter_fixture.h"

namespace skills_test {

using engine::GameObject;
using engine::Vec3;
using fighter_test::FighterTest;
using Skill = dDataBeetle::SkillInfo;

inline const std::filesystem::path kSkillAssets =
    std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/game/battle/fixtures/skill_assets";

inline std::vector<Skill> readSkillTable() {
  std::filesystem::path file =
      std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/Data/SKILL.txt";
  std::optional<std::string> text = engine::readFile(file);
  if (!text) return {};
  ProblemSink sink;
  return dDataBeetle::ReadSkillTable(TextTable::Parse(file.string(), *text, '\t'), sink);
}

// Every row of the shipped skill table, in its order.
inline const std::vector<Skill>& shippedSkills() {
  static const std::vector<Skill> rows = readSkillTable();
  return rows;
}
inline std::vector<int> shippedSkillIds() {
  std::vector<int> ids;
  for (const Skill& s : shippedSkills()) ids.push_back(s.SKILL_ID);
  return ids;
}
inline const Skill& shippedSkill(int id) {
  for (const Skill& s : shippedSkills())
    if (s.SKILL_ID == id) return s;
  throw std::out_of_range("no skill " + std::to_string(id));
}

class SkillTest : public FighterTest {
 protected:
  // The numbers of the user and its ally, chosen so that every heal, cost and strength reads
  // apart from the others.
  static constexpr float kAttack = 40, kRecv = 200, kMaxLife = 1000, kLife = 500, kAllyLife = 300;

  void SetUp() override {
    FighterTest::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path assets = dir_ / "assets";
    std::filesystem::copy(kSkillAssets, assets,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    for (const char* clip :
         {"zasyu", "mukukukuku", "bishi", "Cannon01-1", "zusya", "heal02", "bakuoon", "dadann"})
      test_support::writeSilentWav(assets / "Audio" / (std::string(clip) + ".wav"));
    host_->resources().rescan();

    user_ = player(1, {0, 0, 0});
    ally_ = player(2, {-2, -1, 0});
    foe_ = enemy({40, 0, 0});
    foe(foe_).stayTime = 1e6f;
    panel_ = panel(1, user_);
    step();  // every fighter starts: each takes its life as its maximum
    for (GameObject g : {user_, ally_, foe_}) fighter(g).blife = fighter(g).life = kMaxLife;
    me().attack = kAttack;
    me().recv = kRecv;
    me().life = kLife;
    fighter(ally_).life = kAllyLife;
    me().trg = foe_;
  }

  bPlayer& me() { return fighter(user_); }

  // Uses `s` as the user's first skill, through its button's handler.
  void use(const Skill& s) {
    me().waza1Prm = bPlayer::SkillPrm(s);
    me().Waza1Click();
  }

  // The one copy of template `name` in the scene; a failure when there is not exactly one.
  GameObject only(const std::string& name) {
    std::vector<GameObject> copies = copiesOf(name);
    EXPECT_EQ(copies.size(), 1u) << name;
    return copies.empty() ? GameObject{} : copies.front();
  }
  static bWaza* dealer(GameObject g) { return g.getComponent<bWaza>(); }
  Vec3 hitbox() { return user_.findChild("img").findChild("atbase").position(); }
  engine::Vec2 velocity(GameObject g) { return g.getComponent<engine::Rigidbody2D>()->velocity(); }
  float mass(GameObject g) { return g.getComponent<engine::Rigidbody2D>()->bodyMass(); }
  bool locked(const char* button) {
    return !panel_.findChild(button).getComponent<engine::Button>()->interactable;
  }

  // The error lines of the log; tests that expect errors read them instead of failing on them.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    const std::vector<std::string>& lines = host_->log().lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (host_->log().level(i) == engine::Log::Level::Error) out.push_back(lines[i]);
    return out;
  }

  GameObject user_, ally_, foe_, panel_;
};

}  // namespace skills_test
