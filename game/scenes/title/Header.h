#pragma once
#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// A coin counter at the top of a scene: the progress is read once when the header starts, and
// its child "coin" shows the coins with thousands separators, refreshed once a second.
class Header : public Base {
 public:
  ENGINE_TYPE(Header)
  void Start2() override;
  void Update2() override {}
  void TimeUpdate() override;

  dDataBeetle db;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).field("db", &Header::db);
  }

 private:
  void Show();
};
