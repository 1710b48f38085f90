#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/data/Base64.h"
#include "game/data/RecordXml.h"

// Saving and loading of any record as Base64 of its XML text, in the preferences store of the
// current engine context under the record type's name (dDataBeetle is stored under
// "dDataBeetle"). The record type is the template argument: DataMng::Load<dDataBeetle>().
//
// Errors are DataError (game/data/DataError.h):
// - Load: a stored text that is not Base64 or not a record of the type, or a stored row that is
//   not a text of the store's text kind (a whole number, a kind the store does not know, a blob,
//   a row that cannot be read). The stored value is left exactly as it was; nothing is repaired
//   or reset.
// - Save: the store refused the write; the previous stored value stays.
// - Both: no preferences store in the engine context.
class DataMng {
 public:
  template <RecordXml::Record T>
  static void Save(const T& obj) {
    StoreText(T::kTypeName, LoadAsString(obj));
  }

  // A record with its start values when no row (or an empty text) is stored under the name.
  template <RecordXml::Record T>
  static T Load() {
    std::optional<std::string> stored = StoredText(T::kTypeName);
    if (!stored) return T{};
    std::string xml = Decode(T::kTypeName, *stored);
    try {
      return RecordXml::FromXml<T>(std::move(xml));
    } catch (const DataError& error) {
      throw DataError(std::string("stored ") + T::kTypeName + ": " + error.what());
    }
  }

  // The text Save would store, without storing it.
  template <RecordXml::Record T>
  static std::string LoadAsString(const T& obj) {
    return Base64::Encode(RecordXml::ToXml(obj));
  }

  bool operator==(const DataMng&) const = default;

 private:
  static void StoreText(const char* key, const std::string& text);
  static std::optional<std::string> StoredText(const char* key);
  static std::string Decode(const char* key, const std::string& text);
};
