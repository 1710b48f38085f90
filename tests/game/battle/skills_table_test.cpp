// Every skill of the shipped table, used once by a team fighter on the skill battlefield: what it
// spawns (where, how big, on which layer, hitting for the user's attack × the skill's factor),
// what it does to the fighters directly (buffs, heals, costs, stillness), the sound it opens
// with, and the lock of both buttons for its wait time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/bWazaDrainBase.h"
#include "game/battle/bWazaNoshikkr.h"
#include "game/framework/_Nagareru.h"
#include "tests/game/battle/skills_fixture.h"

namespace skills_test {
namespace {

// Declared ahead because Effect holds a pointer to one of its member functions.
class EveryId;

// What a group of ids is expected to do; `a` and `b` are the group's own numbers (a scale, a
// push, a heal factor).
struct Effect {
  std::vector<int> ids;
  const char* sound;  // nullptr: none of its own
  // Run on the test object after the skill is used and the shared checks of sound and lock are
  // done. It may therefore run time forward freely.
  void (EveryId::*check)(const Skill&, const Effect&);
  // Rows that need no numbers leave both at 0. A number can also be a switch: whirl picks its
  // template by a, and drain reads from it whether a hit buffs the user.
  float a = 0, b = 0;
};

void expectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// The parameter is a skill id, which effects() maps to one check method. Each check begins right
// after the use, before any step: the user has 500 of 1000 life less any cost or plus any heal,
// and the foe stands 40 units away. Whatever the skill does later has to be reached with step() or
// runSeconds().
class EveryId : public SkillTest, public ::testing::WithParamInterface<int> {
 public:
  static const std::vector<Effect>& effects();

  // --- spawned objects ---

  float strength(const Skill& s) const { return kAttack * s.ATK; }

  // The one copy of `name`: on the user's layer, at `at`, of local scale `scale`, striking for
  // the skill's strength.
  GameObject struck(const std::string& name, Vec3 at, float scale, const Skill& s) {
    // only() records a failure when the count is not one. With no copy at all an empty object is
    // returned, so callers test it before reading more from it.
    GameObject g = only(name);
    if (!g) return g;
    // The layer decides which side a strike spares, so a wrong one would turn the skill on its own
    // user.
    EXPECT_EQ(g.layer(), user_.layer()) << name;
    expectNear(g.position(), at, name.c_str());
    EXPECT_FLOAT_EQ(g.localScale().x, scale) << name;
    bWaza* w = dealer(g);
    EXPECT_TRUE(w) << name << " has no bWaza";
    if (w) {
      EXPECT_FLOAT_EQ(w->attack, strength(s)) << name;
    }
    return g;
  }
  float push(GameObject g) {
    bWaza* w = dealer(g);
    // -1 is a push that no row expects, so a missing dealer fails the comparison instead of
    // dereferencing null.
    return w ? w->impulseMagnitude : -1;
  }
  float delTime(GameObject g) {
    auto* flow = g.getComponent<_Nagareru>();
    return flow ? flow->DelTime : -1;
  }
  // The rotation that faces the enemy, straight along +x from the user.
  static constexpr float kFacing = -90;

  void flowingShot(const Skill& s, const Effect&) {
    expectNear(user_.position(), {0.5f, 0, 0}, "the user hops half a unit at its foe");
    // Looked for where the user stands after its hop, at (0.5, 0, 0), so the hop has to come
    // before the spawn.
    GameObject shot = struck("boxnagareru", user_.position(), 1, s);
    if (!shot) return;
    EXPECT_FLOAT_EQ(delTime(shot), 0.3f);
    EXPECT_EQ(velocity(shot), (engine::Vec2{2, 0}));
  }

