#pragma once
#include "game/framework/Base.h"

// A pointer that slides from `trg1` to `trg2` again and again, starting 0.5 s after its start.
class toMove : public Base {
 public:
  ENGINE_TYPE(toMove)
  void Start2() override;
  void Update2() override;

  GameObject trg1;
  GameObject trg2;
  GameObject trg;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("trg1", &toMove::trg1)
        .field("trg2", &toMove::trg2)
        .field("trg", &toMove::trg);
  }
};
