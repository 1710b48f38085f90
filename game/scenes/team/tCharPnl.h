#pragma once
#include <optional>
#include <string>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

class tMain;

// One card of the insect list: the face and the value of the list's sort key. A tap shows the
// insect in the detail panel; the _DDDrag on the card lets it be dropped on a team slot.
class tCharPnl : public Base {
 public:
  ENGINE_TYPE(tCharPnl)
  void Start2() override;
  void Update2() override {}
  bool wantsPointer() const override { return true; }
  void OnPointerClick(const engine::PointerEvent&) override { OnClick(); }

  void Set(const dDataBeetle::MyBugs& mb, const dDataBeetle::BugInfo& bi, int tp);
  void OnClick();

  // The label of sort key `tp` for an insect, or none for a key outside 0 to 4.
  static std::optional<std::string> KeyLabel(const dDataBeetle::MyBugs& mb,
                                             const dDataBeetle::BugInfo& bi, int tp);
  // The value an insect sorts by under key `tp` (0 outside 0 to 4).
  static int KeyValue(const dDataBeetle::MyBugs& mb, const dDataBeetle::BugInfo& bi, int tp);

  engine::Ref<tMain> main;
  dDataBeetle::MyBugs mb;
  dDataBeetle::BugInfo bi;
  // Where a tap goes instead of the tMain on "Main" (the paged list wires its own detail panel).
  std::function<void(const dDataBeetle::MyBugs&)> _ClickCallBack;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("main", &tCharPnl::main)
        .field("mb", &tCharPnl::mb)
        .field("bi", &tCharPnl::bi)
        .method("Set", &tCharPnl::Set)
        .method("OnClick", &tCharPnl::OnClick);
  }
};
