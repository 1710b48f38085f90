#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

// The music object. The first one to start survives scene changes and keeps playing; one that
// arrives with a later scene gives way to it. Music objects are named "BGM".
class _BGM : public engine::Behaviour {
 public:
  ENGINE_TYPE(_BGM)
  void Awake() override;

  static bool DontDestroyEnabled;

  // A scene with a piece of its own ends `running`, the music that runs on ("BGM"), so that the
  // next music object to start takes over again after it.
  static void GiveWay(engine::GameObject running);

  template <class B>
  static void Bind(B& b) {
    b.staticField("DontDestroyEnabled", &_BGM::DontDestroyEnabled);
  }
};
