#pragma once
#include <string>
#include <string_view>

namespace engine::test {

inline std::string repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// `levels` lists inside each other around a number, or objects under `key` when one is given.
inline std::string nested(size_t levels, const char* key = nullptr) {
  if (key) return repeat(std::string("{\"") + key + "\":", levels) + "1" + repeat("}", levels);
  return repeat("[", levels) + "1" + repeat("]", levels);
}

// A chain of `levels` objects named "n", each the only child of the one before.
inline std::string objectChain(size_t levels) {
  return repeat(R"({"name": "n", "children": [)", levels) + repeat("]}", levels);
}

}  // namespace engine::test
