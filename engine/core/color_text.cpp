/*
 * Turns a '#' colour code into channel values from 0 to 1, reading two hex digits at a time and
 * giving up at the first bad one.
 */
#include "engine/core/color_text.h"

namespace engine {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> parseColorCode(std::string_view text, Alpha alpha) {
  const bool withAlpha = alpha == Alpha::Allowed && text.size() == 9;
  if ((text.size() != 7 && !withAlpha) || text[0] != '#') return std::nullopt;
  float parts[4] = {0, 0, 0, 1};
  // Seven characters make three passes and leave parts[3] at 1; nine make four. The pair "80"
  // reads as 8 * 16 + 0 = 128, about 0.502.
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
