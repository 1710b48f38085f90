/*
 * Runs two things side by side from the start: pulses that switch between `sc` and `sc * Sc`, and
 * one timer that calls bauha regardless of them.
 */
#include "game/framework/_BomBomb.h"

void _BomBomb::Start2() {
  Vec3 s = gameObject().localScale();
  sc = {s.x, s.y};
  invoke([this] { bauha(); }, 2.0f, "bauha");
}

void _BomBomb::Update2() {
  tm += deltaTime();
  if (!(tm > _tm)) return;
  engine::Vec2 s = bl ? sc * Sc : sc;
  gameObject().setLocalScale({s.x, s.y, 0});
  tm = 0;
  bl = !bl;
  _tm *= Tm;
  if (engine::AudioSource* player = audioSource.get()) {
    player->pitch += 0.1f;
    player->refresh();
  }
}

void _BomBomb::bauha() {
  if (_BombCallBack) _BombCallBack();
}
