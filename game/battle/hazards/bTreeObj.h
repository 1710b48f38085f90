#pragma once
#include <functional>

#include "game/framework/Base.h"

// A tree on the field. A fighter that walks into its trigger area picks a way round it; the
// stage may also have the tree do something when a fighter first comes close (the jungle drops a
// coconut).
class bTreeObj : public Base {
 public:
  ENGINE_TYPE(bTreeObj)
  using wcTOBack = std::function<void(GameObject tree)>;

  void Start2() override {}
  void Update2() override {}
  void OnTriggerEnter2D(GameObject other) override;
  void OnTriggerStay2D(GameObject other) override;

  // --- fields, in declaration order ---
  wcTOBack _wcTOBack;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName);
  }
};
