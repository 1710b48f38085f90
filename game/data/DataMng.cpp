/*
 * Carries record texts between the header's templates and the preferences store. Loading runs
 * StoredText, then Decode, then the XML reader; saving builds its whole text before StoreText is
 * called, so a failed conversion never reaches the store. The store is fetched anew from the
 * current engine context for each access.
 */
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
  using Status = engine::PrefsStore::Lookup::Status;
  engine::PrefsStore::Lookup found = Prefs(key).lookup(key, engine::PrefsStore::Kind::String);
  switch (found.status) {
    case Status::Absent:
      return std::nullopt;
    case Status::Unexpected:
      // Start values here would be saved over the player's progress by the first MyLoad.
      throw DataError(std::string("stored ") + key + ": " + found.problem +
                      "; the stored row was left as it was");
    case Status::Found:
      break;
  }
  if (found.value.empty()) return std::nullopt;
  // A member of a local is not moved implicitly; without std::move the text would be copied.
  return std::move(found.value);
}

std::string DataMng::Decode(const char* key, const std::string& text) {
  try {
    return Base64::Decode(text);
  } catch (const DataError& error) {
    // Load's own handler covers only the XML step, so Base64 errors get the record's name here.
    throw DataError(std::string("stored ") + key + ": " + error.what());
  }
}