  void lunge(const Skill& s, const Effect&) {
    EXPECT_FLOAT_EQ(me().rStop, 1);
    // The box appears at the origin because the impulse has not moved the user yet; that takes a
    // step.
    GameObject box = struck("boxnagareru", {0, 0, 0}, 1, s);
    if (box) {
      EXPECT_FLOAT_EQ(delTime(box), 1);
    }
    step();
    engine::Vec2 pushed = velocity(user_);
    // An impulse changes velocity by itself divided by the mass: a body of mass 2 would reach 5.
    EXPECT_NEAR(pushed.x, 10 / mass(user_), 1e-3) << "an impulse of 10 towards the foe";
    EXPECT_NEAR(pushed.y, 0, 1e-4);
    if (box) {
      EXPECT_GT(velocity(box).x, 0);
    }
    runSeconds(0.4);
    EXPECT_NEAR(velocity(user_).x, pushed.x, 1e-3) << "the push plays out";
    // A little over 1.1 seconds since the use, past the one second of rStop; the check before it,
    // at about 0.4, fell inside it.
    runSeconds(0.7);
    EXPECT_EQ(velocity(user_), (engine::Vec2{0, 0})) << "stopped once its second is over";
  }

  void claw(const Skill& s, const Effect&) {
    GameObject c = struck("hikaki", hitbox(), 1, s);
    if (c) {
      EXPECT_FLOAT_EQ(c.localRotation(), -33);
    }
    runSeconds(0.25);
    EXPECT_TRUE(copiesOf("hikaki").empty());
  }

  void doubleClaw(const Skill& s, const Effect&) {
    GameObject first = struck("hikaki", hitbox(), 1, s);
    if (first) {
      EXPECT_FLOAT_EQ(first.localRotation(), -33);
    }
    // Marked after the first claw's sound, so only what the second one plays is counted.
    size_t mark = soundMark();
    runSeconds(0.25);
    EXPECT_FALSE(first);
    EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/zasyu"}) << "the second's own";
    // struck() wants exactly one hikaki, so the first claw must be gone by the time the second is
    // out. Another 0.2 seconds then makes 0.45, past the second one's end.
    GameObject second = struck("hikaki", hitbox(), 1, s);
    if (second) {
      EXPECT_FLOAT_EQ(second.localRotation(), 33);
    }
    runSeconds(0.2);
    EXPECT_TRUE(copiesOf("hikaki").empty()) << "the second claw goes 0.4 s after use";
  }

  void beam(const Skill& s, const Effect&) {
    EXPECT_FLOAT_EQ(me().charWait, 2);
    GameObject ray = only("kousen");
    if (!ray) return;
    expectNear(ray.position(), user_.position(), "kousen");
    EXPECT_FLOAT_EQ(ray.localRotation(), kFacing);
    runSeconds(1.9);
    EXPECT_TRUE(ray) << "the beam charges for two seconds";
    EXPECT_TRUE(copiesOf("boxnagareru").empty());
    runSeconds(0.2);
    EXPECT_FALSE(ray);
    GameObject shot = only("boxnagareru");
    if (!shot) return;
    // The shot has already been flying for a moment, so struck(), which expects an exact place,
    // does not fit; strength and layer are compared directly.
    EXPECT_FLOAT_EQ(dealer(shot)->attack, strength(s));
    EXPECT_EQ(shot.layer(), user_.layer());
    EXPECT_FLOAT_EQ(delTime(shot), 1);
    EXPECT_GT(velocity(shot).x, 0) << "fired at the foe";
  }

  void blast(const Skill& s, const Effect& e) {
    // Row 13, for example, expects a scale of 0.3 and a push of 10.
    GameObject b = struck("bakuha", hitbox(), e.a, s);
    if (b) {
      EXPECT_FLOAT_EQ(push(b), e.b);
    }
  }

  void thrust(const Skill& s, const Effect&) {
    GameObject t = struck("tsuku", hitbox(), 0.1f, s);
    if (!t) return;
    EXPECT_FLOAT_EQ(push(t), 10);
    EXPECT_FLOAT_EQ(t.localRotation(), kFacing);
    // The thrust's speed is read only after a step has run.
    step();
    EXPECT_GT(velocity(t).x, 0) << "thrust at the foe";
    runSeconds(0.4);
    EXPECT_TRUE(copiesOf("tsuku").empty());
  }

