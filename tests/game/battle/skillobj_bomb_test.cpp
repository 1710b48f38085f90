// The fireworks: shells throw eight bombs all round, bombs spin, slow and shrink away after
// their time, fast bombs drop sparks beside themselves, and sparks take a colour and a size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/battle/bWazaBomb.h"
#include "tests/game/battle/skillobj_fixture.h"

namespace skillobj_test {
namespace {

struct ShellCase {
  const char* name;
  int kind;
  float scale;
  int bombKind;  // what the thrown bombs are
  float lasts;   // seconds the shell itself stays
};

constexpr ShellCase kShellCases[] = {
    {"kind3_throws_quick_bombs", 3, 1, 4, 0.5f},
    {"kind2_throws_the_templates_bombs", 2, 1.5f, 0, 1.5f},
};

class Shell : public SkillObjTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(Shell, ThrowsEightBombsAllRoundTheFirstStraightUp) {
  const ShellCase& c = GetParam();
  engine::GameObject shell = make("shell");
  shell.setLayer(13);
  shell.setPosition({1, 2, 0});
  shell.setLocalScale({c.scale, c.scale, 1});
  add<bWazaBomb>(shell)->tp = c.kind;

  step();  // the shell's start throws them
  std::vector<engine::GameObject> bombs = copiesOf("bombbs1");
  ASSERT_EQ(bombs.size(), 8u);
  for (engine::GameObject b : bombs) {
    EXPECT_EQ(b.position(), shell.position());
    EXPECT_FLOAT_EQ(b.localScale().x, 0.6666f * c.scale);
    EXPECT_EQ(of<bWazaBomb>(b).tp, c.bombKind);
  }

  step();  // the push acts over one physics step; the bomb's first frame slows it by a tenth
  float force = c.scale * 10 * 166;
  for (size_t i = 0; i < bombs.size(); ++i) {
    float theta = static_cast<float>(i) * 45 / engine::kDegreesPerRadian;
    float mass = bombs[i].getComponent<engine::Rigidbody2D>()->bodyMass();
    float speed = force * engine::PhysicsWorld::kFixedStep / mass * 0.9f;
    engine::Vec2 v = velocity(bombs[i]);
    EXPECT_NEAR(v.x, std::sin(theta) * speed, 1e-2) << "bomb " << i;
    EXPECT_NEAR(v.y, std::cos(theta) * speed, 1e-2) << "bomb " << i;
  }

  runSeconds(c.lasts - 0.1f);
  EXPECT_TRUE(shell);
  runSeconds(0.2);
  EXPECT_FALSE(shell);
}

INSTANTIATE_TEST_SUITE_P(SkillObj, Shell, ::testing::ValuesIn(kShellCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlightCase {
  const char* name;
  const char* tmpl;
  int kind;
  float whole;  // seconds before it starts shrinking
  bool tinted;
};

constexpr FlightCase kFlightCases[] = {
    {"bomb", "bombbs1", 0, 1, false},
    {"quick_bomb", "bombbs1", 4, 0.3f, false},
    {"spark", "bombbs2", 1, 0.5f, true},
    {"quick_spark", "bombbs2", 5, 0.2f, true},
};

class Flight : public SkillObjTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flight, SpinsSlowsThenShrinksAwayBelowATenth) {
  const FlightCase& c = GetParam();
  engine::GameObject b = spawn(c.tmpl, {0, 0, 0});
  of<bWazaBomb>(b).tp = c.kind;
  auto* body = b.getComponent<engine::Rigidbody2D>();
  if (body) body->setVelocity({0.5f, 0});  // slow: no sparks to count
  step();
  float scale = b.localScale().x;
  if (c.tinted) {
    EXPECT_GE(scale, 0.8f);
    EXPECT_LE(scale, 1.7f);
    engine::Color tint = b.getComponent<engine::SpriteRenderer>()->color;
    bool listed = false;
    for (const std::string& code : of<bWazaBomb>(b).colors)
      listed = listed || Base::toColor(code, 1) == tint;
    EXPECT_TRUE(listed) << "a colour of its list";
  } else {
    EXPECT_FLOAT_EQ(scale, 1);
  }
  if (body) {
    EXPECT_NEAR(velocity(b).x, 0.45f, 1e-4) << "a tenth slower each frame";
  }
  step(2);
  EXPECT_NEAR(wrapped(b.localRotation()), 180 * 3 * kFrame, 1e-2);

  runSeconds(c.whole - 0.15f);
  EXPECT_FLOAT_EQ(b.localScale().x, scale) << "whole until its time";
  runSeconds(0.2);
  ASSERT_TRUE(b);
  EXPECT_LT(b.localScale().x, scale);
  // 0.9 a frame: from its size to below a tenth within about 22 frames, then gone.
  runSeconds(1.0);
  EXPECT_FALSE(b);
}

INSTANTIATE_TEST_SUITE_P(SkillObj, Flight, ::testing::ValuesIn(kFlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillObjTest, AFastBombDropsSparksBesideItselfEvenFarFromTheOrigin) {
  engine::GameObject b = spawn("bombbs1", {3, 5, 0});
  b.setLocalScale({0.6666f, 0.6666f, 1});
  of<bWazaBomb>(b).tp = 4;
  b.getComponent<engine::Rigidbody2D>()->setVelocity({0, 6});
  size_t seen = 0;
  for (int i = 0; i < 12; ++i) {
    step();
    std::vector<engine::GameObject> sparks = copiesOf("bombbs2");
    for (size_t k = seen; k < sparks.size(); ++k) {
      engine::Vec3 off = sparks[k].position() - b.position();
      EXPECT_LE(std::fabs(off.x), bWazaBomb::kSparkSpread * 0.6666f + 1e-4) << "spark " << k;
      EXPECT_LE(std::fabs(off.y), bWazaBomb::kSparkSpread * 0.6666f + 1e-4) << "spark " << k;
      EXPECT_FLOAT_EQ(sparks[k].localScale().x, 0.3333f) << "half the bomb";
      EXPECT_EQ(of<bWazaBomb>(sparks[k]).tp, 5) << "a quick bomb's sparks are quick";
    }
    seen = sparks.size();
  }
  EXPECT_GE(seen, 2u) << "one on each beat while fast";
  // Slowed below 1.3 and shrinking, it drops no more.
  runSeconds(0.5);
  size_t late = copiesOf("bombbs2").size();
  runSeconds(0.3);
  EXPECT_LE(copiesOf("bombbs2").size(), late);
}

}  // namespace
}  // namespace skillobj_test
