#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resources are addressed by a path without extension ("Audio/monyu", "Data/SKILL"), matched
// case-insensitively against the files under each root (assets/ first, then the build's generated
// folder). A path that resolves to nothing answers none and is logged once.
class Resources {
 public:
  void addRoot(const std::filesystem::path& root);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // The file for `path` with one of `extensions` (each with its dot, "" for none), searched in
  // root order. Does not log; see findOrLog.
  std::optional<std::filesystem::path> find(std::string_view path,
                                            std::span<const std::string_view> extensions) const;
  std::optional<std::filesystem::path> findOrLog(std::string_view path,
                                                 std::span<const std::string_view> extensions);

  // A text resource: extensions .txt, .csv, .tsv, .xml, .json or none.
  std::optional<std::string> loadText(std::string_view path);
  bool hasText(std::string_view path) const;

  // Logs the warning "missing resource: <path>" the first time a path is missed (in any letter
  // case). The marker is fixed so that a run's misses can be picked out of its log and counted.
  static constexpr std::string_view kMissingMarker = "missing resource: ";
  void reportMissing(std::string_view path);
  const std::set<std::string>& missing() const { return missing_; }

  // Forget the file index (after files were added under a root).
  void rescan() { index_.clear(); }

  static const std::vector<std::string_view>& textExtensions();

 private:
  void indexRoot(const std::filesystem::path& root) const;

  std::vector<std::filesystem::path> roots_;
  // lower-cased relative path with extension -> file, per root (built on first use)
  mutable std::map<std::filesystem::path, std::map<std::string, std::filesystem::path>> index_;
  std::set<std::string> missing_;      // as first asked for
  std::set<std::string> missingKeys_;  // lower-cased
};

std::string toLower(std::string_view text);
// Whether `text` begins with `prefix` in any letter case (`prefix` written in lower case).
bool startsWithNoCase(std::string_view text, std::string_view prefix);
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace engine