  void tripleThrust(const Skill& s, const Effect&) {
    // Each thrust as it appears: beside the hitbox by -2, +2 in x, the last one pushing.
    const float dx[] = {0, -2, 2}, pushes[] = {0, 0, 10};
    std::vector<GameObject> seen;
    // The scene is looked at before each step, so the first thrust is caught in the frame of its
    // use.
    for (int frame = 0; frame < 12; ++frame) {
      std::vector<GameObject> now = copiesOf("tsuku");
      // A growing count marks a new thrust, and the newest copy is the last in the list. This
      // holds because the earlier thrusts are still there when the next appears; the number
      // already seen is then the index into dx and pushes.
      if (now.size() > seen.size()) {
        GameObject t = now.back();
        size_t i = seen.size();
        expectNear(t.position(), hitbox() + Vec3{dx[i], 0, 0}, "thrust");
        EXPECT_FLOAT_EQ(push(t), pushes[i]) << "thrust " << i;
        EXPECT_FLOAT_EQ(dealer(t)->attack, strength(s));
        EXPECT_FLOAT_EQ(t.localRotation(), kFacing);
        seen.push_back(t);
      }
      step();
    }
    EXPECT_EQ(seen.size(), 3u);
    // The user keeps its thrusts in wzz in the order they appeared.
    EXPECT_EQ(me().wzz, seen);
    runSeconds(0.2);
    EXPECT_TRUE(copiesOf("tsuku").empty()) << "all gone half a second after use";
  }

