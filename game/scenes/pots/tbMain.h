#pragma once
#include <map>
#include <string>

#include "game/framework/Base.h"

// The pot feeding scene "Tsubo": nuts dragged from a shelf of eight kinds into four slots decide
// the insect an empty pot will hatch, and the feeding tier (nuts per slot) its level. The
// grounds hand the pot over in the statics `TsuboIndex` and `cntHitsuyou` before loading it.
class tbMain : public Base {
 public:
  ENGINE_TYPE(tbMain)
  void Start2() override;
  void Update2() override {}

  void KinomiSet();
  void DropEv(GameObject gm, GameObject DropGm);
  void TsuboNext();
  void TsuboLvlUp();
  void EsaSetStart();

  std::map<int, int> setPnlTbl;  // slot 1..4 -> nut kind placed in it
  std::map<int, int> kinoTbl;    // nut kind 1..8 -> nuts of it still on the shelf

  static int cntHitsuyou;  // nuts per slot: 1, 5, 10 or 30
  static int TsuboIndex;   // the pot being fed, in TsuboList
  static void ResetStatics();

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .property(
            "setPnlTbl", [](const tbMain& self) { return textKeys(self.setPnlTbl); },
            [](tbMain& self, const std::map<std::string, int>& v) {
              self.setPnlTbl = wholeKeys(v);
            })
        .property(
            "kinoTbl", [](const tbMain& self) { return textKeys(self.kinoTbl); },
            [](tbMain& self, const std::map<std::string, int>& v) { self.kinoTbl = wholeKeys(v); })
        .staticField("cntHitsuyou", &tbMain::cntHitsuyou)
        .staticField("TsuboIndex", &tbMain::TsuboIndex)
        .method("KinomiSet", &tbMain::KinomiSet)
        .method("DropEv", &tbMain::DropEv)
        .method("TsuboNext", &tbMain::TsuboNext)
        .method("TsuboLvlUp", &tbMain::TsuboLvlUp)
        .method("EsaSetStart", &tbMain::EsaSetStart);
  }

  // The tables as scene files and the driver see them: keys written as text.
  static std::map<std::string, int> textKeys(const std::map<int, int>& m);
  static std::map<int, int> wholeKeys(const std::map<std::string, int>& m);

 private:
  // The object at `names`; none when any part is missing.
  GameObject find(std::initializer_list<std::string_view> names);
  void play(const engine::ClipRef& clip);
  static std::string slotName(int n);
};
