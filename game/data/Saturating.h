#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Whole-number arithmetic on numbers of a stored record. A saved record may hold any int (a
// hostile or damaged save, a master row far past the game's range), and a sum past the ends of
// int is undefined in C++: these stop at the ends instead.
namespace Saturating {

inline int Clamp(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int Add(int a, int b) { return Clamp(static_cast<int64_t>(a) + b); }
inline int Sub(int a, int b) { return Clamp(static_cast<int64_t>(a) - b); }

// Towards zero; NaN counts as 0, where a plain conversion of it or of a value past the range
// would be undefined.
inline int Cut(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace Saturating
