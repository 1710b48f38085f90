#include <gtest/gtest.h>

#include <string>

#include "engine/core/value_codec.h"

namespace engine {
namespace {

// Lists of numbers as scene files and the driver give them: a point takes two or three numbers
// (a third one is dropped), anything shorter or longer is refused with a reason.
TEST(ValueCodecTest, PointsTakeTwoOrThreeNumbers) {
  struct Case {
    const char* json;
    bool ok;
    Vec2 point;
  } cases[] = {
      {"[1, 2]", true, {1, 2}},  {"[1, 2, 3]", true, {1, 2}}, {"[true, 2.5]", true, {1, 2.5f}},
      {"[1]", false, {}},        {"[1, 2, 3, 4]", false, {}}, {"[1, \"x\"]", false, {}},
      {"{\"x\": 1}", false, {}},
  };
  for (const Case& c : cases) {
    Vec2 point{-7, -7};
    std::string error;
    bool ok = Codec<Vec2>::decode(Json::parse(c.json), point, error);
    EXPECT_EQ(ok, c.ok) << c.json;
    if (c.ok) {
      EXPECT_EQ(point, c.point) << c.json;
    } else {
      EXPECT_FALSE(error.empty()) << c.json;
    }
  }
  Vec3 flat;
  std::string error;
  ASSERT_TRUE(Codec<Vec3>::decode(Json::parse("[4, 5]"), flat, error));
  EXPECT_EQ(flat, (Vec3{4, 5, 0}));
}

}  // namespace
}  // namespace engine
