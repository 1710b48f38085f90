#pragma once
// Where a UI object lies on the reference screen, read back through the driver as a script
// driving a real pointer would see it.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/shipped_game.h"

namespace engine::testing {

// A rectangle on the reference screen, y down.
struct ScreenBox {
  float left, top, right, bottom;
  bool overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// From the driver's answers: the centre ("point") and the rectangle's size ("find"), which is
// enough for unscaled panels and buttons.
inline ScreenBox screenBox(ShippedGame& game, const std::string& path) {
  Json found = game(Json{{"cmd", "find"}, {"path", path}}.dump());
  EXPECT_EQ(found["found"], true) << path;
  if (found["found"] != true || !found.contains("size")) return {0, 0, 0, 0};
  Json centre = game(Json{{"cmd", "point"}, {"path", path}}.dump())["screen"];
  float x = centre[0].get<float>(), y = centre[1].get<float>();
  float w = found["size"][0].get<float>() / 2, h = found["size"][1].get<float>() / 2;
  return {x - w, y - h, x + w, y + h};
}

}  // namespace engine::testing
