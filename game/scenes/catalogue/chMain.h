#pragma once
#include <string>
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// The insect encyclopedia ("zukan"): every row of the insect master table in table order, ten a
// page. A type the player has owned shows its face in colour, any other a black silhouette with
// the unknown mark; the counter shows how many types have been found. Reads, never writes.
class chMain : public Base {
 public:
  ENGINE_TYPE(chMain)
  static constexpr int kPageSize = 10;

  void Start2() override;
  void Update2() override {}

  void Set();
  void nxt();
  void bak();

  // One "★" per whole step below the rarity read as a decimal number: a fractional rarity
  // rounds up, text that is no number gives none.
  static std::string Stars(const std::string& rare);
  // "found/all" over the master rows.
  static std::string Found(const dDataBeetle& db);

  std::vector<GameObject> lst;  // the page's entries, the children of "pnl" in order
  dDataBeetle db;               // loaded once at start: found marks cannot change here
  int pgIdx = 0;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("lst", &chMain::lst)
        .field("db", &chMain::db)
        .field("pgIdx", &chMain::pgIdx)
        .method("Set", &chMain::Set)
        .method("nxt", &chMain::nxt)
        .method("bak", &chMain::bak)
        .staticMethod("Stars", &chMain::Stars)
        .staticMethod("Found", &chMain::Found);
  }

 private:
  void click();
};
