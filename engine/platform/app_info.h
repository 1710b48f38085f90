#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/environment.h"
#include "engine/platform/url_opener.h"

namespace engine {

class Settings;

// What the game asks about the application it runs as: the player's language (named as the
// message table's columns are: "Japanese", "English", ...), the package identifier, version and
// product name from the settings, the data folder, and opening an address with the system.
class AppInfo {
 public:
  static constexpr const char* kDefaultLanguage = "English";

  AppInfo(const Settings& settings, std::filesystem::path dataDir, std::string language,
          UrlOpener::Mode urlMode = UrlOpener::Mode::Launch);

  const std::string& language() const { return language_; }
  void setLanguage(std::string language) { language_ = std::move(language); }
  const std::string& packageId() const { return packageId_; }
  const std::string& version() const { return version_; }
  const std::string& productName() const { return productName_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  bool openUrl(std::string_view url) { return urlOpener_.open(url); }
  UrlOpener& urlOpener() { return urlOpener_; }

  // The language of a locale name such as "ja_JP.UTF-8", "pt-BR" or "fr"; none when the
  // language is not one the game can name (including "C" and "POSIX").
  static std::optional<std::string> languageOfLocale(std::string_view locale);
  // The language named by --lang: a language name in any letter case ("japanese") or a locale
  // ("ja_JP"); none when it names no known language.
  static std::optional<std::string> languageOfFlag(std::string_view flag);
  // The system's preferred language, as gettext picks the message language: LC_ALL, else
  // LC_MESSAGES, else LANG gives the locale; LANGUAGE, a colon-separated priority list, is
  // consulted first unless that locale is explicitly "C" or "POSIX" (any codeset). English when
  // nothing maps.
  static std::string systemLanguage(const Environment& env);

 private:
  std::string language_;
  std::string packageId_;
  std::string version_;
  std::string productName_;
  std::filesystem::path dataDir_;
  UrlOpener urlOpener_;
};

}  // namespace engine
