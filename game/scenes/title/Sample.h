#pragma once
#include <functional>

#include "game/framework/Base.h"

// A demonstration controller: a thunder strike ("Prefab/boxKaminari") drops at (0, 4, 1) once a
// second.
class Sample : public Base {
 public:
  ENGINE_TYPE(Sample)
  void Start2() override {}
  void Update2() override;

  // Runs `act` when `Timer` less this frame's time is 0 or below; answers whether it ran.
  bool ff(const std::function<void()>& act, float Timer);

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }

 private:
  float left_ = 1;  // seconds to the next strike
};
