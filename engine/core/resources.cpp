/*
 * Turns resource paths into files through a lower-cased index of each root, built the first time a
 * lookup reaches that root. find does the matching; findOrLog and loadText build on it and report
 * misses. Files that appear after the scan stay unseen until rescan or addRoot drops the index.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

std::string toLower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative char values, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && toLower(text.substr(0, prefix.size())) == prefix;
}

void Resources::addRoot(const std::filesystem::path& root) {
  roots_.push_back(root);
  index_.erase(root);
}

// Creates the entry before looking at the disk, so a missing folder gets an empty index: find can
// rely on at(), and the folder is not probed again on each lookup.
void Resources::indexRoot(const std::filesystem::path& root) const {
  auto& files = index_[root];
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    // generic_string writes '/' on every platform, as the lookups do. With root "assets",
    // "assets/Audio/Hit.OGG" is stored as "audio/hit.ogg".
    std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
    files.emplace(toLower(rel), it->path());
  }
}

std::optional<std::filesystem::path> Resources::find(
    std::string_view path, std::span<const std::string_view> extensions) const {
  std::string key = toLower(path);
  while (!key.empty() && key.front() == '/') key.erase(key.begin());
  // Root order outranks extension order: "x.json" in the first root wins over "x.txt" in the
  // second.
  for (const auto& root : roots_) {
    if (!index_.count(root)) indexRoot(root);
    const auto& files = index_.at(root);
    for (std::string_view ext : extensions) {
      auto it = files.find(key + toLower(ext));
      if (it != files.end()) return it->second;
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::findOrLog(
    std::string_view path, std::span<const std::string_view> extensions) {
  auto found = find(path, extensions);
  if (!found) reportMissing(path);
  return found;
}

const std::vector<std::string_view>& Resources::textExtensions() {
  static const std::vector<std::string_view> exts = {".txt", ".csv", ".tsv", ".xml", ".json", ""};
  return exts;
}

bool Resources::hasText(std::string_view path) const {
  return find(path, textExtensions()).has_value();
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  auto file = findOrLog(path, textExtensions());
  if (!file) return std::nullopt;
  auto text = readFile(*file);
  if (!text) reportMissing(path);
  return text;
}

// Reads the bytes as they are, line endings included. An empty file gives an empty text, unlike a
// file that cannot be opened, which gives none.
std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Resources::reportMissing(std::string_view path) {
  // Lookups ignore case, so "Audio/x" and "audio/x" are one missing resource.
  if (!missingKeys_.insert(toLower(path)).second) return;
  missing_.emplace(path);
  log().warning(std::string(kMissingMarker) + std::string(path));
}

}  // namespace engine
