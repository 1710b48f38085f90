#pragma once
#include <string>

#include "game/framework/Base.h"

// A plain controller that loads one scene set in the scene file, from a button; its click is the
// soft "Audio/monyu" when the game has that sound.
class Simple : public Base {
 public:
  ENGINE_TYPE(Simple)
  void Start2() override;
  void Update2() override {}
  // Loads `goScene`.
  void GoScene();

  std::string goScene;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("goScene", &Simple::goScene)
        .method("GoScene", &Simple::GoScene);
  }
};
