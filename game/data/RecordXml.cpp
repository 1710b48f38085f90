/*
 * Holds the parts of the XML form that do not depend on a record type. The header's templates walk
 * the field list and end in the WriteValue and ReadValue overloads for single values here. Writing
 * finishes in Print; reading starts in ParseRoot, and a text that does not fit its field leaves
 * through Fail, whose exception abandons the half-filled record.
 */
#include "game/data/RecordXml.h"

#include <charconv>
#include <cmath>

namespace RecordXml {

void WriteValue(pugi::xml_node node, int value) { node.text().set(value); }

void WriteValue(pugi::xml_node node, float value) {
  // The reader takes these three spellings back; finite values use the shortest exact text.
  if (std::isnan(value)) {
    // to_chars would spell these "nan" and "inf", which ReadValue refuses.
    node.text().set("NaN");
  } else if (std::isinf(value)) {
    node.text().set(value > 0 ? "INF" : "-INF");
  } else {
    char buffer[32];
    // One byte is held back for the terminator, which to_chars does not write and set needs.
    auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    node.text().set(buffer);
  }
}

void WriteValue(pugi::xml_node node, bool value) { node.text().set(value ? "true" : "false"); }

void WriteValue(pugi::xml_node node, const std::string& value) {
  // An element without text reads back as an empty string, so nothing is lost by skipping it.
  if (!value.empty()) node.text().set(value.c_str());
}

namespace {
// pugixml hands over its output in pieces, so write appends rather than assigns.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};
}  // namespace

std::string Print(const pugi::xml_document& document) {
  StringWriter writer;
  // The document needs no declaration node of its own; pugixml writes the declaration line by
  // default.
  document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
  return std::move(writer.text);
}

std::string PathOf(pugi::xml_node node) {
  std::string path;
  // Climbs from the node to the root, putting each step in front, and stops at the document node,
  // which is not an element.
  for (; node && node.type() == pugi::node_element; node = node.parent()) {
    std::string step = node.name();
    pugi::xml_node parent = node.parent();
    if (parent && parent.type() == pugi::node_element) {
      int index = 0;
      int count = 0;
      for (pugi::xml_node sibling = parent.child(node.name()); sibling;
           sibling = sibling.next_sibling(node.name())) {
        // Counting goes on past the node because the total decides whether an index is shown: the
        // third of five namesakes gives "[3]", a lone element gives none.
        ++count;
        if (sibling == node) index = count;
      }
      if (count > 1) step += "[" + std::to_string(index) + "]";
    }
    path = path.empty() ? step : step + "/" + path;
  }
  return path;
}

void Fail(pugi::xml_node node, const std::string& problem) {
  throw DataError("XML: element " + PathOf(node) + " (offset " +
                  std::to_string(node.offset_debug()) + "): " + problem);
}

void ReadValue(pugi::xml_node node, int& value) {
  auto parsed = NumberText::ParseWhole(node.child_value());
  // Fail always throws, so parsed holds a value below. An empty element is refused here too, while
  // a missing one keeps the field's start value.
  if (!parsed) Fail(node, "'" + std::string(node.child_value()) + "' is not a whole number");
  value = *parsed;
}

void ReadValue(pugi::xml_node node, float& value) {
  std::string_view text = NumberText::Trim(node.child_value());
  // The three spellings are matched before ParseDecimal, which refuses non-finite values.
  if (text == "NaN") {
    value = NAN;
  } else if (text == "INF") {
    value = INFINITY;
  } else if (text == "-INF") {
    value = -INFINITY;
  } else if (auto parsed = NumberText::ParseDecimal(text)) {
    value = *parsed;
  } else {
    Fail(node, "'" + std::string(node.child_value()) + "' is not a decimal number");
  }
}

void ReadValue(pugi::xml_node node, bool& value) {
  if (!NumberText::ParseBool(node.child_value(), &value)) {
    Fail(node, "'" + std::string(node.child_value()) + "' is not true or false");
  }
}

// Unlike the number readers, this keeps surrounding spaces, since they belong to the stored text.
void ReadValue(pugi::xml_node node, std::string& value) { value = node.child_value(); }

pugi::xml_node ParseRoot(pugi::xml_document& document, std::string& xml, const char* rootName) {
  // Parsing rewrites xml, and the document's names and texts point into it, so the caller must
  // keep the string alive and unchanged while using any node.
  pugi::xml_parse_result result =
      document.load_buffer_inplace(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    throw DataError(std::string("XML: ") + result.description() + " at offset " +
                    std::to_string(result.offset));
  }
  pugi::xml_node root = document.document_element();
  if (!root) throw DataError("XML: no root element");
  // The record reader skips unknown elements, so without this check another type's text could load
  // quietly as mere start values.
  if (std::strcmp(root.name(), rootName) != 0) {
    throw DataError("XML: root element is '" + std::string(root.name()) + "', expected '" +
                    rootName + "'");
  }
  return root;
}

}  // namespace RecordXml
