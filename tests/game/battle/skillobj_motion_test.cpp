// How the effect objects move and end: the closing pincers, the falling press and its blast, the
// whirlwinds round their user, the boost ring and its sparks, and each template's lifetime.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/bWazaNoshikkr.h"
#include "game/battle/bWazaPup.h"
#include "game/battle/bWazaPup2.h"
#include "game/battle/bWazaTtmai.h"
#include "tests/game/battle/skillobj_fixture.h"

namespace skillobj_test {
namespace {

// Checks the effect templates by running them frame by frame and comparing position, rotation,
// scale and existence with values worked out from speed and time. A frame is a thirtieth of a
// second, so some bounds allow for the step in which a limit is passed. An end of life is
// bracketed: the object must still be there shortly before its time and gone shortly after. Whirl
// and Lifetime run one test body over a table of templates, while the other tests follow a single
// template closely.
TEST_F(SkillObjTest, PincersSnapShutBySeventyDegreesAndVanishAtHalfASecond) {
  engine::GameObject h = spawn("hasamu", {0, 0, 0}, kTeam);
  engine::GameObject migi = h.findChild("migi"), hidari = h.findChild("hidari");
  float migi0 = migi.localRotation(), hidari0 = hidari.localRotation();
  runSeconds(0.1);
  EXPECT_GT(migi.localRotation(), migi0) << "closing";
  runSeconds(0.2);
  float closed = migi.localRotation() - migi0;
  // 360 a second until the 70 degrees are used up, the last frame's turn overshooting a little.
  EXPECT_GE(closed, 70);
  // A frame turns the jaw by 12 degrees, so it stops at the sixth frame with 72, and the bound of
  // 82 allows one frame's overshoot.
  EXPECT_LT(closed, 70 + 360 * kFrame + 1e-3);
  EXPECT_FLOAT_EQ(hidari0 - hidari.localRotation(), closed) << "the left jaw mirrors the right";
  runSeconds(0.1);
  EXPECT_FLOAT_EQ(migi.localRotation() - migi0, closed) << "and they stay shut";
  EXPECT_TRUE(h);
  runSeconds(0.15);
  EXPECT_FALSE(h);
}

TEST_F(SkillObjTest, ThePressFallsAndComesDownAsABlastOfItsStrengthAfterPointEightSeconds) {
  engine::GameObject e = stillEnemy({0, 0, 0});
  step();
  engine::GameObject press = spawn("noshikkr", {0, 3, 0}, kTeam);
  of<bWazaNoshikkr>(press).attack = 80;
  size_t mark = soundMark();
  runSeconds(0.4);
  float midway = press.position().y;
  EXPECT_LT(midway, 3) << "it falls";
  runSeconds(0.35);
  ASSERT_TRUE(press);
  EXPECT_LT(press.position().y, midway);
  EXPECT_TRUE(copiesOf("bakuha").empty());
  EXPECT_FLOAT_EQ(fighter(e).life, 100);
  // Kept now because the press is gone after the next 0.1 s, and the blast's place is judged by
  // it.
  engine::Vec3 last = press.position();

  runSeconds(0.1);

  EXPECT_FALSE(press);
  std::vector<engine::GameObject> blasts = copiesOf("bakuha");
  ASSERT_EQ(blasts.size(), 1u);
  // Where the press came down: below its last place, within one frame's fall.
  EXPECT_NEAR(blasts[0].position().x, 0, 1e-3);
  EXPECT_LT(blasts[0].position().y, last.y);
  EXPECT_GT(blasts[0].position().y, last.y - 1);
  EXPECT_FLOAT_EQ(of<bWaza>(blasts[0]).attack, 80);
  for (engine::GameObject g : Base::GetMyChild(blasts[0])) EXPECT_EQ(g.layer(), kTeam) << g.path();
  std::vector<std::string> clips = clipsSince(mark);
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/Cannon01-1"), clips.end());
  step(2);
  EXPECT_FLOAT_EQ(fighter(e).life, 20) << "the foe under it";
}

struct WhirlCase {
  const char* name;
  const char* tmpl;
  size_t parts;
};

constexpr WhirlCase kWhirlCases[] = {
    {"whirlwind", "ttmain", 3},
    {"wind", "kazeokoshi", 2},
};

class Whirl : public SkillObjTest, public ::testing::WithParamInterface<WhirlCase> {};

TEST_P(Whirl, CirclesItsUserWithoutSpinningItsPartsWhichStrikeWithTheGivenStrength) {
  const WhirlCase& c = GetParam();
  engine::GameObject user = stillPlayer(1, {0, 0, 0});
  engine::GameObject w = spawn(c.tmpl, {0, 0, 0}, kTeam);
  w.setParent(user, false);
  w.setLocalPosition({0, 0, 0});
  w.setLocalScale({1.5f, 1.5f, 1.5f});
  of<bWazaTtmai>(w).setAtck(50);
  ASSERT_EQ(of<bWazaTtmai>(w).lst.size(), c.parts);
  std::vector<engine::Vec3> start;
  for (engine::GameObject part : of<bWazaTtmai>(w).lst) {
    EXPECT_FLOAT_EQ(of<bWaza>(part).attack, 50);
    of<bWaza>(part).Hajk(false);  // the foe stays on the circle, to be met by every part
    start.push_back(part.position());
  }

  step(6);  // 0.2 s: a fifth of a turn

  // A turn takes a second, so 6 frames of a thirtieth give 360 * 0.2 = 72 degrees.
  EXPECT_NEAR(wrapped(w.localRotation()), 72, 1e-2);
  for (size_t i = 0; i < c.parts; ++i) {
    engine::GameObject part = of<bWazaTtmai>(w).lst[i];
    // rotation() is the bearing in the world: with the parent turned by 72 degrees, a part has to
    // turn back by as much to stay at 0.
    EXPECT_NEAR(wrapped(part.rotation()), 0, 1e-2) << "parts keep their bearing";
    EXPECT_NEAR(part.position().length(), start[i].length(), 1e-3) << "on their circle";
    EXPECT_GT((part.position() - start[i]).length(), 0.5f) << "and moving round it";
  }

  // A foe on the circle meets each part once in a turn.
  float radius = start[0].length();
  engine::GameObject e = stillEnemy({radius, 0, 0});
  // More than the 100 a foe has elsewhere, so that it outlives up to three hits of 50: the three
  // parts of ttmain leave 350, the two of kazeokoshi 400.
  fighter(e).life = 500;
  runSeconds(1.05);
  EXPECT_FLOAT_EQ(fighter(e).life, 500 - 50.0f * static_cast<float>(c.parts));
  EXPECT_FLOAT_EQ(fighter(user).life, 100);
}

INSTANTIATE_TEST_SUITE_P(SkillObj, Whirl, ::testing::ValuesIn(kWhirlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillObjTest, TheBoostRingSpinsGrowsSendsFourSparksAndShrinksItsPartsAfterPointSeven) {
  engine::GameObject b = spawn("boxpwup", {1, -1, 0}, kTeam);
  const int frames = 12;
  step(frames);
  float t = frames * kFrame;
  // At t = 0.4 s the scale is 0.5 + 0.8 = 1.3 and the turn is 216 degrees, which wrapped() brings
  // to -144; both sides are wrapped so that they can be compared.
  EXPECT_NEAR(b.localScale().x, 0.5f + 2 * t, 1e-4);
  EXPECT_NEAR(b.localScale().y, 0.5f + 2 * t, 1e-4);
  EXPECT_NEAR(wrapped(b.localRotation()), wrapped(540 * t), 1e-2);
  std::vector<engine::GameObject> parts = of<bWazaPup>(b).lst;
  ASSERT_EQ(parts.size(), 2u);
  std::vector<float> partScale;
  for (engine::GameObject p : parts) partScale.push_back(p.localScale().x);

  runSeconds(0.5 - t);
  std::vector<engine::GameObject> sparks = copiesOf("boxr");
  ASSERT_EQ(sparks.size(), 4u);
  for (engine::GameObject s : sparks) {
    EXPECT_LE(std::fabs(s.position().x - 1), 0.8f + 1e-4);
    EXPECT_GE(s.position().y, -1) << "rising from the ring's height";
  }
  EXPECT_FLOAT_EQ(parts[0].localScale().x, partScale[0]) << "whole until 0.7 s";

  // At 0.8 s the parts have been shrinking for only 0.1 s, about three frames, and must already be
  // below half their size.
  runSeconds(0.3);
  EXPECT_EQ(copiesOf("boxr").size(), 4u) << "four in all";
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_LT(parts[i].localScale().x, partScale[i] * 0.5f) << "shrinking away";
  runSeconds(0.25);
  EXPECT_FALSE(b) << "its template ends it";
}

TEST_F(SkillObjTest, ARisingSparkStretchesToItsHeightThenShrinksAndIsGoneAfterASecond) {
  engine::GameObject s = spawn("boxr", {0, -2, 0});
  // Read before the first frame, while the spark still has its template's size; its height changes
  // from then on.
  float full = s.localScale().y, width = s.localScale().x;
  step();
  EXPECT_LT(s.localScale().y, full * 0.2f) << "it starts flat";
  float tallest = 0;
  bool shrank = false;
  float last = s.localScale().y;
  for (int i = 0; i < 27; ++i) {
    step();
    float y = s.localScale().y;
    tallest = std::max(tallest, y);
    // Shrinking counts only once the height has passed full, so a dip on the way up does not
    // satisfy the check.
    if (tallest > full && y < last) shrank = true;
    last = y;
    EXPECT_FLOAT_EQ(s.localScale().x, width);
  }
  EXPECT_GT(tallest, full);
  EXPECT_LT(tallest, full * 1.11f);
  EXPECT_TRUE(shrank);
  // One step before the loop and 27 in it make 28 frames, which raise the spark by 56 / 30, about
  // 1.87 units.
  EXPECT_NEAR(s.position().y, -2 + 2 * 28 * kFrame, 1e-3) << "two units a second up";
  runSeconds(0.15);
  EXPECT_FALSE(s);
}

struct LifeCase {
  const char* tmpl;
  float lasts;  // seconds from its first frame
};

// What ends each template when nothing strikes and no skill cuts it short.
constexpr LifeCase kLifeCases[] = {
    {"hikaki", 1},    {"tsuku", 1},     {"bakuha", 0.5f},   {"babaku", 0.5f},
    {"hasamu", 0.5f}, {"boxDrainS", 2}, {"boxdrain", 1.1f}, {"boxnagareru", 1},
    {"boxpwup", 1},   {"boxr", 1},      {"kousen", 3},      {"noshikkr", 0.8f},
};

class Lifetime : public SkillObjTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(Lifetime, EndsOnTime) {
  const LifeCase& c = GetParam();
  engine::GameObject g = spawn(c.tmpl, {0, 0, 0});
  if (auto* body = g.getComponent<engine::Rigidbody2D>()) body->gravityScale = 0;  // stays in view
  // The lifetimes count from the first frame, so that frame is run before the timing starts; the
  // object must then last until 0.1 s before its time and be gone 0.1 s after it.
  step();
  runSeconds(c.lasts - 0.1f);
  EXPECT_TRUE(g) << "still there";
  runSeconds(0.2);
  EXPECT_FALSE(g) << "gone";
}

// The template's name becomes the test's suffix, so a template may stand in the table only once,
// and its name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SkillObj, Lifetime, ::testing::ValuesIn(kLifeCases),
                         [](const auto& info) { return std::string(info.param.tmpl); });

}  // namespace
}  // namespace skillobj_test
