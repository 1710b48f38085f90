/*
 * Pushes its body on the timed beat and, on colliding with a bPlayer, shows particles, takes life
 * and sets `rStop`.
 */
#include "game/battle/hazards/bGmicTanbr.h"

#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/core/template_store.h"
#include "game/battle/bPlayer.h"

void bGmicTanbr::TimeUpdate() {
  engine::Rigidbody2D* body = RigidBody.get();
  if (!body) return;
  // Each axis draws its own sign, so the push is one of four diagonals, such as (100, -100), and
  // never zero.
  auto sign = [this] { return random().rangeInclusive(0, 1) == 0 ? -1.0f : 1.0f; };
  float x = sign() * kPush;
  float y = sign() * kPush;
  body->addForce({x, y});
}

void bGmicTanbr::OnCollisionEnter2D(GameObject other) {
  auto* fighter = other ? other.getComponent<bPlayer>() : nullptr;
  if (!fighter) return;
  GameObject particle =
      services().templates ? services().templates->load("Prefab/box3") : GameObject{};
  if (particle) ParticleStart(particle, kParticles, other);
  fighter->Life(fighter->life - kDamage);
  fighter->rStop = kStop;
  if (ifCameraIn()) SoundOn("bishi");
}
