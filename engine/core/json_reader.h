#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Where and why a text is not a document we accept.
struct JsonError {
  size_t line = 0;    // 1-based; 0 when the problem has no place in the text (an unreadable file)
  size_t column = 0;  // 1-based, counted in bytes
  std::string what;

  // "line 3, column 14: what" (just "what" when there is no place).
  std::string describe() const;
  // "FILE:3:14: what", the form editors jump to (just "FILE: what" when there is no place).
  std::string describeIn(const std::filesystem::path& file) const;
};

// The error `what` placed at byte `offset` of `text`.
JsonError jsonErrorAt(std::string_view text, size_t offset, std::string what);

// Reads everything that comes from outside: driver requests, scene and template files.
// Besides the JSON grammar (UTF-8 included) it refuses
//  - nesting deeper than `maxDepth` objects and lists (the outermost one is level 1), found
//    before anything is built, so a hostile document is never copied or destroyed recursively;
//  - an object that gives a key twice, at any depth (the last one would silently win).
// The answer is none when the text is refused, and `error` (when given) says where and why.
std::optional<Json> parseJson(std::string_view text, int maxDepth, JsonError* error);

// The same for a whole file; `error` reads "FILE:LINE:COLUMN: what" (or "FILE: what" when the
// file cannot be read).
std::optional<Json> readJsonFile(const std::filesystem::path& file, int maxDepth,
                                 std::string* error);

}  // namespace engine
