/*
 * Turns a hit by the blast's own bWaza into a drain for the fighter in trg, which the spawner must
 * set before the hit. The bWaza calls wzCallBack, which ends the striking, throws the particles
 * and queues the heal. A miss is ended by the 0.5 s timer. The object itself stays until 2 s, so a
 * heal queued 0.7 s after a hit still has time to run.
 */
#include "game/battle/bWazaDrainBase.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/battle/bPlayer.h"
#include "game/battle/bWaza.h"
#include "game/battle/bWazaDrain.h"

void bWazaDrainBase::Awake() {
  // A contact can come before this object's start-up: the callback is in place from the start.
  if (auto* w = gameObject().getComponent<bWaza>())
    w->_wzCallBack = [this](int dmz) { wzCallBack(dmz); };
}

void bWazaDrainBase::Start2() {
  invoke([this] { gameObject().destroy(); }, 2, "Destroy");
  invoke([this] { Spent(); }, 0.5f, "Spent");
  if (auto* w = gameObject().getComponent<bWaza>())
    w->_wzCallBack = [this](int dmz) { wzCallBack(dmz); };
}

void bWazaDrainBase::Spent() {
  GameObject g = gameObject();
  SetAlphaAll(g, 0);
  if (auto* box = g.getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
}

void bWazaDrainBase::wzCallBack(int dmz) {
  Spent();
  GameObject g = gameObject();
  for (int i = 0; i < kParticles; ++i) {
    float a = static_cast<float>(i) * 45;
    float phi = a * random().rangeFloat(0.8f, 1.2f) / engine::kDegreesPerRadian;
    float m = 500 * random().rangeFloat(0.8f, 1.2f);
    GameObject p = Copy("Prefab/boxdrain");
    p.setPosition(g.position());
    if (auto* d = p.getComponent<bWazaDrain>()) d->trg = trg;
    if (auto* body = p.getComponent<engine::Rigidbody2D>())
      body->addForce(engine::Vec2{std::sin(phi), std::cos(phi)} * m);
  }
  SoundOn("heal02");
  GameObject user = trg;
  // The half is a whole-number division: 25 damage heals 12.
  invoke(
      [user, dmz] {
        if (auto* f = user.getComponent<bPlayer>()) f->Life(f->life + static_cast<float>(dmz / 2));
      },
      0.7f, "Heal");
  if (_wzCallBack2) _wzCallBack2(dmz, wz);
}
