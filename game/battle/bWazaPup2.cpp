/*
 * Stretches a spark from a tenth of its starting height by a per-frame factor, then turns the
 * factor to shrinking.
 */
#include "game/battle/bWazaPup2.h"

void bWazaPup2::Start2() {
  GameObject g = gameObject();
  Vec3 s = g.localScale();
  sc = {s.x, s.y};
  g.setLocalScale({sc.x, sc.y * 0.1f, 0});
  invoke([this] { Del(); }, 1, "Del");
}

void bWazaPup2::Update2() {
  GameObject g = gameObject();
  Vec3 p = g.position();
  g.setPosition({p.x, p.y + upy * deltaTime(), 0});
  float y = g.localScale().y * v;
  g.setLocalScale({sc.x, y, 0});
  // At 1.1 a call, 0.1 of the height passes the whole after 25 calls.
  if (y > sc.y) v = 0.9f;
}

void bWazaPup2::Del() { gameObject().destroy(); }
