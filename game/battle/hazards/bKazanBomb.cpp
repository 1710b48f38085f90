/*
 * Throws itself through its _Bound component and, after a random fuse, replaces itself with up to
 * ten hopping rocks.
 */
#include "game/battle/hazards/bKazanBomb.h"

#include "engine/core/random.h"
#include "game/framework/_Bound.h"

void bKazanBomb::Start2() {
  if (auto* bounce = gameObject().getComponent<_Bound>()) {
    bounce->DedTime(kFlightLife);
    bounce->BoundVal(kThrow);
  }
  invoke([this] { Explosion(); }, random().rangeFloat(kFuseMin, kFuseMax), "Explosion");
}

void bKazanBomb::Explosion() {
  // Off camera there are no rocks and no sound, but the bomb is still destroyed below.
  if (ifCameraIn()) {
    SoundOn("bakuoon");
    Vec3 at = gameObject().position();
    for (int i = 0; i < kRocks; ++i) {
      GameObject rock = Copy("Prefab/kznbox");
      if (!rock) break;
      rock.setPosition(at);
      if (auto* bounce = rock.getComponent<_Bound>()) {
        bounce->DedTime(kRockLife);
        bounce->BoundVal(kRockHop);
      }
    }
  }
  gameObject().destroy();
}
