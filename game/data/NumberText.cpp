/*
 * Converts between texts and numbers with from_chars and to_chars, which ignore the locale. The
 * number readers share one path: Trim, DropPlus, parse, then a check that the parse used up the
 * whole text.
 */
#include "game/data/NumberText.h"

#include <charconv>
#include <cmath>

namespace NumberText {

// The answer is a view into the caller's text, so it lives no longer than that text. " 12 " gives
// first 1, last 2 and a length of 2.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

namespace {
// from_chars takes no leading '+'; a lone sign or a doubled one is still refused afterwards.
std::string_view DropPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it; dropping it would
  // read -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}
}  // namespace

std::optional<int> ParseWhole(std::string_view text) {
  text = DropPlus(Trim(text));
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "1.5", where parsing stops after the 1.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> ParseDecimal(std::string_view text) {
  text = DropPlus(Trim(text));
  float value = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars itself accepts words such as "inf" and "nan".
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Matching is case-sensitive, and a refused text leaves *value untouched.
bool ParseBool(std::string_view text, bool* value) {
  text = Trim(text);
  if (text == "true" || text == "1") {
    *value = true;
  } else if (text == "false" || text == "0") {
    *value = false;
  } else {
    return false;
  }
  return true;
}

std::string FormatDecimal(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatWhole(int value) {
  char buffer[16];
  // The longest int text, "-2147483648", has 11 characters. No terminator is written, so
  // result.ptr marks the end.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace NumberText
