// bEnemy: stats by stage, wandering and chasing, the enemy strike, falling with its nut, the
// boss's burst of rewards and waking up.
#include "game/battle/bEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/battle/bMain.h"
#include "game/data/StageData.h"
#include "game/framework/_Animation.h"
#include "game/framework/_BomBomb.h"
#include "game/framework/_Bound.h"

namespace {
Vec3 unitTo(Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  float m = d.length();
  // Points that all but coincide have no direction; the zero vector avoids a division by zero, and
  // callers must cope with it.
  if (m < 0.00001f) return {};
  return {d.x / m, d.y / m, d.z / m};
}

// Base and growth are truncated separately: a base of 10 with a growth of 1.5 at lvl 3 gives 10 +
// 4 = 14.
int levelStat(const std::string& base, const std::string& add, int lvl) {
  return static_cast<int>(Base::ic(base)) +
         static_cast<int>(Base::ic(add) * static_cast<float>(lvl));
}
}  // namespace

// --- set-up ---

void bEnemy::SetData(const dDataBeetle::BugInfo& row, int lvl,
                     const std::optional<dDataBeetle::SkillInfo>& skinf1) {
  // The row is kept because 移動 reads the name for the label from it.
  bi = row;
  recv = static_cast<float>(levelStat(row.BASE_RECV, row.ADD_RECV, lvl));
  int L = levelStat(row.BASE_STMN, row.ADD_STMN, lvl);
  int O = levelStat(row.BASE_OFFE, row.ADD_OFFE, lvl);
  int stage = bMain::stageIndex;
  // The boss factors apply before the stage factors below, and the two multiply. A boss at stage
  // 20 has 5 * 2 = 10 times the life, while an attack of 100 becomes 100 / 3 = 33, then 33 / 4 =
  // 8, since each integer division drops its remainder.
  if (bossFlg) {
    if (stage < 15) {
      O /= 3;
    } else if (stage < 30) {
      L *= 5;
      O /= 3;
    } else {
      L *= 10;
    }
  }
  if (stage < 15) {
    O /= 5;
  } else if (stage < 30) {
    L *= 2;
    O /= 4;
  } else {
    L *= 3;
    O /= 3;
  }
  life = blife = static_cast<float>(L);
  attack = static_cast<float>(O);
  if (auto* walk = Img().getComponent<_Animation>())
    walk->sprites = {LoadSprite("Image/" + row.IMG + "_001"),
                     LoadSprite("Image/" + row.IMG + "_002")};
  waza1Prm = SkillPrm(skinf1);
}

void bEnemy::PlayUpdate() { wazaDeatTime -= deltaTime(); }

// --- wandering and chasing ---

void bEnemy::移動() {
  if (prm) {
    if (auto* label = prm.findChild("Text").getComponent<engine::Text>())
      label->text = bi ? Lan(bi->TYPE_NAME, bi->TYPE_NAME_EN) : "";
  }
  float dt = deltaTime();
  bMain* m = bmain.get();
  // Step 1 is the chase, entered through OnSubTriggerEnter2D; otherwise the enemy wanders. Both
  // branches only settle on trg, and the walking code below serves either.
  if (step == 1) {
    if (!m || m->players.empty()) return;
    // The fighter is drawn at random once and kept until trg is cleared by a strike, by the
    // fighter's fall or by another fighter entering the search area.
    if (!trg)
      trg = m->players[static_cast<size_t>(
          random().rangeExclusive(0, static_cast<int>(m->players.size())))];
    if (!trg) return;
    // A fallen fighter is let go and this frame is spent standing; the next call draws again.
    if (auto* target = trg.getComponent<bPlayer>(); target && target->life <= 0) {
      trg = {};
      return;
    }
  } else {
    stayTime -= dt;
    if (stayTime > 0) return;
    if (!trg) {
      // Half the time the enemy rests for another second; otherwise it drops a marker in the
      // square reaching dummyRadius to each side of it and walks there.
      if (random().rangeInclusive(0, 1) == 0) {
        stayTime = 1;
        return;
      }
      Vec3 at = gameObject().position();
      float u = random().rangeFloat(-dummyRadius, dummyRadius);
      float v = random().rangeFloat(-dummyRadius, dummyRadius);
      trg = Spawn("Prefab/dummy", {at.x + u, at.y + v, 0});
      if (!trg) return;
    }
  }
  GameObject me = gameObject();
  me.setLocalRotation(0);
  FaceImg(trg.position());
  // The reach grows with the enemy's size: at a scale of 0.5 it stops within 1.5 units of its
  // target.
  if ((trg.position() - me.position()).length() < 3 * me.localScale().x) {
    if (step == 1) AttackWait();
    return;  // a wanderer stands at its wander point
  }
  Vec3 d = unitTo(me.position(), trg.position());
  // The step is shared out by |x| + |y| rather than by length, so the direction (0.6, 0.8) gets
  // 0.43 and 0.57 of s. The separate random factors then shorten each axis by up to half, which
  // makes the path waver.
  float mag = std::fabs(d.x) + std::fabs(d.y);
  float s = speed * dt;
  float r1 = random().rangeFloat(0.5f, 1), r2 = random().rangeFloat(0.5f, 1);
  Vec3 stride{d.x / mag * s * r1, d.y / mag * s * r2, 0};
  // When unitTo returned zero, the shares are 0 / 0; moving by NaN would ruin the position, so the
  // frame is skipped.
  if (std::isnan(stride.x) || std::isnan(stride.y)) return;
  MoveBy(me, stride);
  // Enemies walk twice as far a frame, except while a charging skill holds them.
  if (charWait <= 0)
    MoveBy(me, stride);
  else
    charWait -= dt;
}

