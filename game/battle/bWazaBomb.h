#pragma once
#include <string>
#include <vector>

#include "game/framework/Base.h"

// A firework bomb and its sparks ("Prefab/bombbs1", "Prefab/bombbs2"). Kinds 0, 1, 4 and 5 fly:
// they spin, slow down and, once `bl` is set, shrink away; 0 and 4 drop sparks while they are
// fast. Kinds 2 and 3 are the shells: they throw eight bombs all round and go.
class bWazaBomb : public Base {
 public:
  ENGINE_TYPE(bWazaBomb)
  void Start2() override;
  void Update2() override;
  void TimeUpdate() override;

  // --- fields, in declaration order ---
  std::vector<std::string> colors{"#FF4E00", "#FFFFFF", "#FFD000", "#FF1600"};
  int tp = 0;
  bool bl = false;

  // Bombs a shell throws, one every 45 degrees starting straight up.
  static constexpr int kShellBombs = 8;
  // A spark drops only while the bomb is faster than this, units a second.
  static constexpr float kSparkSpeed = 1.3f;
  // How far from the bomb a spark may land, in units at bomb scale 1.
  static constexpr float kSparkSpread = 0.4f;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("colors", &bWazaBomb::colors)
        .field("tp", &bWazaBomb::tp)
        .field("bl", &bWazaBomb::bl);
  }

 private:
  void Shell(int childKind, float life);
  void Spark(int sparkKind);
};
