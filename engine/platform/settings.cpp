/*
 * Builds one flat table of texts from a required JSON file and an optional override, and answers
 * lookups from it. load() gives up only on the base file; an override problem is logged and the
 * base values stand. An override passes through the same parser into a table of its own and is
 * merged only once all of it has parsed. Lookups that miss share a set of keys already reported.
 */
#include "engine/platform/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace {

bool readFile(const std::filesystem::path& file, std::string* text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return !in.bad();
}

// Parses a JSON object whose values are all texts; answers false and says why otherwise.
bool parseTable(std::string_view json, Settings::Table* out, std::string* error) {
  // With exceptions off, bad JSON comes back as a discarded value. An empty file reads
  // successfully and ends here too.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  // Entries before a bad one are already in `out` when this fails, so callers pass a fresh table
  // and drop it on failure.
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      *error = "the value of \"" + key + "\" is not a text";
      return false;
    }
    (*out)[key] = value.get<std::string>();
  }
  return true;
}

}  // namespace

std::unique_ptr<Settings> Settings::load(const std::filesystem::path& base,
                                         const std::filesystem::path& override,
                                         std::string* error) {
  // Lets the failure branches below write through `error` even when the caller passed null.
  std::string scratch;
  if (!error) error = &scratch;
  std::string text;
  if (!readFile(base, &text)) {
    *error = "settings " + base.string() + ": cannot read the file";
    return nullptr;
  }
  Table values;
  std::string why;
  if (!parseTable(text, &values, &why)) {
    *error = "settings " + base.string() + ": " + why;
    return nullptr;
  }
  auto settings = std::make_unique<Settings>(std::move(values));
  std::error_code ec;
  // When the check itself fails, exists() answers false, so the override counts as absent and
  // nothing is logged.
  if (!override.empty() && std::filesystem::exists(override, ec)) {
    std::string overrideText;
    if (!readFile(override, &overrideText)) {
      log().warning("settings override " + override.string() + ": cannot read the file; ignored");
    } else if (!settings->applyOverride(overrideText, override.string(), &why)) {
      log().warning("settings override " + override.string() + ": " + why + "; ignored");
    } else {
      log().info("settings override " + override.string() + " applied");
    }
  }
  return settings;
}

bool Settings::applyOverride(std::string_view json, std::string_view origin, std::string* error) {
  Table overrides;
  std::string why;
  if (!parseTable(json, &overrides, &why)) {
    if (error) *error = why;
    return false;
  }
  for (auto& [key, value] : overrides) {
    if (!has(key)) {
      log().warning("settings override " + std::string(origin) + ": unknown key \"" + key +
                    "\" skipped");
      continue;
    }
    values_[key] = std::move(value);
  }
  return true;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) return it->second;
  // The lock guards only reported_, which const lookups change; values_ is read without it, so no
  // override may be applied while another thread reads.
  std::lock_guard lock(reportedMutex_);
  if (reported_.insert(std::string(key)).second) {
    log().warning("settings: no value for \"" + std::string(key) + "\"");
  }
  return std::string(fallback);
}

}  // namespace engine
