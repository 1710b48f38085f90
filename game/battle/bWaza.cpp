#include "game/battle/bWaza.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/template_store.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"

namespace {
// The battle's sound player: the bMain of "Main", else the plain player there.
engine::AudioSource* battlePlayer(GameObject main) {
  if (auto* m = main.getComponent<bMain>(); m && m->audioSource) return m->audioSource.get();
  return main.getComponent<engine::AudioSource>();
}
}  // namespace

void bWaza::Start2() {
  if (!audWaza) return;
  if (engine::AudioSource* player = battlePlayer(GO("Main"))) player->playOneShot(audWaza);
}

void bWaza::Update2() {
  if (!ifCameraIn()) gameObject().destroy();
}

void bWaza::OnTriggerEnter2D(GameObject other) {
  if (!other || other.layer() == gameObject().layer()) return;
  if (std::find(objtbl.begin(), objtbl.end(), other) != objtbl.end()) return;
  auto* target = other.getComponent<bPlayer>();
  if (!target || !Armed()) return;
  // Recorded first: whatever fails below, this body is not struck twice.
  objtbl.push_back(other);

  if (hajike) Hajike(other);
  float b = target->life;
  target->Life(b - attack);
  // Contacts can come before this object's own start-up: the player is looked up here.
  GameObject main = GO("Main");
  if (audAtck)
    if (engine::AudioSource* player = battlePlayer(main)) player->playOneShot(audAtck);
  GameObject particle =
      services().templates ? services().templates->load("Prefab/" + boxStyl) : GameObject{};
  if (particle) ParticleStart(particle, kHitParticles, other);

  // A fighter already down to nothing in this step gives nothing: a drain must not turn a hit
  // on it into a loss for its user.
  int dmz = std::max(0, static_cast<int>(std::min(attack, b)));
  if (_wzCallBack) _wzCallBack(dmz);
  if (_wzCallBack2) _wzCallBack2(dmz, wz);
}

// Contacts of one physics step arrive together: once the object's colliders are taken away (a
// drain that has struck), the rest of that step's meetings strike no more.
bool bWaza::Armed() const {
  for (engine::Component* c : gameObject().components())
    if (auto* col = dynamic_cast<engine::Collider2D*>(c); col && col->enabled()) return true;
  return false;
}

void bWaza::Hajike(GameObject g) {
  auto* body = g.getComponent<engine::Rigidbody2D>();
  if (!body) return;
  Vec3 d = g.position() - gameObject().position();
  float m = d.length();
  // A blast centred on the fighter has no way to push it: the hit lands without a push.
  if (m > 0.00001f) body->addImpulse(engine::Vec2{d.x / m, d.y / m} * impulseMagnitude);
  if (auto* f = g.getComponent<bPlayer>()) f->RigiStop();
}
