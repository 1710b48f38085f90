/*
 * Checks how the application's language is worked out from locale names, environment variables and
 * a flag, and how its identity is read from settings. A locale is first turned into a language
 * name. The system language builds on that by trying the environment's entries in order of
 * precedence and falling back to English. Environments and settings are built from tables, so
 * results do not depend on the machine running the tests.
 */
#include "engine/platform/app_info.h"

#include <gtest/gtest.h>

#include "engine/platform/settings.h"

namespace engine {
namespace {

struct LocaleCase {
  const char* locale;
  const char* language;  // "" when the locale names no known language
};

// Case, encoding and modifier do not matter, and "-" separates as well as "_". The region or
// script counts for Chinese, where TW and Hant select Traditional. A full name such as "japanese"
// is no locale.
TEST(AppInfoTest, NamesTheLanguageOfALocale) {
  const LocaleCase cases[] = {
      {"ja_JP.UTF-8", "Japanese"},
      {"ja", "Japanese"},
      {"en_US.UTF-8", "English"},
      {"en_GB", "English"},
      {"fr_FR.UTF-8@euro", "French"},
      {"de-AT", "German"},
      {"pt_BR.utf8", "Portuguese"},
      {"nb_NO", "Norwegian"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh-Hant-HK", "ChineseTraditional"},
      {"iw_IL", "Hebrew"},
      {"KO_kr", "Korean"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"xx_YY", ""},
      {"japanese", ""},
  };
  for (const auto& c : cases) {
    auto name = AppInfo::languageOfLocale(c.locale);
    EXPECT_EQ(name.value_or(""), c.language) << "locale \"" << c.locale << "\"";
  }
}

struct SystemCase {
  const char* name;
  std::map<std::string, std::string> env;
  const char* language;
};

// LANGUAGE is a list read left to right: "xx:::es_ES" skips the unknown xx and the empty entries
// and gives Spanish. After it come LC_ALL, LC_MESSAGES and LANG. A C locale turns LANGUAGE off,
// but having no locale set at all does not.
TEST(AppInfoTest, PicksTheSystemLanguageAsGettextDoes) {
  const SystemCase cases[] = {
      {"nothing set", {}, "English"},
      {"LANG", {{"LANG", "ja_JP.UTF-8"}}, "Japanese"},
      {"LC_MESSAGES over LANG", {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "French"},
      {"LC_ALL over all",
       {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ja_JP"}},
       "German"},
      {"empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "it_IT"}}, "Italian"},
      {"LANGUAGE first", {{"LANGUAGE", "ja:en"}, {"LANG", "fr_FR.UTF-8"}}, "Japanese"},
      {"LANGUAGE skips unknown", {{"LANGUAGE", "xx:::es_ES"}, {"LANG", "fr_FR"}}, "Spanish"},
      {"LANGUAGE all unknown", {{"LANGUAGE", "xx:yy"}, {"LANG", "ko_KR"}}, "Korean"},
      {"LANGUAGE ignored under C", {{"LANGUAGE", "ja"}, {"LC_ALL", "C"}}, "English"},
      {"LANGUAGE ignored under C.UTF-8", {{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, "English"},
      {"LANGUAGE alone", {{"LANGUAGE", "ja_JP"}}, "Japanese"},
      {"unknown locale", {{"LANG", "tlh_XX"}}, "English"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppInfo::systemLanguage(Environment::fromTable(c.env)), c.language) << c.name;
  }
}

// Unlike a locale, the flag also accepts a language's name in any case. Unknown or empty text
// gives no value rather than English.
TEST(AppInfoTest, LangFlagTakesNamesAndCodes) {
  EXPECT_EQ(AppInfo::languageOfFlag("Japanese").value_or(""), "Japanese");
  EXPECT_EQ(AppInfo::languageOfFlag("english").value_or(""), "English");
  EXPECT_EQ(AppInfo::languageOfFlag("ja").value_or(""), "Japanese");
  EXPECT_EQ(AppInfo::languageOfFlag("fr_CA").value_or(""), "French");
  EXPECT_EQ(AppInfo::languageOfFlag("chinesetraditional").value_or(""), "ChineseTraditional");
  EXPECT_FALSE(AppInfo::languageOfFlag("Klingon"));
  EXPECT_FALSE(AppInfo::languageOfFlag(""));
}

TEST(AppInfoTest, ReadsIdentityFromSettings) {
  Settings settings(Settings::Table{
      {"packageId", "com.example.bugs"}, {"version", "1.2.3"}, {"productName", "bugs"}});
  AppInfo app(settings, "/tmp/data", "Japanese", UrlOpener::Mode::Record);
  EXPECT_EQ(app.packageId(), "com.example.bugs");
  EXPECT_EQ(app.version(), "1.2.3");
  EXPECT_EQ(app.productName(), "bugs");
  EXPECT_EQ(app.language(), "Japanese");
  EXPECT_EQ(app.dataDir(), "/tmp/data");
  // In Record mode the opener keeps the address in a list, which the next check reads back.
  EXPECT_TRUE(app.openUrl("market://details?id=com.example.bugs"));
  EXPECT_EQ(app.urlOpener().opened(),
            std::vector<std::string>{"market://details?id=com.example.bugs"});
}

}  // namespace
}  // namespace engine
