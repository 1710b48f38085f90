#pragma once
#include <vector>

#include "game/framework/Base.h"

// A snowman. It keeps the fighters standing in its trigger area and, once a second while any
// are there, throws a snowball at one of them drawn at random. Its snowballs hurt either side.
class bYukidaruma : public Base {
 public:
  ENGINE_TYPE(bYukidaruma)
  void Start2() override {}
  void Update2() override {}
  void TimeUpdate() override;
  void OnTriggerStay2D(GameObject other) override;
  void OnTriggerExit2D(GameObject other) override;

  // --- fields, in declaration order ---
  bool stayOn = false;
  std::vector<GameObject> lst;

  static constexpr float kThrow = 500;
  static constexpr float kAttack = 100;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("stayOn", &bYukidaruma::stayOn)
        .field("lst", &bYukidaruma::lst);
  }
};
