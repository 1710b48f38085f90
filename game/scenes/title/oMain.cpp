/*
 * Passes "BGM" to _BGM::GiveWay once at start, then copies the hero's x to the camera in
 * LateUpdate.
 */
#include "game/scenes/title/oMain.h"

#include "game/framework/_BGM.h"

void oMain::Start2() { _BGM::GiveWay(GO("BGM")); }

void oMain::LateUpdate() {
  GameObject hero = GO("kbtn");
  if (!camera2 || !hero) return;
  Vec3 at = camera2.position();
  camera2.setPosition({hero.position().x, at.y, at.z});
}
