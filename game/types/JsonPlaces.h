#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// Where each value of a JSON text starts, by JSON pointer ("/objects/0/components/1/sprite"),
// so that a problem found in the parsed document can name its line and column. The parsed
// document keeps no places of its own.
class JsonPlaces {
 public:
  // `text` must be a document the JSON reader accepted (its nesting is bounded, its grammar
  // sound): the scan trusts both.
  explicit JsonPlaces(std::string_view text);

  // The byte offset of the value at `pointer`: for an object member, where its key starts; for
  // a list item, where the item starts. A pointer the text lacks answers its nearest ancestor's.
  size_t offset(std::string pointer) const;

  static std::string child(const std::string& pointer, std::string_view key);
  static std::string child(const std::string& pointer, size_t index);

 private:
  void skipSpace();
  std::string readString();
  void scanValue(const std::string& pointer);

  std::string_view text_;
  size_t at_ = 0;
  std::unordered_map<std::string, size_t> offsets_;
};
