/*
 * Turns the object and counter-turns the children in `lst`, which setAtck fills while handing each
 * bWaza part its attack value.
 */
#include "game/battle/bWazaTtmai.h"

#include "game/battle/bWaza.h"

void bWazaTtmai::setAtck(float atk) {
  lst = GetMyChildOnly(gameObject());
  for (GameObject& c : lst)
    if (auto* w = c.getComponent<bWaza>()) w->attack = atk;
}

void bWazaTtmai::Update2() {
  GameObject g = gameObject();
  float turn = 360 * deltaTime();
  g.setLocalRotation(g.localRotation() + turn);
  for (GameObject& c : lst) c.setLocalRotation(c.localRotation() - turn);
}
