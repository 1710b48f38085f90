/*
 * Climbs by frame time, keeping x and setting z to 0 again on every update.
 */
#include "game/framework/_Up.h"

void _Up::Update2() {
  Vec3 p = gameObject().position();
  gameObject().setPosition({p.x, p.y + 3 * deltaTime(), 0});
}
