#pragma once
#include <optional>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// Whoever lists leaves to choose from by tap (the team editor's leaf chooser) takes the chosen
// one through this; the scene controller on "Main" implements it.
class LeafChooser {
 public:
  virtual ~LeafChooser() = default;
  virtual void LeafSet(const dDataBeetle::Leaf& lf) = 0;
};

// One leaf card of an inventory: carries its leaf, is dragged onto a slot (power-up scene) or
// tapped to be chosen (team editor).
class pLeafPnl : public Base {
 public:
  ENGINE_TYPE(pLeafPnl)
  void Start2() override {}
  void Update2() override {}
  // The team editor's tap: hands the leaf to the chooser on "Main".
  void Onclick();

  std::optional<dDataBeetle::Leaf> dLeaf;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("dLeaf", &pLeafPnl::dLeaf)
        .method("Onclick", &pLeafPnl::Onclick);
  }
};
