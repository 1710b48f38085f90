/*
 * Runs parseColorCode over a table of codes, once with its default and once with Alpha::Allowed,
 * and expects either the listed colour or nullopt for a refused code.
 */
#include "engine/core/color_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// Each code read both ways: where only "#RRGGBB" is taken, and where alpha digits may follow.
struct CodeCase {
  const char* code;
  std::optional<Color> withoutAlpha;
  std::optional<Color> withAlpha;
};

constexpr float k80 = 128 / 255.0f;

// Each pair of digits is a byte over 255, in either case: "aB" is 171 / 255. Eight digits pass
// only with alpha, and seven or ten never do. "#-10000" has the right length, but a sign is not a
// digit, though a general number parser would take it.
const CodeCase kCases[] = {
    {"#FF8000", Color{1, k80, 0, 1}, Color{1, k80, 0, 1}},
    {"#ff80aB", Color{1, k80, 171 / 255.0f, 1}, Color{1, k80, 171 / 255.0f, 1}},
    {"#00ff0080", std::nullopt, Color{0, 1, 0, k80}},
    {"#000000", Color{0, 0, 0, 1}, Color{0, 0, 0, 1}},
    {"#12345", std::nullopt, std::nullopt},
    {"#1234567", std::nullopt, std::nullopt},
    {"#1234567890", std::nullopt, std::nullopt},
    {"#GG0000", std::nullopt, std::nullopt},
    {"#00FF00G0", std::nullopt, std::nullopt},
    {"#-10000", std::nullopt, std::nullopt},
    {"00DCFF", std::nullopt, std::nullopt},
    {"0x00DCFF", std::nullopt, std::nullopt},
    {"#", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
};

TEST(ColorTextTest, ReadsHexCodesWithAlphaOnlyWhereAllowed) {
  for (const CodeCase& c : kCases) {
    EXPECT_EQ(parseColorCode(c.code), c.withoutAlpha) << c.code;
    EXPECT_EQ(parseColorCode(c.code, Alpha::Allowed), c.withAlpha) << c.code << " with alpha";
  }
}

}  // namespace
}  // namespace engine
