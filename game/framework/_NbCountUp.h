#pragma once
#include "game/framework/Base.h"

// A label that counts up to an added amount, one step per TimeUpdate: amounts of 1 to 9 by one,
// larger ones in ten steps of a tenth and a last step of what is left. It shows the count with
// thousands separators and one space ("1,234 ").
class _NbCountUp : public Base {
 public:
  ENGINE_TYPE(_NbCountUp)
  void Start2() override {}
  void Update2() override {}
  void TimeUpdate() override;

  int AddNumb() const { return addnumb; }
  void AddNumb(int n);

  int addnumb = 0;  // still to add
  int adval = 0;    // added per step
  int numb = 0;     // shown

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("addnumb", &_NbCountUp::addnumb)
        .field("adval", &_NbCountUp::adval)
        .field("numb", &_NbCountUp::numb)
        .property(
            "AddNumb", [](const _NbCountUp& self) { return self.AddNumb(); },
            [](_NbCountUp& self, const int& n) { self.AddNumb(n); });
  }
};
