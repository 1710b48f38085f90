/*
 * Checks that resources are found by a path without extension, in any letter case, across several
 * root directories. The caller passes the accepted extensions, and earlier roots win over later
 * ones. Only the logging lookups record a missing path, once for each resource.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using ResourcesTest = CoreFixture;
const std::vector<std::string_view> kAudio = {".ogg", ".wav"};

TEST_F(ResourcesTest, LookupIgnoresCase) {
  writeFile("Audio/monyu.wav", "RIFF");
  auto a = resources_.find("Audio/monyu", kAudio);
  ASSERT_TRUE(a);
  for (const char* path : {"audio/monyu", "AUDIO/MONYU", "/Audio/monyu"}) {
    auto b = resources_.find(path, kAudio);
    ASSERT_TRUE(b) << path;
    EXPECT_EQ(*b, *a) << path;
  }
  // A file with the right name but an extension outside the list is no match, and neither is a
  // directory.
  EXPECT_FALSE(resources_.find("Audio/monyu", std::vector<std::string_view>{".png"}));
  EXPECT_FALSE(resources_.find("Audio", kAudio));
}

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
  writeFile("Data/SKILL.txt", "first");
  std::filesystem::path second = root_ / "generated";
  std::filesystem::create_directories(second / "Data");
  std::ofstream(second / "Data" / "skill.txt") << "second";
  std::ofstream(second / "Data" / "ITEM.csv") << "item";
  resources_.addRoot(second);
  // Both roots hold this path in different letter case, and the first root's file answers.
  EXPECT_EQ(resources_.loadText("Data/skill"), "first");
  // Only the second root has this one, so the search goes on past a root without a match.
  EXPECT_EQ(resources_.loadText("data/item"), "item");
  EXPECT_TRUE(resources_.hasText("Data/Item"));
}

TEST_F(ResourcesTest, AMissingPathAnswersNoneAndIsLoggedOnce) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(resources_.findOrLog("Audio/nothing", kAudio));
    EXPECT_FALSE(resources_.loadText("Data/nothing"));
  }
  // The same path in other letter cases is the same missing resource.
  EXPECT_FALSE(resources_.findOrLog("audio/NOTHING", kAudio));
  // The log keeps the spelling of the first request.
  EXPECT_EQ(logLinesContaining("missing resource: Audio/nothing"), 1);
  EXPECT_EQ(logLinesContaining("missing resource: Data/nothing"), 1);
  EXPECT_EQ(logLinesContaining("missing resource"), 2);
  EXPECT_EQ(resources_.missing().size(), 2u);
  EXPECT_FALSE(resources_.find("Audio/other", kAudio));
  EXPECT_EQ(logLinesContaining("Audio/other"), 0) << "find itself does not log";
}

TEST_F(ResourcesTest, AFileAddedLaterIsFoundAfterARescan) {
  // The early miss matters: the later lookup must not be answered from what was known before the
  // file existed.
  EXPECT_FALSE(resources_.find("Image/new", std::vector<std::string_view>{".png"}));
  std::filesystem::create_directories(root_ / "Image");
  std::ofstream(root_ / "Image" / "New.png") << "png";
  resources_.rescan();
  EXPECT_TRUE(resources_.find("Image/new", std::vector<std::string_view>{".png"}));
}

}  // namespace
}  // namespace engine::test
