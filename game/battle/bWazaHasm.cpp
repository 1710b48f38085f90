/*
 * Turns the two jaws in opposite directions until rot is used up; a timer removes the object.
 */
#include "game/battle/bWazaHasm.h"

void bWazaHasm::Start2() {
  invoke([this] { gameObject().destroy(); }, 0.5f, "Destroy");
}

void bWazaHasm::Update2() {
  if (rot <= 0) return;
  float x = deltaTime() * 360;
  // 70 degrees take about 0.19 s.
  rot -= x;
  GameObject g = gameObject();
  if (GameObject migi = g.findChild("migi")) migi.setLocalRotation(migi.localRotation() + x);
  if (GameObject hidari = g.findChild("hidari"))
    hidari.setLocalRotation(hidari.localRotation() - x);
}
