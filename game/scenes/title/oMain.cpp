#include "game/scenes/title/oMain.h"

void oMain::LateUpdate() {
  GameObject hero = GO("kbtn");
  if (!camera2 || !hero) return;
  Vec3 at = camera2.position();
  camera2.setPosition({hero.position().x, at.y, at.z});
}
