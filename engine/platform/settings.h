#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The game's configuration: one flat table of texts read from assets/settings.json, where every
// key the game reads is given. A user may override any of them, key by key, in
// $XDG_CONFIG_HOME/marrowfen/settings.json; an override file that cannot be used is reported
// and ignored as a whole, so a typo never leaves half a configuration behind.
class Settings {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Well-known keys.
  static constexpr const char* kPackageId = "packageId";
  static constexpr const char* kProductName = "productName";
  static constexpr const char* kVersion = "version";
  // Optional: the window's caption (else the product name) and the resource path of its icon.
  static constexpr const char* kWindowTitle = "windowTitle";
  static constexpr const char* kWindowIcon = "windowIcon";

  // Reads `base` (required) and then `override` (optional: absent or empty path is fine).
  // Fails only on the base file, with `error` naming the file and the fault.
  static std::unique_ptr<Settings> load(const std::filesystem::path& base,
                                        const std::filesystem::path& override, std::string* error);
  explicit Settings(Table values) : values_(std::move(values)) {}

  // Applies an override text key by key. Keys the base does not know are skipped with a warning;
  // a text that is not a JSON object of texts changes nothing and answers false (with `error`).
  bool applyOverride(std::string_view json, std::string_view origin, std::string* error);

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  // The value of `key`; an unknown key answers `fallback` and is logged once per key.
  std::string get(std::string_view key, std::string_view fallback = "") const;
  const Table& values() const { return values_; }

  std::string packageId() const { return get(kPackageId); }
  std::string productName() const { return get(kProductName); }
  std::string version() const { return get(kVersion); }

 private:
  Table values_;
  mutable std::mutex reportedMutex_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
