#pragma once
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// The skill list ("wazalist"): every row of the skill table in table order, six a page, each with
// its badge, its name and the parameter line of the skill panel. Reads, never writes.
class wzMain : public Base {
 public:
  ENGINE_TYPE(wzMain)
  static constexpr int kPageSize = 6;

  void Start2() override;
  void Update2() override {}

  void Set();
  void nxt();
  void bak();

  std::vector<GameObject> lst;  // the page's entries, the children of "pnl" in order
  dDataBeetle db;               // loaded once at start
  int pgIdx = 0;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("lst", &wzMain::lst)
        .field("db", &wzMain::db)
        .field("pgIdx", &wzMain::pgIdx)
        .method("Set", &wzMain::Set)
        .method("nxt", &wzMain::nxt)
        .method("bak", &wzMain::bak);
  }

 private:
  void click();
};
