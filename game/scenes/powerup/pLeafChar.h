#pragma once
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

class pLeafChar;
class pMain;

// Whoever opens a leaf chooser for a tapped slot (the team editor) implements this on "Main".
class LeafSlotChooser {
 public:
  virtual ~LeafSlotChooser() = default;
  virtual void LeafOpen(pLeafChar* plef, int lidx) = 0;
};

// One leaf slot of the insect shown. A leaf card dropped on it is set into it (power-up scene);
// a tap opens the chooser of the controller on "Main" (team editor). A locked slot takes
// neither.
class pLeafChar : public Base {
 public:
  ENGINE_TYPE(pLeafChar)
  void Start2() override;
  void Update2() override {}
  void LeafClick();
  // The drop handler: `dropgm` is the dragged object let go over this slot.
  void LeafDrop(GameObject dropgm);

  dDataBeetle::MyBugs myBug;
  dDataBeetle::LeafInfo leafInfo;
  int LeafIndex = 0;
  engine::Ref<pMain> main;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("myBug", &pLeafChar::myBug)
        .field("leafInfo", &pLeafChar::leafInfo)
        .field("LeafIndex", &pLeafChar::LeafIndex)
        .method("LeafClick", &pLeafChar::LeafClick);
  }

 private:
  bool locked();
};
