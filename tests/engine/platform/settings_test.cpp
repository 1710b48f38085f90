/*
 * Checks how Settings are read from a base JSON file and an optional override laid over it, and
 * how lookups answer. The base is required and its faults make the load fail, while a faulty
 * override is logged and dropped as a whole so that the base values stand. Most tests write small
 * files into a TempDir and load them; one builds Settings straight from a table, and the last
 * reads the settings file in the source tree.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;
using testing::writeFile;

// A valid base with four keys. The override tests rely on its reportHost and iosId to tell a base
// value from an overriding one.
const char* kBase = R"({"packageId": "com.marrowfen.game", "version": "0.1.0",
                        "reportHost": "https://report.example", "iosId": "1"})";

TEST(SettingsTest, OverrideReplacesOnlyTheKeysItGives) {
  LogCapture capture;
  TempDir dir;
  writeFile(dir / "base.json", kBase);
  // Three kinds of key at once: one replaced by another text, one replaced by an empty text, which
  // counts as a value and not as "keep the base", and one that the base does not have.
  writeFile(dir / "override.json",
            R"({"reportHost": "http://127.0.0.1:8080", "iosId": "", "typo": "x"})");
  std::string error;
  auto settings = Settings::load(dir / "base.json", dir / "override.json", &error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->get("reportHost"), "http://127.0.0.1:8080");
  EXPECT_EQ(settings->get("iosId"), "");
  EXPECT_EQ(settings->packageId(), "com.marrowfen.game");
  EXPECT_EQ(settings->version(), "0.1.0");
  // The base decides which keys exist, so a misspelt key in the override is logged and does not
  // become a setting.
  EXPECT_FALSE(settings->has("typo"));
  EXPECT_TRUE(capture.contains("unknown key \"typo\"")) << capture.all();
}

TEST(SettingsTest, UnusableOverrideIsReportedAndIgnoredWhole) {
  const char* broken[] = {
      R"({"reportHost": "http://evil.example", )",             // cut short
      R"(["reportHost", "http://evil.example"])",              // not an object
      R"({"reportHost": "http://evil.example", "iosId": 7})",  // a number where a text goes
      "",
  };
  for (const char* text : broken) {
    // A new capture and folder for each text, so a message logged for an earlier case cannot
    // satisfy the checks of a later one.
    LogCapture capture;
    TempDir dir;
    writeFile(dir / "base.json", kBase);
    writeFile(dir / "override.json", text);
    std::string error;
    auto settings = Settings::load(dir / "base.json", dir / "override.json", &error);
    ASSERT_TRUE(settings) << error;
    // In the third text reportHost is valid by itself and only iosId is wrong. The base host must
    // still win, which rules out applying keys one by one until the first bad one.
    EXPECT_EQ(settings->get("reportHost"), "https://report.example") << text;
    EXPECT_EQ(settings->get("iosId"), "1") << text;
    EXPECT_TRUE(capture.contains("override.json")) << text << "\n" << capture.all();
    EXPECT_TRUE(capture.contains("ignored")) << text << "\n" << capture.all();
  }
}

TEST(SettingsTest, MissingOverrideIsFineMissingBaseIsAnError) {
  TempDir dir;
  writeFile(dir / "base.json", kBase);
  std::string error;
  EXPECT_TRUE(Settings::load(dir / "base.json", dir / "absent.json", &error)) << error;
  // An empty path means that there is no override at all, and is accepted just like a path where
  // no file exists.
  EXPECT_TRUE(Settings::load(dir / "base.json", "", &error)) << error;

  EXPECT_FALSE(Settings::load(dir / "absent.json", "", &error));
  EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
  // The JSON is well formed, but the value is a number. In an override this would only be logged;
  // in the base it fails the load and the error names the key.
  writeFile(dir / "bad.json", R"({"version": 1})");
  EXPECT_FALSE(Settings::load(dir / "bad.json", "", &error));
  EXPECT_NE(error.find("\"version\" is not a text"), std::string::npos) << error;
}

TEST(SettingsTest, UnknownKeyAnswersFallbackAndIsLoggedOnce) {
  LogCapture capture;
  Settings settings(Settings::Table{{"a", "1"}});
  EXPECT_EQ(settings.get("b", "dflt"), "dflt");
  EXPECT_EQ(settings.get("b"), "");
  std::string logged = capture.all();
  // The two lookups of "b" leave a single line in the log, counted by its line ends, although
  // their fallbacks differ.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

// The shipped file gives every key the platform and the game read.
TEST(SettingsTest, ShippedSettingsAreComplete) {
  std::string error;
  // The source folder comes in as a macro set by the build, so the test finds the file whatever
  // folder it is run from.
  auto settings = Settings::load(
      std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/settings.json", "", &error);
  ASSERT_TRUE(settings) << error;
  for (const char* key :
       {"packageId", "productName", "version", "iosId", "iosStoreURL", "storeScheme",
        "storeDetailsURL", "adUnitBannerAndroid", "adUnitBannerIphone", "adUnitInterstitial",
        "adUnitRewarded", "adUnitAppOpen", "bannerHost", "bannerMirrorHost", "reportHost"}) {
    EXPECT_TRUE(settings->has(key)) << key;
    // has() alone would accept a key with an empty text, so the value is checked too.
    EXPECT_FALSE(settings->get(key).empty()) << key;
  }
  EXPECT_EQ(settings->productName(), "marrowfen");
  EXPECT_EQ(settings->version(), "0.1.0");
  // The host must end in a slash. back() needs a text that is not empty, which the loop above has
  // checked for this key.
  EXPECT_EQ(settings->get("bannerHost").back(), '/');
}

}  // namespace
}  // namespace engine
