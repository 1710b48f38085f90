#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  size_t offset(std::string_view pointer) const;
  // The 1-based line and column (in bytes) of a byte offset.
  std::pair<size_t, size_t> lineAndColumn(size_t offset) const;

  static std::string child(const std::string& pointer, std::string_view key);
  static std::string child(const std::string& pointer, size_t index);

 private:
  void skipSpace();
  std::string readString();
  void scanValue(size_t node);
  size_t addNode(size_t parent, std::string segment, size_t offset);

  std::string_view text_;
  size_t at_ = 0;
  // Values as a tree, so that memory grows with the text and not with its depth: node 0 is the
  // document, and each further node is found from its parent by key or list index.
  std::vector<size_t> offsets_;
  std::map<std::pair<size_t, std::string>, size_t> children_;
  std::vector<size_t> lineStarts_;
};
