#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character 10 units wide, so widths are easy to reason about.
float tenPerChar(std::string_view run) {
  float n = 0;
  // decodeUtf8 sets len before the loop adds it to i; a reported length of 0 would keep the loop
  // on the same byte forever.
  for (std::size_t i = 0, len = 0; i < run.size(); i += len) {
    decodeUtf8(run, i, &len);
    ++n;
  }
  return n * 10;
}

TEST(TextLayoutTest, BreaksAtNewlinesAndInsideTheWidth) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits", "stag beetle", 200, {"stag beetle"}},
      {"no wrap width", "stag beetle rhinoceros", 0, {"stag beetle rhinoceros"}},
      {"newlines kept, empty line too", "a\n\nb", 200, {"a", "", "b"}},
      {"carriage return dropped", "a\r\nb", 200, {"a", "b"}},
      {"words wrap, spaces vanish at the break",
       "stag beetle rhinoceros",
       120,
       {"stag beetle", "rhinoceros"}},
      {"word longer than the line is cut", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"Japanese breaks between characters", "あいうえおかき", 30, {"あいう", "えおか", "き"}},
      {"closing mark stays with its character", "あいう。えお", 30, {"あい", "う。え", "お"}},
      {"mixed scripts", "HP回復", 20, {"HP", "回復"}},
      {"wrap and newline together", "ab cd\nef gh", 20, {"ab", "cd", "ef", "gh"}},
      {"leading spaces kept", "  ab", 200, {"  ab"}},
  };
  // "stag beetle" is 11 characters, 110 wide, and fits in 120; the next word would make it 220 and
  // goes down. At width 30 three characters fit, but "。" may not open a line, so "う" moves down
  // with it.
  for (const Case& c : cases) EXPECT_EQ(breakLines(c.text, c.width, tenPerChar), c.lines) << c.name;
}

TEST(TextLayoutTest, NoLineIsWiderThanAskedUnlessOneCharacterIs) {
  std::string text = "ノコギリクワガタ Dorcus titanus 回復の葉っぱ、攻撃の葉っぱ。 leaf";
  for (float width : {10.f, 25.f, 40.f, 75.f, 130.f}) {
    std::string joined;
    for (const auto& line : breakLines(text, width, tenPerChar)) {
      EXPECT_LE(tenPerChar(line), std::max(width, 10.f)) << line;
      joined += line;
    }
    std::string unspaced;
    // Dropping spaces byte by byte is sound in UTF-8, since the bytes of a multi-byte character
    // are all 0x80 or above and cannot equal a space.
    for (char ch : text)
      if (ch != ' ') unspaced += ch;
    std::erase(joined, ' ');
    EXPECT_EQ(joined, unspaced) << "width " << width << ": nothing lost or repeated";
  }
}

TEST(TextLayoutTest, MalformedUtf8NeverStallsTheScan) {
  // Holds a three-byte character cut after two bytes, two bytes that UTF-8 does not use, and a
  // four-byte character cut at the end of the text.
  std::string bad = "a\xE3\x81 b\xFF\xFE c\xF0\x9F";
  auto lines = breakLines(bad, 20, tenPerChar);
  EXPECT_FALSE(lines.empty());
  std::size_t len = 0;
  EXPECT_EQ(decodeUtf8("\xE3\x81", 0, &len), U'\xFFFD');
  // Only one of the two bytes is consumed, so a scan moves on and tries again at the very next
  // byte.
  EXPECT_EQ(len, 1u);
  EXPECT_EQ(decodeUtf8("虫", 0, &len), U'虫');
  EXPECT_EQ(len, 3u);
}

}  // namespace
}  // namespace engine
