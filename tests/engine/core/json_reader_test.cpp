/*
 * Checks the JSON reader on text and on files: what it accepts must equal the plain parser's
 * result, and what it refuses must come with a place and a reason. Beyond syntax it refuses
 * repeated keys and nesting over a limit given by the caller. Lines and columns count from 1, and
 * columns count bytes. The file variant puts the path in front of the same kind of message.
 */
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/core/deep_json.h"

namespace engine::test {
namespace {

TEST(JsonReaderTest, AcceptedDocumentsReadAsTheParserReadsThem) {
  const char* texts[] = {
      R"({"a": [1, {"b": 2.5, "c": "x"}], "d": null})",
      // The same key in sibling objects, and in an object inside an object, is no repeat.
      R"([{"id": 1}, {"id": 2, "inner": {"id": 3}}])",
      // Brackets inside texts are not nesting, nor are escaped quotes the end of a text.
      R"({"a": "[[[[{{{{\"]]]]", "b": ["\\", "\"{"]})",
      "\xEF\xBB\xBF{\"bom\": true}",
      "  7  ",
  };
  // The limit of 3 is reached but not passed: in the first text the object, its list and the
  // object in that list make exactly three levels.
  for (const char* text : texts) {
    JsonError error;
    auto document = parseJson(text, 3, &error);
    ASSERT_TRUE(document) << text << ": " << error.describe();
    EXPECT_EQ(*document, Json::parse(text)) << text;
  }
}

TEST(JsonReaderTest, RefusedDocumentsSayWhereAndWhy) {
  struct Case {
    const char* name;
    std::string text;
    size_t line, column;
    const char* why;  // a fragment of the reason
  };
  const Case cases[] = {
      {"cut off", R"({"a": [1,)", 1, 10, "unexpected end of input"},
      {"bad token on a later line", "{\n  \"a\": 1,\n  \"b\": x\n}", 3, 8, "invalid literal"},
      {"bad UTF-8 in a text", "{\"a\": 1,\n\"b\": \"ok\xFF\"}", 2, 9, "UTF-8"},
      {"text after the document", "{} x", 1, 4, "end of input"},
      {"nothing at all", "", 1, 1, "unexpected end of input"},
      {"number beyond a double", "{\"v\": [1,\n -1e400]}", 2, 2,
       "number overflow parsing '-1e400'"},
      {"repeated key", R"({"cmd": "hello", "cmd": "quit"})", 1, 18, "\"cmd\" is given twice"},
      {"repeated key deep inside", "[{\"a\": {\"b\": 1,\n \"b\": 2}}]", 2, 2,
       "\"b\" is given twice"},
      {"repeated key spelt with an escape", R"({"a": 1, "\u0061": 2})", 1, 10,
       "\"a\" is given twice"},
      {"one level too deep", nested(4), 1, 4, "nested deeper than 3 levels"},
      {"too deep in objects", "{\"a\": 1,\n\"b\": " + nested(5, "k") + "}", 2, 16, "deeper than 3"},
      // The first problem in the text is the one reported.
      {"bad token before deep nesting", "[x, " + nested(9) + "]", 1, 2, "invalid literal"},
      {"repeat before deep nesting", R"({"a": 1, "a": )" + nested(9) + "}", 1, 10, "given twice"},
  };
  for (const Case& c : cases) {
    JsonError error;
    EXPECT_FALSE(parseJson(c.text, 3, &error)) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name << ": " << error.describe();
    EXPECT_EQ(error.column, c.column) << c.name << ": " << error.describe();
    EXPECT_NE(error.what.find(c.why), std::string::npos) << c.name << ": " << error.describe();
  }
}

TEST(JsonReaderTest, DepthLimitCountsTheOutermostLevelAsOne) {
  // The error argument may be null when the caller only needs to know whether the text was
  // accepted.
  EXPECT_TRUE(parseJson(nested(64), 64, nullptr));
  EXPECT_TRUE(parseJson(nested(64, "k"), 64, nullptr));
  EXPECT_FALSE(parseJson(nested(65), 64, nullptr));
  EXPECT_FALSE(parseJson(nested(65, "k"), 64, nullptr));
}

// Nesting this deep overflows the stack wherever a document is copied or destroyed recursively;
// it must be turned away without ever being built.
TEST(JsonReaderTest, HostileNestingIsRefusedWithoutBuildingIt) {
  // The repeated texts never close their brackets, yet depth must be the reason given, so the scan
  // has to stop at level 65 and not run on to the missing end.
  for (const std::string& text : {nested(100'000), nested(100'000, "k"), repeat("[", 1'000'000),
                                  repeat("{\"a\":[", 200'000)}) {
    JsonError error;
    EXPECT_FALSE(parseJson(text, 64, &error));
    EXPECT_EQ(error.line, 1u);
    // With {"a":[ six characters open two levels, so 64 levels take 192 characters and the 65th
    // bracket stands at column 193.
    EXPECT_LE(error.column, 400u) << "the place of the first bracket too many";
    EXPECT_NE(error.what.find("deeper than 64"), std::string::npos) << error.what;
  }
}

TEST(JsonReaderTest, FileErrorsNameTheFileLineAndColumn) {
  // The process id keeps test processes running at the same time out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("json_reader_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "scene.json";
  std::ofstream(file) << "{\n  \"objects\": [\n    {\"name\": \"A\"\n";

  std::string error;
  EXPECT_FALSE(readJsonFile(file, 64, &error));
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(error.rfind(file.string() + ":4:1: ", 0), 0u) << error;
  EXPECT_FALSE(readJsonFile(dir / "missing.json", 64, &error));
  EXPECT_EQ(error, (dir / "missing.json").string() + ": cannot be read");

  std::ofstream(file, std::ios::trunc) << R"({"objects": []})";
  auto document = readJsonFile(file, 64, &error);
  ASSERT_TRUE(document) << error;
  EXPECT_TRUE((*document)["objects"].is_array());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
