/*
 * Scans a JSON text once, in the constructor, and records the byte offset where each member key or
 * list item starts; later lookups only read those tables. The scan is a recursive descent over one
 * shared cursor, at_, which each helper leaves just past what it consumed. A caller builds a
 * pointer with child, turns it into an offset, then into a line and column.
 */
#include "game/types/JsonPlaces.h"

#include <algorithm>
#include <nlohmann/json.hpp>

JsonPlaces::JsonPlaces(std::string_view text) : text_(text) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') lineStarts_.push_back(i + 1);
  }
  // A leading byte order mark is stepped over but stays in the text, so offsets still count its
  // three bytes.
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  skipSpace();
  offsets_.push_back(at_);
  scanValue(0);
}

size_t JsonPlaces::offset(std::string_view pointer) const {
  size_t node = 0;
  while (!pointer.empty() && pointer.front() == '/') {
    pointer.remove_prefix(1);
    size_t end = std::min(pointer.find('/'), pointer.size());
    std::string segment;
    for (size_t i = 0; i < end; ++i) {
      // Undoes the escapes that child writes: "a~1b" becomes "a/b" and "a~0b" becomes "a~b".
      if (pointer[i] == '~' && i + 1 < end) {
        segment += pointer[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        segment += pointer[i];
      }
    }
    // A failed step leaves node at the deepest match, so "/a/b" in a text with only "a" answers
    // where "a" starts.
    auto it = children_.find({node, segment});
    if (it == children_.end()) break;
    node = it->second;
    pointer.remove_prefix(end);
  }
  return offsets_[node];
}

std::pair<size_t, size_t> JsonPlaces::lineAndColumn(size_t offset) const {
  auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  size_t line = static_cast<size_t>(next - lineStarts_.begin());
  return {line, offset - lineStarts_[line - 1] + 1};
}

std::string JsonPlaces::child(const std::string& pointer, std::string_view key) {
  std::string out = pointer + "/";
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string JsonPlaces::child(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

size_t JsonPlaces::addNode(size_t parent, std::string segment, size_t offset) {
  offsets_.push_back(offset);
  children_[{parent, std::move(segment)}] = offsets_.size() - 1;
  return offsets_.size() - 1;
}

void JsonPlaces::skipSpace() {
  while (at_ < text_.size() &&
         (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
    ++at_;
  }
}

// At an opening quote: the decoded text, leaving the scan after the closing quote.
std::string JsonPlaces::readString() {
  size_t start = at_++;
  bool escaped = false;
  while (at_ < text_.size() && text_[at_] != '"') {
    if (text_[at_] == '\\') {
      escaped = true;
      // Steps over the escaped character too, so that \" does not end the string.
      ++at_;
    }
    ++at_;
  }
  at_ = std::min(at_ + 1, text_.size());
  std::string_view raw = text_.substr(start, at_ - start);
  if (!escaped) return std::string(raw.substr(1, raw.size() - 2));
  // The slice keeps its quotes, which makes it a complete JSON text for the parser to decode.
  return nlohmann::json::parse(raw).get<std::string>();
}

void JsonPlaces::scanValue(size_t node) {
  skipSpace();
  if (at_ >= text_.size()) return;
  char open = text_[at_];
  if (open == '"') {
    readString();
    return;
  }
  if (open != '{' && open != '[') {
    while (at_ < text_.size() &&
           std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) {
      ++at_;
    }
    return;
  }
  ++at_;
  char close = open == '{' ? '}' : ']';
  for (size_t index = 0;; ++index) {
    skipSpace();
    if (at_ >= text_.size()) return;
    if (text_[at_] == close) {
      ++at_;
      return;
    }
    if (text_[at_] == ',') {
      ++at_;
      skipSpace();
    }
    size_t item;
    if (open == '{') {
      size_t keyAt = at_;
      std::string key = readString();
      item = addNode(node, std::move(key), keyAt);
      skipSpace();
      ++at_;  // the colon
    } else {
      item = addNode(node, std::to_string(index), at_);
    }
    scanValue(item);
  }
}
