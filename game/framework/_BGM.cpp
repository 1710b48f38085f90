#include "game/framework/_BGM.h"

#include "engine/audio/audio_source.h"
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

void _BGM::GiveWay(engine::GameObject running) {
  if (running) {
    // Silent at once: the object itself goes at the end of the frame.
    if (auto* player = running.getComponent<engine::AudioSource>()) player->stop();
    running.destroy();
  }
  DontDestroyEnabled = true;
}