// --- the strike ---

void bEnemy::Attack(GameObject g) {
  try {
    auto* target = g.getComponent<bPlayer>();
    bMain* m = bmain.get();
    if (!target || !m) return;
    PlayOnBattle(m->audAtck);
    Atbase().setActive(false);
    Particles("Prefab/box3", 5, g.position());
    if (auto* body = g.getComponent<engine::Rigidbody2D>())
      body->addImpulse((unitTo(gameObject().position(), g.position()) * impulseMagnitude).xy());
    target->RigiStop();
    float a = attack;
    // A factor of 0 means that no modifier is set, so it is skipped instead of wiping out the
    // damage or dividing by zero. An attack of 33 with factors 1.5 and 2 gives 24.75, of which the
    // whole 24 is taken from life.
    if (attackBairt != 0) a *= attackBairt;
    if (target->deffBairt != 0) a /= target->deffBairt;
    target->Life(target->life - static_cast<float>(static_cast<int>(a)));
    // After each strike the target is drawn anew, and the same fighter may come up again.
    trg = {};
  } catch (const std::exception& e) {
    engine::log().error(std::string("bEnemy.Attack: ") + e.what() + " " + g.path());
  }
}

// --- falling ---

void bEnemy::Dead() {
  // Further hits can arrive while a boss is still swelling; the flag keeps the fall and its
  // rewards from happening twice.
  if (dedFlg) return;
  bMain* m = bmain.get();
  GameObject me = gameObject();
  if (m) std::erase(m->enemys, me);
  if (bossFlg) {
    if (m) {
      if (auto* music = m->audioSource.get()) music->stop();
      m->camObj = me;
    }
    // The boss hums on its own player while it swells; the burst's pulses raise its pitch.
    auto* hum = me.getComponent<engine::AudioSource>();
    if (!hum) hum = me.addComponent<engine::AudioSource>();
    hum->clip = m ? m->audPuni : nullptr;
    hum->loop = true;
    hum->play();
    auto* burst = me.addComponent<_BomBomb>();
    // The boss object stays alive after Dead; BossBomb hands out the rewards and destroys it.
    burst->_BombCallBack = [this] { BossBomb(); };
    if (m) m->bossClear = true;
  } else {
    me.destroy();
    Particles("Prefab/box3", 10, me.position());
    DropKinomi(KinomiKind());
  }
  dedFlg = true;
}

void bEnemy::BossBomb() {
  GameObject me = gameObject();
  Vec3 at = me.position();
  Particles("Prefab/box3", 50, at);
  // Each of the five nuts rolls its own kind. Kind 7 always follows, and from stage 15 on there is
  // a one in five chance of kind 8, so a boss yields six or seven nuts and a leaf.
  for (int i = 0; i < 5; ++i) DropKinomi(KinomiKind());
  if (GameObject leaf = Spawn("Prefab/kinomiLeaf", at)) {
    if (auto* bounce = leaf.getComponent<_Bound>()) {
      bounce->dedTime = 2;
      bounce->boundVal = 200;
      bounce->_cb = LandingSound();
    }
  }
  // The leaf is counted even if its object could not be spawned.
  if (bMain* m = bmain.get()) m->leafCount += 1;
  DropKinomi(7);
  if (bMain::stageIndex >= 15 && random().rangeInclusive(0, 4) == 0) DropKinomi(8);
  me.destroy();
  if (bMain* m = bmain.get()) PlayOnBattle(m->audPppn);
}

int bEnemy::KinomiKind() {
  StageData::NutRange kinds = StageData::NutKinds(bMain::stageIndex);
  // Both ends are included, so equal bounds give a fixed kind.
  return random().rangeInclusive(kinds.low, kinds.high);
}

void bEnemy::DropKinomi(int kind) {
  if (GameObject nut = Spawn("Prefab/kinomi", gameObject().position())) {
    if (auto* look = nut.getComponent<engine::SpriteRenderer>())
      look->sprite = LoadSprite("Sprites/kinomi" + std::to_string(kind));
    if (auto* bounce = nut.getComponent<_Bound>()) {
      bounce->dedTime = 2;
      bounce->boundVal = 100;
      bounce->_cb = LandingSound();
    }
  }
  // This list is the record of the pickups; the spawned nut is only its display, so the kind is
  // added even without one.
  if (bMain* m = bmain.get()) m->kinomiLst.push_back(kind);
}

std::function<void()> bEnemy::LandingSound() const {
  // The enemy is gone long before its drops land: the sound is the battle's.
  engine::Ref<bMain> battle = bmain;
  // The battle is looked up again at landing time; if it has gone by then, the drop lands
  // silently.
  return [battle] {
    bMain* m = battle.get();
    engine::AudioSource* player = m ? m->audioSource.get() : nullptr;
    if (player && m->audPeko) player->playOneShot(m->audPeko);
  };
}

// --- waking up ---

void bEnemy::OnSubTriggerEnter2D(GameObject) {
  // A new enemy can meet a fighter in its first physics step, before its own start.
  if (!bmain) bmain = GO("Main").getComponent<bMain>();
  // During the first battle this contact halts play and opens the tutorial panel; bMain::ttNext
  // closes it and lets play go on. Moving ttStep to 2 stops later contacts from opening it again.
  if (bMain::ttStep == 1) {
    bMain::ttStep = 2;
    bMain::stopFlg = true;
    world().find("Canvas").findChild("ttpnl").setActive(true);
    if (bMain* m = bmain.get()) PlayOnBattle(m->audPuni);
  }
  // Every fighter that enters clears the target, so an enemy already chasing draws a new one as
  // well.
  trg = {};  // the wander point stays where it is
  step = 1;
}
