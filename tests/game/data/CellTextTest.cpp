/*
 * Runs table cells through the CellText checks, which return a problem text or a byte offset
 * instead of throwing. The number checks answer with an empty string when the cell reads, and the
 * UTF-8 check answers with no value when the text is well formed.
 */
#include "game/data/CellText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CellTextTest, WholeAndDecimalCellsAtTheEdgesOfTheirTypes) {
  struct Case {
    std::string text;
    const char* whole;    // expected problem as a whole number ("" when it reads)
    // The two readings differ in range as well as form: 2147483648 is one past the largest int yet
    // still a decimal, while 1e39 is past the largest float, about 3.4e38.
    const char* decimal;  // expected problem as a decimal number
  } cases[] = {
      {"12", "", ""},
      {" +7 ", "", ""},
      {"-2147483648", "", ""},
      {"2147483647", "", ""},
      {"2147483648", "does not fit a 32-bit whole number", ""},
      {"-3000000000", "does not fit a 32-bit whole number", ""},
      {"12345678901234567890123456", "does not fit a 32-bit whole number", ""},
      {"1.5", "is not a whole number", ""},
      {"7e3", "is not a whole number", ""},
      {"1e39", "is not a whole number", "does not fit a decimal number"},
      {"1" + std::string(400, '0'), "does not fit a 32-bit whole number",
       "does not fit a decimal number"},
      {"inf", "is not a whole number", "is not a decimal number"},
      {"nan", "is not a whole number", "is not a decimal number"},
      {"", "is not a whole number", "is not a decimal number"},
      {"1 2", "is not a whole number", "is not a decimal number"},
      {"0x10", "is not a whole number", "is not a decimal number"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellText::WholeProblem(c.text), c.whole) << "'" << c.text << "'";
    EXPECT_EQ(CellText::DecimalProblem(c.text), c.decimal) << "'" << c.text << "'";
  }
}

TEST(CellTextTest, FirstByteThatIsNotUtf8) {
  struct Case {
    const char* name;
    std::string text;
    // Offset where the bad sequence starts, not the byte that breaks it. In "cut short" the first
    // character takes bytes 0 to 2, so the unfinished one is reported at 3.
    std::optional<size_t> bad;
  } cases[] = {
      {"plain", "Beetle 42", std::nullopt},
      {"Japanese", "カブトムシ", std::nullopt},
      {"four bytes", "\xF0\x9F\x90\x9E bug", std::nullopt},
      {"highest code point", "\xF4\x8F\xBF\xBF", std::nullopt},
      {"stray byte", "ok\xFF", 2},
      {"lone continuation", "\x80", 0},
      {"overlong slash", "a\xC0\xAF", 1},
      {"overlong three bytes", "\xE0\x80\xAF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"no such lead", "\xF5\x80\x80\x80", 0},
      {"cut short", "わ\xE3\x82", 3},
      {"continuation missing", "\xE3\x41\x42", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CellText::FirstBadUtf8(c.text), c.bad) << c.name;
}

}  // namespace
