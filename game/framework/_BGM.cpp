#include "game/framework/_BGM.h"

#include "engine/core/world.h"

bool _BGM::DontDestroyEnabled = true;

void _BGM::Awake() {
  if (DontDestroyEnabled) {
    gameObject().dontDestroyOnLoad();
    DontDestroyEnabled = false;
  } else {
    world().destroyImmediate(gameObject());
  }
}
