/*
 * Grows and spins a ring through `sc`, while a delayed call sets `bl`, from which point Update2
 * also shrinks the children listed at start.
 */
#include "game/battle/bWazaPup.h"

#include "engine/core/random.h"

void bWazaPup::Start2() {
  GameObject g = gameObject();
  g.setLocalScale({sc, sc, 0});
  lst = GetMyChildOnly(g);
  invoke([this] { bl = true; }, 0.7f, "bl");
}

void bWazaPup::Update2() {
  GameObject g = gameObject();
  g.setLocalRotation(g.localRotation() + 540 * deltaTime());
  sc += 2 * deltaTime();
  g.setLocalScale({sc, sc, 1});
  if (!bl) return;
  for (GameObject& c : lst) {
    Vec3 s = c.localScale();
    c.setLocalScale({s.x * 0.7f, s.y * 0.7f, 1});
  }
}

void bWazaPup::TimeUpdate() {
  // Passes while `cnt` is 0 to 3, which makes four sparks.
  if (cnt > 3) return;
  ++cnt;
  Vec3 p = gameObject().position();
  float u = random().rangeFloat(-0.8f, 0.8f);
  Copy("Prefab/boxr").setPosition({p.x + u, p.y, 0});
}
