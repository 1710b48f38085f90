#pragma once
#include "engine/core/component.h"

// The music object. The first one to start survives scene changes and keeps playing; one that
// arrives with a later scene gives way to it. Music objects are named "BGM".
class _BGM : public engine::Behaviour {
 public:
  ENGINE_TYPE(_BGM)
  void Awake() override;

  static bool DontDestroyEnabled;

  template <class B>
  static void Bind(B& b) {
    b.staticField("DontDestroyEnabled", &_BGM::DontDestroyEnabled);
  }
};
