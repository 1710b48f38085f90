/*
 * Start2 shrinks the flame by a random factor and keeps the result as its base size, which Update2
 * multiplies by `br` each frame while it lifts and fades the flame.
 */
#include "game/framework/_Honoo.h"

#include "engine/core/random.h"

void _Honoo::Start2() {
  GameObject g = gameObject();
  g.setLocalScale(g.localScale() * random().rangeFloat(0.5f, 1.0f));
  Vec3 s = g.localScale();
  sc = {s.x, s.y};
}

void _Honoo::Update2() {
  GameObject g = gameObject();
  float dt = deltaTime();
  br += dt * v;
  g.setLocalScale({sc.x * br, sc.y, 0});
  if (br > 1 && v == 1) v = -1;
  if (br <= 0.5f && v == -1) v = 1;
  Vec3 p = g.position();
  g.setPosition({p.x, p.y + dt * upy, 0});
  SetAlpha(g, alf);
  alf -= dt;
  if (alf < 0) g.destroy();
}
