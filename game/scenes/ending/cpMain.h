#pragma once
#include <string>
#include <vector>

#include "game/framework/Base.h"

// The chip award "chipget", shown after a battle that won an area chip for the first time: the
// story line for the number of chips owned in "Commentv", the newest chip large in "chipimg",
// and the ten sockets "chips" / "chip1".."chip10", lit for the chips owned. It stores nothing;
// its button leads back to the map.
class cpMain : public Base {
 public:
  ENGINE_TYPE(cpMain)
  void Start2() override;
  void Update2() override {}

  // The number of chips owned (entries equal to 1), kept within the ten messages there are:
  // no chip and one chip both read as 1.
  static int ChipCount(const std::vector<int>& chipLst);
  // The picture of chip n (1 to 10) and of a socket still waiting for its chip.
  static std::string ChipSprite(int n);
  static constexpr const char* kEmptySocket = "Sprites/chip/empty";
  static constexpr int kChips = 10;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .staticMethod("ChipCount", &cpMain::ChipCount)
        .staticMethod("ChipSprite", &cpMain::ChipSprite);
  }

 private:
  void setPicture(GameObject g, const std::string& sprite);
};
