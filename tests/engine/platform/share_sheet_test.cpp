/*
 * Checks ShareSheet, which writes each share into a numbered folder under "shares" and keeps at
 * most one share open at a time. A share copies the text, the link and the picture into its
 * folder, becomes the open item and tells the change listener; cancelling it, or starting another
 * share, closes it as cancelled. The tests compare the files on disk, the list of items, the
 * listener's count and the log.
 */
#include "engine/platform/share_sheet.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class ShareSheetTest : public ::testing::Test {
 protected:
  // The path stays the same for every capture, so a later picture overwrites an earlier one, and a
  // share has to hold its own copy.
  fs::path picture() const { return dir_ / "screenShot.png"; }

  testing::TempDir dir_;
  testing::LogCapture log_;
};

TEST_F(ShareSheetTest, AShareIsWrittenWholeAndStaysOpenUntilCancelled) {
  ShareSheet sheet(dir_.path());
  int changes = 0;
  sheet.setChangeListener([&] { ++changes; });
  writeFile(picture(), "first picture");

  ASSERT_EQ(sheet.share("Look #bugs\nmore", "https://store.example/details?id=x", picture()), 1);
  // The next capture replaces the picture; the share keeps the one it was given.
  writeFile(picture(), "second picture");

  const fs::path folder = dir_ / "shares/0001";
  EXPECT_EQ(readFile(folder / "text.txt"), "Look #bugs\nmore");
  EXPECT_EQ(readFile(folder / "link.txt"), "https://store.example/details?id=x");
  EXPECT_EQ(readFile(folder / "screenShot.png"), "first picture");
  ASSERT_TRUE(sheet.open());
  // The open item points at the copy in the share's folder and not at the path that was passed in.
  EXPECT_EQ(sheet.open()->image, folder / "screenShot.png");
  EXPECT_EQ(changes, 1);
  // The line break in the text appears as a space in the log, so one share stays on one line;
  // text.txt above keeps the break.
  EXPECT_TRUE(log_.contains("share >- 0001: Look #bugs more https://store.example/details?id=x"))
      << log_.all();

  sheet.cancel();
  EXPECT_FALSE(sheet.open());
  EXPECT_EQ(sheet.items().at(0).outcome, ShareItem::Outcome::Cancelled);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(log_.contains("share closed >- 0001 cancelled"));
  sheet.cancel();  // nothing open: nothing happens
  EXPECT_EQ(changes, 2);
}

TEST_F(ShareSheetTest, ANewShareClosesTheOpenOneAndNumbersGoOnAcrossRuns) {
  fs::create_directories(dir_ / "shares/0001");
  fs::create_directories(dir_ / "shares/0007");
  fs::create_directories(dir_ / "shares/.0009.partial");  // an interrupted earlier share
  writeFile(dir_ / "shares/notes", "not a share");
  ShareSheet sheet(dir_.path());
  // Numbering goes on from the highest finished folder: with 0001 and 0007 there the next is 8,
  // and the gap at 2 is not filled. Neither the unfinished 0009 nor the plain file counts.
  EXPECT_EQ(sheet.share("a", "l", {}), 8);
  EXPECT_EQ(sheet.share("b", "l", {}), 9);
  ASSERT_EQ(sheet.items().size(), 2u);
  EXPECT_EQ(sheet.items()[0].outcome, ShareItem::Outcome::Cancelled);
  EXPECT_EQ(sheet.open()->text, "b");
  EXPECT_EQ(readFile(dir_ / "shares/0009/text.txt"), "b");
  // The second share took number 9, the number of the interrupted one, and nothing of the old
  // partial folder may remain.
  EXPECT_FALSE(fs::exists(dir_ / "shares/.0009.partial"));
}

TEST_F(ShareSheetTest, AMissingPictureIsSharedWithoutAndAnUnwritableFolderOpensNothing) {
  {
    ShareSheet sheet(dir_.path());
    ASSERT_EQ(sheet.share("text", "link", dir_ / "gone.png"), 1);
    // A missing picture does not stop the share: it opens with an empty image path, and the log
    // names the file.
    EXPECT_TRUE(sheet.open()->image.empty());
    EXPECT_EQ(readFile(dir_ / "shares/0001/text.txt"), "text");
    EXPECT_TRUE(log_.contains("gone.png is missing"));
  }
  testing::TempDir blocked;
  // A plain file that has the folder's name makes creating the folder impossible, even for a user
  // whom file permissions would not stop.
  writeFile(blocked / "shares", "a file where the folder should be");
  ShareSheet sheet(blocked.path());
  int changes = 0;
  sheet.setChangeListener([&] { ++changes; });
  // 0 means failure, as numbers start at 1. No item may be listed and the listener must stay
  // silent.
  EXPECT_EQ(sheet.share("text", "link", {}), 0);
  EXPECT_FALSE(sheet.open());
  EXPECT_TRUE(sheet.items().empty());
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace engine
