/*
 * Holds the application's identity and works out the player's language as a message table column
 * name. languageOfLocale() does the mapping from a locale's language code; languageOfFlag() tries
 * full names before falling back to it, and systemLanguage() feeds it candidates from the
 * environment until one maps. Chinese goes a separate way, because its code alone does not settle
 * the script.
 */
#include "engine/platform/app_info.h"

#include <array>
#include <utility>

#include "engine/core/resources.h"
#include "engine/platform/settings.h"

namespace engine {

namespace {

// ISO 639 codes (with the old codes some systems still report) to the names the message table
// uses for its columns.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> kLanguages = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"hr", "Croatian"},
    {"sr", "Serbian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"ms", "Malay"},      {"fa", "Persian"},
}};

// Chinese is named by script: Taiwan, Hong Kong and Macao (and an explicit Hant) write it
// traditionally, everywhere else simplified.
std::string chineseOf(std::string_view rest) {
  // The marker may stand anywhere after the language code: "zh_TW.UTF-8" arrives as "_TW.UTF-8"
  // and matches "tw", while "zh_CN.UTF-8" matches nothing and gives the simplified name.
  std::string lower = toLower(rest);
  for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
    if (lower.find(traditional) != std::string::npos) return "ChineseTraditional";
  }
  return "ChineseSimplified";
}

}  // namespace

AppInfo::AppInfo(const Settings& settings, std::filesystem::path dataDir, std::string language,
                 UrlOpener::Mode urlMode)
    : language_(std::move(language)),
      packageId_(settings.packageId()),
      version_(settings.version()),
      productName_(settings.productName()),
      dataDir_(std::move(dataDir)),
      urlOpener_(urlMode) {}

std::optional<std::string> AppInfo::languageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or the BCP 47 form language-Region.
  size_t end = locale.find_first_of("_-.@");
  std::string code = toLower(locale.substr(0, end));
  std::string_view rest = end == std::string_view::npos ? "" : locale.substr(end);
  // Turns away "C", "POSIX" and empty text. Three-letter codes pass this check but find no row,
  // since the table holds two-letter codes only.
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  if (code == "zh") return chineseOf(rest);
  for (const auto& [iso, name] : kLanguages) {
    if (iso == code) return std::string(name);
  }
  return std::nullopt;
}

std::optional<std::string> AppInfo::languageOfFlag(std::string_view flag) {
  std::string lower = toLower(flag);
  for (const auto& [iso, name] : kLanguages) {
    if (toLower(name) == lower) return std::string(name);
  }
  // The two Chinese names have no table row, so they are matched here. Plain "chinese" matches
  // neither and, being too long for a language code, gives none.
  for (std::string_view chinese : {"ChineseSimplified", "ChineseTraditional"}) {
    if (toLower(chinese) == lower) return std::string(chinese);
  }
  return languageOfLocale(flag);
}

std::string AppInfo::systemLanguage(const Environment& env) {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = env.get(variable);
    // The first variable with a value decides, even if its language is unknown: with LC_ALL
    // "xx_YY", a LANG of "de_DE" is not looked at.
    if (!locale.empty()) break;
  }
  // Codeset and modifier are cut off so that "C.UTF-8" counts as "C" and skips LANGUAGE.
  std::string_view base = std::string_view(locale).substr(0, locale.find_first_of(".@"));
  if (base != "C" && base != "POSIX") {
    std::string list = env.get("LANGUAGE");
    size_t start = 0;
    while (start <= list.size()) {
      size_t colon = list.find(':', start);
      // For the last item colon is npos, and substr clamps the oversized count to the end. In
      // "xx:pt_BR" the item "xx" maps to nothing, so start moves to 3 and "pt_BR" gives
      // Portuguese.
      std::string_view item = std::string_view(list).substr(start, colon - start);
      if (auto name = languageOfLocale(item)) return *name;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return languageOfLocale(locale).value_or(kDefaultLanguage);
}

}  // namespace engine
