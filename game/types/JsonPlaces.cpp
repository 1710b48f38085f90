#include "game/types/JsonPlaces.h"

#include <nlohmann/json.hpp>

JsonPlaces::JsonPlaces(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  skipSpace();
  offsets_[""] = at_;
  scanValue("");
}

size_t JsonPlaces::offset(std::string pointer) const {
  while (true) {
    if (auto it = offsets_.find(pointer); it != offsets_.end()) return it->second;
    size_t slash = pointer.rfind('/');
    if (slash == std::string::npos) return 0;
    pointer.resize(slash);
  }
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
      ++at_;
    }
    ++at_;
  }
  ++at_;
  std::string_view raw = text_.substr(start, std::min(at_, text_.size()) - start);
  if (!escaped) return std::string(raw.substr(1, raw.size() - 2));
  return nlohmann::json::parse(raw).get<std::string>();
}

void JsonPlaces::scanValue(const std::string& pointer) {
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
    std::string item;
    if (open == '{') {
      size_t keyAt = at_;
      item = child(pointer, readString());
      offsets_[item] = keyAt;
      skipSpace();
      ++at_;  // the colon
    } else {
      item = child(pointer, index);
      offsets_[item] = at_;
    }
    scanValue(item);
  }
}
