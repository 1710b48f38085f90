#pragma once
#include <array>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/data/DataError.h"
#include "game/data/NumberText.h"

// The XML form of a stored record. The root element is named after the record's type; inside,
// one element per field in declaration order, named as the field. Lists hold one element per
// item, named after the item's type ("int" for whole numbers). A none-valued optional record is
// left out. Reading starts from the record's start values and applies the elements present;
// elements that match no field are ignored, so is anything that is not an element.
namespace RecordXml {

template <class T>
concept Record = requires {
  T::kTypeName;
  T::Fields();
};

// --- writing -------------------------------------------------------------------------------

template <class T>
constexpr const char* ItemName() {
  if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else {
    return T::kTypeName;
  }
}

void WriteValue(pugi::xml_node node, int value);
void WriteValue(pugi::xml_node node, float value);
void WriteValue(pugi::xml_node node, bool value);
void WriteValue(pugi::xml_node node, const std::string& value);

template <Record T>
void WriteValue(pugi::xml_node node, const T& record);

template <class T>
void WriteValue(pugi::xml_node node, const std::vector<T>& list) {
  for (const T& item : list) WriteValue(node.append_child(ItemName<T>()), item);
}

template <class T>
void WriteField(pugi::xml_node parent, const char* name, const T& value) {
  WriteValue(parent.append_child(name), value);
}

template <class T>
void WriteField(pugi::xml_node parent, const char* name, const std::optional<T>& value) {
  if (value) WriteValue(parent.append_child(name), *value);
}

template <Record T>
void WriteValue(pugi::xml_node node, const T& record) {
  std::apply(
      [&](const auto&... field) { (WriteField(node, field.name, record.*field.member), ...); },
      T::Fields());
}

// The whole text: a declaration line, then the record indented by two spaces.
std::string Print(const pugi::xml_document& document);

template <Record T>
std::string ToXml(const T& record) {
  pugi::xml_document document;
  WriteValue(document.append_child(T::kTypeName), record);
  return Print(document);
}

// --- reading -------------------------------------------------------------------------------

// "dDataBeetle/myBugs/MyBugs[3]/lvl" (items counted from 1 among their namesakes), built only
// when something is wrong.
std::string PathOf(pugi::xml_node node);
[[noreturn]] void Fail(pugi::xml_node node, const std::string& problem);

void ReadValue(pugi::xml_node node, int& value);
void ReadValue(pugi::xml_node node, float& value);
void ReadValue(pugi::xml_node node, bool& value);
void ReadValue(pugi::xml_node node, std::string& value);

template <Record T>
void ReadValue(pugi::xml_node node, T& record);

template <class T>
void ReadValue(pugi::xml_node node, std::vector<T>& list) {
  const char* itemName = ItemName<T>();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || std::strcmp(child.name(), itemName) != 0) continue;
    T item{};
    ReadValue(child, item);
    list.push_back(std::move(item));
  }
}

template <class T>
void ReadValue(pugi::xml_node node, std::optional<T>& value) {
  T item{};
  ReadValue(node, item);
  value = std::move(item);
}

// Per record type, a table of field names and readers, built once. Elements usually come in
// declaration order, so the search starts at the field after the last one matched.
template <Record T>
struct FieldReaders {
  using Reader = void (*)(pugi::xml_node, T&);
  struct Entry {
    std::string_view name;
    Reader read;
  };
  static constexpr size_t kCount = std::tuple_size_v<decltype(T::Fields())>;

  template <size_t... I>
  static constexpr std::array<Entry, kCount> Build(std::index_sequence<I...>) {
    return {Entry{std::get<I>(T::Fields()).name, [](pugi::xml_node node, T& record) {
                    ReadValue(node, record.*(std::get<I>(T::Fields()).member));
                  }}...};
  }
  static constexpr std::array<Entry, kCount> kEntries = Build(std::make_index_sequence<kCount>());
};

template <Record T>
void ReadValue(pugi::xml_node node, T& record) {
  using Readers = FieldReaders<T>;
  size_t next = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view name = child.name();
    for (size_t tried = 0; tried < Readers::kCount; ++tried) {
      size_t k = (next + tried) % Readers::kCount;
      if (Readers::kEntries[k].name == name) {
        Readers::kEntries[k].read(child, record);
        next = k + 1;
        break;
      }
    }
  }
}

// Parse options of the reader. Whitespace-only text is kept only where it is an element's whole
// content, so indentation disappears but a text of spaces survives; line ends are taken as
// written.
constexpr unsigned kParseOptions =
    (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;

// Parses `xml` in place (declaration line, namespace declarations and indentation allowed);
// throws DataError "XML: ..." naming the parse error's position, or a wrong root element.
pugi::xml_node ParseRoot(pugi::xml_document& document, std::string& xml, const char* rootName);

// Answers the record; throws DataError "XML: ..." naming the parse error's position or the
// element whose text does not fit its field.
template <Record T>
T FromXml(std::string xml) {
  pugi::xml_document document;  // reads `xml` in place, so it must not outlive it
  pugi::xml_node root = ParseRoot(document, xml, T::kTypeName);
  T record{};
  ReadValue(root, record);
  return record;
}

}  // namespace RecordXml
