/*
 * Counts `left_` down by the frame time and, when it runs out, spawns a strike and restarts at 1.
 */
#include "game/scenes/title/Sample.h"

bool Sample::ff(const std::function<void()>& act, float Timer) {
  if (Timer - deltaTime() > 0) return false;
  if (act) act();
  return true;
}

void Sample::Update2() {
  bool struck = ff(
      [this] {
        if (GameObject strike = Copy("Prefab/boxKaminari")) strike.setPosition({0, 4, 1});
      },
      left_);
  left_ = struck ? 1 : left_ - deltaTime();
}
