#pragma once
#include <string>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// The store ("Store"): nuts bought with coins, and once an hour 1,000 free coins for watching a
// rewarded advertisement. Everything it knows lives in the saved record: the coins, the nuts
// owned and the stamp `nowdate` before which the free coins are not offered again.
class stMain : public Base {
 public:
  ENGINE_TYPE(stMain)
  static constexpr int kFreeCoins = 1000;
  static constexpr int kFreeCoinsEvery = 3600;  // seconds
  // The sorting layer a bought nut hops on, above the shelf's pictures.
  static constexpr int kUiLayer = 5;

  void Start2() override;
  void Update2() override {}

  void BBBBUYBuy(int i);
  void AdmoPn();

  // Coins for one nut of `kind`: 100 for kinds 1 to 3 and any kind outside 4 to 8.
  static int Price(int kind);
  // Buys one nut of `kind` into `db`; false, and nothing changed, when the coins are short.
  static bool Buy(dDataBeetle& db, int kind);
  // The free coins are on offer again from the moment of the stamp on (both "yyyyMMddHHmmss";
  // an empty or unreadable stamp counts as 0, so a first visit is offered them).
  static bool FreeCoinsOffered(const std::string& nowdate, const std::string& now);

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .method("BBBBUYBuy", &stMain::BBBBUYBuy)
        .method("AdmoPn", &stMain::AdmoPn)
        .staticMethod("Price", &stMain::Price)
        .staticMethod("FreeCoinsOffered", &stMain::FreeCoinsOffered);
  }

 private:
  void ShowCoins(const dDataBeetle& db);
  void AcceptFreeCoins(bool on);
  void Grant();
  void HopNut(int kind);
  void Play(const engine::ClipRef& clip);
};
