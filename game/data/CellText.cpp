#include "game/data/CellText.h"

#include <charconv>
#include <cmath>

#include "game/data/NumberText.h"

namespace CellText {

namespace {

std::string_view Unsigned(std::string_view text) {
  text = NumberText::Trim(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A finite decimal number of any size: tells "too large for the reader" from "not a number".
bool ReadsAsDouble(std::string_view text) {
  text = Unsigned(text);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return false;
  return ec == std::errc::result_out_of_range || (ec == std::errc() && std::isfinite(value));
}

}  // namespace

std::string WholeProblem(std::string_view text) {
  if (NumberText::ParseWhole(text)) return "";
  if (AllDigits(Unsigned(text))) return "does not fit a 32-bit whole number";
  return "is not a whole number";
}

std::string DecimalProblem(std::string_view text) {
  if (NumberText::ParseDecimal(text)) return "";
  if (ReadsAsDouble(text)) return "does not fit a decimal number";
  return "is not a decimal number";
}

std::optional<size_t> FirstBadUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Continuation bytes after the lead, and the range of the first one: the narrowed ranges
    // rule out overlong forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
    int count = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      count = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      count = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      count = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    for (int k = 1; k <= count; ++k) {
      if (i + k >= text.size()) return i;
      auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i;
    }
    i += count + 1;
  }
  return std::nullopt;
}

}  // namespace CellText
