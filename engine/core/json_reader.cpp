#include "engine/core/json_reader.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

namespace {

// What a quick pass over the raw text finds before the parser builds anything: where nesting
// first goes beyond the limit, and where each object key starts, in document order. The pass
// only tells strings apart from structure, so it may misjudge text that is not JSON; the parser
// then reports that text before it gets to anything the pass found.
struct Shape {
  std::optional<size_t> tooDeepAt;
  std::vector<size_t> keys;
};

Shape scanShape(std::string_view text, int maxDepth) {
  Shape shape;
  std::vector<bool> inObject;  // one entry per open object or list, at most maxDepth
  bool expectKey = false;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '"':
        if (expectKey) shape.keys.push_back(i);
        expectKey = false;
        for (++i; i < text.size() && text[i] != '"'; ++i)
          if (text[i] == '\\') ++i;
        break;
      case '{':
      case '[':
        if (static_cast<int>(inObject.size()) >= maxDepth) {
          shape.tooDeepAt = i;
          return shape;
        }
        inObject.push_back(text[i] == '{');
        expectKey = text[i] == '{';
        break;
      case '}':
      case ']':
        if (!inObject.empty()) inObject.pop_back();
        expectKey = false;
        break;
      case ',':
        expectKey = !inObject.empty() && inObject.back();
        break;
      default:
        break;
    }
  }
  return shape;
}

// nlohmann's message without its own prefix ("[json.exception.parse_error.101] parse error at
// line 1, column 9: "), since the place is given our way.
std::string parserReason(const Json::parse_error& e) {
  std::string what = e.what();
  size_t column = what.find(", column ");
  size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// "number overflow parsing '-1e400'" at the place of that number (its first spelling in the
// text; the parser does not say where it stopped).
template <class Fail>
std::optional<Json> numberOverflow(std::string_view body, const Json::out_of_range& e, Fail fail) {
  std::string what = e.what();
  size_t open = what.find('\'');
  size_t close = what.rfind('\'');
  size_t at = 0;
  if (open != std::string::npos && close > open) {
    size_t found = body.find(std::string_view(what).substr(open + 1, close - open - 1));
    if (found != std::string_view::npos) at = found;
  }
  size_t prefix = what.find("] ");
  return fail(at, prefix == std::string::npos ? what : what.substr(prefix + 2));
}

}  // namespace

std::string JsonError::describe() const {
  if (line == 0) return what;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

std::string JsonError::describeIn(const std::filesystem::path& file) const {
  if (line == 0) return file.string() + ": " + what;
  return file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

JsonError jsonErrorAt(std::string_view text, size_t offset, std::string what) {
  offset = std::min(offset, text.size());
  JsonError error;
  error.line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++error.line;
      lineStart = i + 1;
    }
  error.column = offset - lineStart + 1;
  error.what = std::move(what);
  return error;
}

std::optional<Json> parseJson(std::string_view text, int maxDepth, JsonError* error) {
  auto fail = [&](size_t offset, std::string what) -> std::optional<Json> {
    if (error) *error = jsonErrorAt(text, offset, std::move(what));
    return std::nullopt;
  };
  Shape shape = scanShape(text, maxDepth);
  // Only the text before the first too-deep bracket is parsed: a problem earlier in it is the
  // one to report, and the deep part is never built.
  std::string_view body = text.substr(0, shape.tooDeepAt.value_or(text.size()));
  auto tooDeep = [&] {
    return fail(*shape.tooDeepAt,
                "nested deeper than " + std::to_string(maxDepth) + " levels of objects and lists");
  };

  // Keys seen in each open object (lists keep an empty set, so the stack follows the nesting).
  std::vector<std::set<std::string>> open;
  size_t keyCount = 0;
  std::optional<size_t> duplicate;  // index of the first repeated key, in document order
  std::string duplicateName;
  Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        open.emplace_back();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!duplicate && !open.back().insert(parsed.get<std::string>()).second) {
          duplicate = keyCount;
          duplicateName = parsed.get<std::string>();
        }
        ++keyCount;
        break;
      case Json::parse_event_t::value:
        break;
    }
    return true;  // keep everything, so every start is matched by its end
  };
  auto duplicateError = [&] {
    size_t at = *duplicate < shape.keys.size() ? shape.keys[*duplicate] : 0;
    return fail(at, "the key \"" + duplicateName + "\" is given twice in one object");
  };

  Json document;
  try {
    document = Json::parse(body.data(), body.data() + body.size(), watch);
  } catch (const Json::parse_error& e) {
    if (duplicate) return duplicateError();
    // The parser counts the byte it stopped at from 1; the end of a cut-off body is the bracket.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    if (shape.tooDeepAt && offset >= body.size()) return tooDeep();
    return fail(offset, parserReason(e));
  } catch (const Json::out_of_range& e) {
    // A number beyond a double ("1e400") is the parser's one refusal that is not a parse error.
    if (duplicate) return duplicateError();
    return numberOverflow(body, e, fail);
  }
  if (duplicate) return duplicateError();
  if (shape.tooDeepAt) return tooDeep();
  return document;
}

std::optional<Json> readJsonFile(const std::filesystem::path& file, int maxDepth,
                                 std::string* error) {
  auto text = readFile(file);
  if (!text) {
    if (error) *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  JsonError problem;
  auto document = parseJson(*text, maxDepth, &problem);
  if (!document && error) *error = problem.describeIn(file);
  return document;
}

}  // namespace engine
