#include "game/data/DataMng.h"

#include "engine/core/context.h"
#include "engine/platform/prefs_store.h"
#include "game/data/DataError.h"

namespace {

engine::PrefsStore& Prefs(const char* key) {
  engine::Context* context = engine::Context::current();
  if (!context || !context->prefs) {
    throw DataError(std::string("no preferences store for ") + key);
  }
  return *context->prefs;
}

}  // namespace

void DataMng::StoreText(const char* key, const std::string& text) {
  if (!Prefs(key).setString(key, text)) {
    throw DataError(std::string("cannot store ") + key +
                    ": the preferences store refused the write");
  }
}

std::optional<std::string> DataMng::StoredText(const char* key) {
  engine::PrefsStore& prefs = Prefs(key);
  // One read of the (large) text; the kind is asked only when no text came back, which is
  // also what a whole number under the key looks like.
  std::string text = prefs.getString(key);
  if (!text.empty()) return text;
  if (prefs.kindOf(key) == engine::PrefsStore::Kind::Int) {
    throw DataError(std::string("stored ") + key +
                    ": the stored value is a whole number, not text");
  }
  return std::nullopt;
}

std::string DataMng::Decode(const char* key, const std::string& text) {
  try {
    return Base64::Decode(text);
  } catch (const DataError& error) {
    throw DataError(std::string("stored ") + key + ": " + error.what());
  }
}
