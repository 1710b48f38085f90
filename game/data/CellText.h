#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What is wrong with a table cell as the game reads it. The readers (NumberText) answer none for
// a cell they cannot read, and the rules then use 0; these say why, for the data checker.
namespace CellText {

// Empty when NumberText::ParseWhole reads `text`; else why not, as words to follow the cell:
// "is not a whole number" (1.5, 7e3, x) or "does not fit a 32-bit whole number" (3000000000).
std::string WholeProblem(std::string_view text);
// Empty when NumberText::ParseDecimal reads `text`; else "is not a decimal number" or "does not
// fit a decimal number" (1e39).
std::string DecimalProblem(std::string_view text);

// Offset of the first byte that does not start well-formed UTF-8 (overlong forms, surrogates,
// code points above U+10FFFF and cut-off sequences included); none when all of `text` is.
std::optional<size_t> FirstBadUtf8(std::string_view text);

}  // namespace CellText
