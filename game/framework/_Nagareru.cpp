/*
 * Start2 pushes the particle off and sets two timers, `Flg` at half of `DelTime` and `Del` at its
 * end; Update2 lays the trail, spins the particle and, once `f` is set, shrinks it.
 */
#include "game/framework/_Nagareru.h"

#include <algorithm>

#include "engine/core/log.h"

void _Nagareru::Start2() {
  if (engine::Rigidbody2D* body = RigidBody.get()) {
    body->gravityScale = 0;
    body->addForce({100, 0});
  }
  invoke([this] { Del(); }, DelTime, "Del");
  invoke([this] { Flg(); }, DelTime / 2, "Flg");
  sc = gameObject().localScale();
  if (engine::AudioSource* player = findAudioPlayer(GO("Main")); player && audAtck)
    player->playOneShot(audAtck);
}

void _Nagareru::Update2() {
  GameObject g = gameObject();
  if (!trailMissing_) {
    try {
      Copy("Prefab/box2").setPosition(g.position());
    } catch (const std::exception& e) {
      // One failed copy ends the trail, so the warning comes once and not every frame.
      trailMissing_ = true;
      engine::log().warning("_Nagareru trail " + g.path() + " >- " + e.what());
    }
  }
  g.setLocalRotation(g.localRotation() + 540 * deltaTime());
  if (f && scaleFlg) {
    // At 2 a second the factor falls from 1 to 0 in 0.5 s, the second half of the default
    // `DelTime`.
    g.setLocalScale(sc * std::max(scale, 0.0f));
    scale -= 2 * deltaTime();
  }
}

void _Nagareru::Del() { gameObject().destroy(); }

void _Nagareru::Flg() { f = true; }