  void whirl(const Skill& s, const Effect& e) {
    // Here a selects the template, 0 for ttmain and otherwise kazeokoshi, while b is the scale.
    // Row 26 is thus a kazeokoshi twice its size.
    const char* name = e.a == 0 ? "ttmain" : "kazeokoshi";
    GameObject w = only(name);
    if (!w) return;
    EXPECT_EQ(w.parent(), user_) << "it circles its user";
    EXPECT_EQ(w.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(w.localScale().x, e.b);
    int parts = 0;
    for (GameObject part : w.children()) {
      EXPECT_EQ(part.layer(), user_.layer()) << part.name();
      // The layer is checked on every child, but only children that carry a dealer count as
      // striking parts, and there must be exactly two.
      if (bWaza* d = dealer(part)) {
        EXPECT_FLOAT_EQ(d->attack, strength(s)) << part.name();
        ++parts;
      }
    }
    EXPECT_EQ(parts, 2);
    runSeconds(2.9);
    EXPECT_TRUE(w);
    runSeconds(0.2);
    EXPECT_FALSE(w) << "gone after three seconds";
  }

  void pincers(const Skill& s, const Effect&) {
    GameObject p = struck("hasamu", hitbox(), 1, s);
    if (p) {
      EXPECT_FLOAT_EQ(p.localRotation(), kFacing);
    }
  }

  void doubleBlast(const Skill& s, const Effect&) {
    GameObject first = struck("bakuha", hitbox(), 0.2f, s);
    if (first) {
      EXPECT_FLOAT_EQ(push(first), 0);
    }
    size_t mark = soundMark();
    runSeconds(0.35);
    std::vector<GameObject> blasts = copiesOf("bakuha");
    // Fatal, because the lines below index the second blast. The first is still there at 0.35
    // seconds, and copies come oldest first, so blasts[1] is the later one, the only one that
    // pushes.
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_FLOAT_EQ(blasts[1].localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(push(blasts[1]), 10);
    EXPECT_FLOAT_EQ(dealer(blasts[1])->attack, strength(s));
    EXPECT_EQ(clipsSince(mark), std::vector<std::string>{"Audio/bishi"});
  }

  // --- the fighters themselves ---

  void expectBuff(GameObject g, const Skill& s, bool attackToo = true) {
    EXPECT_FLOAT_EQ(fighter(g).deffBairt, s.UPDMG) << g.name();
    EXPECT_FLOAT_EQ(fighter(g).wzTime, s.LFTIME) << g.name();
    // With attackToo false the attack buff must stay at 0, whatever UPATK the skill's row holds.
    EXPECT_FLOAT_EQ(fighter(g).attackBairt, attackToo ? s.UPATK : 0) << g.name();
  }
  void expectNoBuff(GameObject g) {
    EXPECT_EQ(fighter(g).deffBairt, 0) << g.name();
    EXPECT_EQ(fighter(g).wzTime, 0) << g.name();
    EXPECT_EQ(fighter(g).attackBairt, 0) << g.name();
  }
  // A boost marker under each of `who`, on the user's layer.
  void expectMarkers(std::vector<GameObject> who) {
    std::vector<GameObject> markers = copiesOf("boxpwup");
    // Fatal, because the loop pairs markers with fighters by index; `who` must therefore be in the
    // order the markers are spawned, the user before its ally.
    ASSERT_EQ(markers.size(), who.size());
    for (size_t i = 0; i < who.size(); ++i) {
      Vec3 p = who[i].position();
      // Half a unit below the fighter and at depth 0: the ally at (-2, -1, 0) gets its marker at
      // (-2, -1.5, 0).
      expectNear(markers[i].position(), {p.x, p.y - 0.5f, 0}, "boxpwup");
      EXPECT_EQ(markers[i].layer(), user_.layer());
    }
  }

  void selfBuff(const Skill& s, const Effect&) {
    expectBuff(user_, s);
    expectNoBuff(ally_);
    expectMarkers({user_});
    // This buff costs its user no life, unlike charge, which takes a tenth of the maximum.
    EXPECT_FLOAT_EQ(me().life, kLife);
  }

  void press(const Skill& s, const Effect&) {
    GameObject p = only("noshikkr");
    if (!p) return;
    // The press starts three units above the hitbox and does not strike there; the blast that
    // follows within 0.9 seconds carries the same strength.
    expectNear(p.position(), hitbox() + Vec3{0, 3, 0}, "noshikkr");
    EXPECT_EQ(p.layer(), user_.layer());
    EXPECT_FLOAT_EQ(p.getComponent<bWazaNoshikkr>()->attack, strength(s));
    runSeconds(0.9);
    GameObject drop = only("bakuha");
    if (drop) {
      EXPECT_FLOAT_EQ(dealer(drop)->attack, strength(s)) << "it comes down as a blast";
    }
  }

  void selfDestruct(const Skill& s, const Effect&) {
    GameObject b = struck("bakuha", {0, 0, 0}, 0.8f, s);
    if (b) {
      EXPECT_FLOAT_EQ(push(b), 10);
    }
    // 500 - 0.7 * 1000 = -200. Life may go below zero at once, but the knock-out comes only with
    // the next step.
    EXPECT_FLOAT_EQ(me().life, kLife - 0.7f * kMaxLife);
    step();
    EXPECT_TRUE(me().deadFlg) << "seventy percent of its maximum is more than it had";
  }

  void sideGuard(const Skill& s, const Effect&) {
    for (GameObject g : {user_, ally_}) expectBuff(g, s, false);
    expectNoBuff(foe_);
    expectMarkers({user_, ally_});
    // The cost is taken from the maximum, not from the life left: 500 - 400 = 100. The ally is
    // buffed without paying.
    EXPECT_FLOAT_EQ(me().life, kLife - 0.4f * kMaxLife);
  }

  void bigBlast(const Skill& s, const Effect& e) {
    GameObject b = struck("babaku", hitbox(), 1, s);
    if (b) {
      EXPECT_FLOAT_EQ(push(b), e.a);
    }
    EXPECT_FLOAT_EQ(me().rStop, 0.1f);
    step();
    // The recoil is the same for every row of this group, though the blast's own push is 5 or 10.
    EXPECT_NEAR(velocity(user_).x, 5 / mass(user_), 1e-3) << "the recoil is a lunge of 5";
  }

  void guardBlast(const Skill& s, const Effect&) {
    struck("babaku", hitbox(), 1, s);
    for (GameObject g : {user_, ally_}) expectBuff(g, s, false);
    expectNoBuff(foe_);
    // 500 - 0.5 * 1000 is exactly 0, read before any step runs.
    EXPECT_FLOAT_EQ(me().life, kLife - 0.5f * kMaxLife);
  }

  void sideHeal(const Skill&, const Effect& e) {
    // A factor of 0.3 heals 200 * 0.3 = 60, giving 560 and 360. Even 0.7 stays well under the
    // maximum of 1000, so no upper limit can hide a wrong amount.
    EXPECT_FLOAT_EQ(me().life, kLife + kRecv * e.a);
    EXPECT_FLOAT_EQ(fighter(ally_).life, kAllyLife + kRecv * e.a);
    EXPECT_FLOAT_EQ(fighter(foe_).life, kMaxLife) << "the other side is left alone";
    expectMarkers({user_, ally_});
  }

  void fullHeal(const Skill&, const Effect&) {
    EXPECT_FLOAT_EQ(me().life, kMaxLife);
    std::vector<GameObject> numbers = copiesOf("val");
    ASSERT_FALSE(numbers.empty());
    // The number shown is 1000, although only 500 was missing.
    EXPECT_EQ(numbers.back().getComponent<engine::Text>()->text, "1000") << "the full maximum";
    expectMarkers({user_});
  }

  void sacrifice(const Skill&, const Effect&) {
    // The user goes from 500 to 250 and the ally gains half of what was given, 300 + 125 = 425.
    // Only the one who receives gets a marker.
    EXPECT_FLOAT_EQ(me().life, kLife / 2);
    EXPECT_FLOAT_EQ(fighter(ally_).life, kAllyLife + kLife / 4);
    expectMarkers({ally_});
  }

  void rally(const Skill& s, const Effect&) {
    // 500 + 100 + 300 = 900, still under the maximum of 1000.
    EXPECT_FLOAT_EQ(me().life, kLife + 0.1f * kMaxLife + 300);
    EXPECT_FLOAT_EQ(me().wzTime, s.LFTIME);
    EXPECT_FLOAT_EQ(me().attackBairt, s.UPATK);
    EXPECT_EQ(me().deffBairt, 0);
    EXPECT_FLOAT_EQ(me().charWait, 2);
    GameObject marker = only("boxpwup");
    // This marker sits at the user's own position, not half a unit below it, so expectMarkers()
    // does not fit.
    if (marker) expectNear(marker.position(), {0, 0, 0}, "at the user itself");
  }

  void drain(const Skill& s, const Effect& e) {
    GameObject d = struck("boxDrainS", hitbox(), 1, s);
    if (!d) return;
    EXPECT_FLOAT_EQ(d.localRotation(), kFacing);
    auto* base = d.getComponent<bWazaDrainBase>();
    EXPECT_EQ(base->trg, user_) << "it heals its user";
    // A plain drain carries neither skill numbers nor a second callback; only the row with a = 1
    // goes on to the buff.
    if (e.a == 0) {
      EXPECT_TRUE(base->wz.empty());
      EXPECT_FALSE(base->_wzCallBack2);
      return;
    }
    EXPECT_EQ(base->wz, bPlayer::SkillPrm(s));
    // Fatal, because calling an empty std::function throws.
    ASSERT_TRUE(base->_wzCallBack2);
    // The foe is far out of reach, so the hit is played by calling the callback by hand. The buff
    // has to come from wz, not from the damage of 10.
    base->_wzCallBack2(10, base->wz);
    expectBuff(user_, s);
    expectNoBuff(ally_);
  }

  void charge(const Skill& s, const Effect&) {
    expectBuff(user_, s);
    // A tenth of the maximum, not of the life left: 500 - 100 = 400.
    EXPECT_FLOAT_EQ(me().life, kLife - 0.1f * kMaxLife);
    EXPECT_FLOAT_EQ(me().charWait, 2);
    expectMarkers({user_});
  }

  void buffBlast(const Skill& s, const Effect&) {
    GameObject b = struck("babaku", hitbox(), 1, s);
    if (!b) return;
    bWaza* w = dealer(b);
    EXPECT_EQ(w->wz, bPlayer::SkillPrm(s));
    ASSERT_TRUE(w->_wzCallBack2);
    w->_wzCallBack2(10, w->wz);  // a hit buffs the user's whole side
    // Unlike guardBlast, which buffs defence alone and at once, this raises attack as well and
    // waits for a hit.
    for (GameObject g : {user_, ally_}) expectBuff(g, s);
    expectNoBuff(foe_);
  }
};

const std::vector<Effect>& EveryId::effects() {
  // One row per group of ids that behave alike. The lookup takes the first row holding an id, so
  // an id belongs in one row only. A nullptr sound means that just the button's click is heard.
  static const std::vector<Effect> kEffects = {
      {{0}, nullptr, &EveryId::flowingShot},
      {{1, 2, 3, 4, 29, 30, 38, 47, 48, 60, 61}, nullptr, &EveryId::lunge},
      {{5}, "zasyu", &EveryId::claw},
      {{6}, "zasyu", &EveryId::doubleClaw},
      {{8}, "mukukukuku", &EveryId::beam},
      {{9, 22, 23}, "bishi", &EveryId::blast, 0.1f, 10},
      {{10}, "bishi", &EveryId::thrust},
      {{11}, "bishi", &EveryId::tripleThrust},
      {{12}, "mukukukuku", &EveryId::whirl, 0, 1.5f},
      {{13}, "Cannon01-1", &EveryId::blast, 0.3f, 10},
      {{14}, "Cannon01-1", &EveryId::blast, 0.4f, 10},
      {{15}, "Cannon01-1", &EveryId::blast, 0.5f, 10},
      {{16, 17, 18, 19, 20, 21}, "zusya", &EveryId::pincers},
      {{24}, "bishi", &EveryId::doubleBlast},
      {{25}, "mukukukuku", &EveryId::whirl, 1, 1.5f},
      {{26}, "mukukukuku", &EveryId::whirl, 1, 2},
      {{7, 27, 28, 37, 39, 42, 66}, "heal02", &EveryId::selfBuff},
      {{31, 32}, nullptr, &EveryId::press},
      {{33, 34, 49}, "bakuoon", &EveryId::selfDestruct},
      {{35}, "heal02", &EveryId::sideGuard},
      {{36}, "Cannon01-1", &EveryId::bigBlast, 5},
      {{40}, "Cannon01-1", &EveryId::bigBlast, 10},
      {{41}, "Cannon01-1", &EveryId::guardBlast},
      {{43, 58}, "heal02", &EveryId::sideHeal, 0.3f},
      {{44, 57, 59}, "heal02", &EveryId::sideHeal, 0.5f},
      {{53, 56, 70, 72}, "heal02", &EveryId::sideHeal, 0.7f},
      {{45}, "heal02", &EveryId::fullHeal},
      {{46}, "heal02", &EveryId::sacrifice},
      {{50, 52}, "heal02", &EveryId::rally},
      {{51, 54, 55, 67}, "dadann", &EveryId::drain, 0},
      {{71}, "dadann", &EveryId::drain, 1},
      {{62, 63, 64}, "heal02", &EveryId::charge},
      {{65, 68, 69}, "Cannon01-1", &EveryId::buffBlast},
  };
  return kEffects;
}

TEST_P(EveryId, DoesWhatItsGroupDoesAndLocksBothButtonsForItsWaitTime) {
  const Skill& s = shippedSkill(GetParam());
  auto it = std::find_if(effects().begin(), effects().end(), [&](const Effect& e) {
    return std::find(e.ids.begin(), e.ids.end(), s.SKILL_ID) != e.ids.end();
  });
  // A skill added to the table without a row in effects() fails here instead of passing unchecked,
  // and the end iterator is never dereferenced.
  ASSERT_NE(it, effects().end()) << "no expectation for skill " << s.SKILL_ID << " " << s.NAME;

  size_t mark = soundMark();
  use(s);
  // Sounds, wait time and locks are read before the group's check, which may run time forward:
  // that would add later sounds and use up the wait.
  std::vector<std::string> played = clipsSince(mark);
  std::vector<std::string> want{"Audio/button"};
  if (it->sound) want.push_back(std::string("Audio/") + it->sound);
  EXPECT_EQ(played, want);
  EXPECT_FLOAT_EQ(me().wazaDeatTime, s.RFTIME);
  EXPECT_TRUE(locked("waza1"));
  EXPECT_TRUE(locked("waza2"));
  (this->*(it->check))(s, *it);
}

// The ids come from the shipped table when the tests are registered, so a new row there gets its
// own test without a change here.
INSTANTIATE_TEST_SUITE_P(Skills, EveryId, ::testing::ValuesIn(shippedSkillIds()),
                         [](const auto& info) {
                           // The id keeps test names unique when two skills share a NAME.
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so NAME has to keep to them.
                           return "id" + std::to_string(info.param) + "_" +
                                  shippedSkill(info.param).NAME;
                         });

}  // namespace
}  // namespace skills_test
