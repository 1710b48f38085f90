// The banner list format and its sources: what a list text yields, record by
// record.
#include "game/services/VorlBannerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/settings.h"

namespace {

// Feeds list texts straight to Parse and settings to Sources, with no network or shared state
// involved. Parse takes the text, the base address of its source and the game's own package; it
// returns the entries kept and an error that is empty when the text was read to its end. Entries
// and error can come together, because a break in the text keeps the records before it. Sources
// supplies the bases that Parse puts in place of {localhost}.
constexpr const char* kSelf = "com.marrowfen.game";
constexpr const char* kBase = "https://promo.example/VorlBanner/";

// One record of the list format; fields given as empty texts are left out of
// it.
std::string record(const std::string& type, const std::string& title, const std::string& pkg,
                   const std::string& image = "{localhost}clip.mp4",
                   const std::string& link = "https://store.example/x") {
  // An empty type, title or package leaves its whole tag out, which is how the cases below test
  // absent fields; bntype, image and link are written in any case.
  std::string r = "<banner>";
  if (!type.empty()) r += "<type>" + type + "</type>";
  r += "<bntype>movie</bntype>";
  if (!title.empty()) r += "<title>" + title + "</title>";
  r += "<image>" + image + "</image><link>" + link + "</link>";
  if (!pkg.empty()) r += "<pkgname>" + pkg + "</pkgname>";
  return r + "</banner>";
}

// Relies on a title key in every kept entry, which holds even for a record without a title tag:
// its title is stored as an empty text.
std::vector<std::string> titles(const VorlBannerList::Parsed& parsed) {
  std::vector<std::string> out;
  for (const auto& e : parsed.entries) out.push_back(e.at("title"));
  return out;
}

// Titles are compared in the failing cases too, since the records before the break must survive.
struct ParseCase {
  const char* name;
  std::string text;
  std::vector<std::string> titles;  // of the entries kept, in order
  const char* error;                // part of the error, or null when the text reads to its end
};

// Covers two separate outcomes: a record that is dropped leaves the text readable and gives no
// error, while a missing closing tag stops the reading and names that tag.
TEST(VorlBannerListTest, ListTextsReadIntoTheEntriesKept) {
  // Matching is exact, so "Android" and " android" are not android and "</Banner>" does not close
  // a record. In the last case the search for "</title>" must stay inside Ant's record: Bee's
  // record after it has such a tag, and a search running on would find it and report no missing
  // title tag. Bee itself is not read, because the list ends at the error.
  const ParseCase cases[] = {
      {"an empty text", "", {}, nullptr},
      {"two records for this platform",
       record("android", "Moth", "com.maker.moth") + "\n" +
           record("android", "Ant", "com.maker.ant"),
       {"Moth", "Ant"},
       nullptr},
      {"text between and around records is ignored",
       "<?xml version=\"1.0\"?><list>" + record("android", "Moth", "com.maker.moth") +
           " junk <note/> " + record("android", "Ant", "com.maker.ant") + "</list>",
       {"Moth", "Ant"},
       nullptr},
      {"only android records: ios and a differently cased type are dropped",
       record("ios", "Moth", "com.maker.moth") + record("Android", "Ant", "com.maker.ant") +
           record("android", "Bee", "com.maker.bee"),
       {"Bee"},
       nullptr},
      {"a record promoting this app is dropped",
       record("android", "Us", kSelf) + record("android", "Bee", "com.maker.bee"),
       {"Bee"},
       nullptr},
      {"a list of only ios and self records gives no banner",
       record("ios", "Moth", "com.maker.moth") + record("android", "Us", kSelf),
       {},
       nullptr},
      {"values are not trimmed: a spaced type is not android",
       record(" android", "Moth", "com.maker.moth") + record("android", " Ant ", "com.maker.ant"),
       {" Ant "},
       nullptr},
      {"a record without a package is kept", record("android", "Moth", ""), {"Moth"}, nullptr},
      {"a record without a type is dropped", record("", "Moth", "com.maker.moth"), {}, nullptr},
      {"a record without a title is kept with an empty one",
       record("android", "", "com.maker.moth"),
       {""},
       nullptr},
      {"a stray closing tag between records is text between records",
       "</banner>" + record("android", "Moth", "com.maker.moth") + "</banner>" +
           record("android", "Ant", "com.maker.ant"),
       {"Moth", "Ant"},
       nullptr},
      {"a missing </banner> ends the list, keeping the records before it",
       record("android", "Moth", "com.maker.moth") +
           "<banner><type>android</type><title>Ant</title></Banner>",
       {"Moth"},
       "</banner>"},
      {"a record cut off at the end of the text",
       record("android", "Moth", "com.maker.moth") + "<banner><type>android</type>",
       {"Moth"},
       "</banner>"},
      {"a field without its closing tag ends the list",
       record("android", "Moth", "com.maker.moth") +
           "<banner><type>android</type><title>Ant</banner>" +
           record("android", "Bee", "com.maker.bee"),
       {"Moth"},
       "</title>"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    VorlBannerList::Parsed parsed = VorlBannerList::Parse(c.text, kBase, kSelf);
    EXPECT_EQ(titles(parsed), c.titles);
    // A null error asks for a text read to its end; otherwise the message must contain the tag
    // that was missing.
    if (c.error) {
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    } else {
      EXPECT_TRUE(parsed.ok()) << parsed.error;
    }
  }
}

// The fields stand in reverse order to show that their order in a record does not matter, and
// "&amp;" and "&lt;" must come out undecoded.
TEST(VorlBannerListTest, AnEntryHoldsItsFieldsAsTheyStandWithTheSourceBaseForLocalhost) {
  std::string text =
      "<banner><pkgname>com.maker.moth</pkgname><link>https://"
      "store.example/d?id=moth&amp;x</link>"
      "<image>{localhost}clips/{localhost}moth.mp4</"
      "image><title>Moth &lt;3</title>"
      "<bntype>movie</bntype><type>android</type></banner>";
  VorlBannerList::Parsed parsed = VorlBannerList::Parse(text, kBase, kSelf);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.entries.size(), 1u);
  // Compared as a whole, so an extra key would fail: pkgname is read for the filter but must not
  // be in the entry. Both {localhost} marks in the image are replaced, which gives the base,
  // "clips/", the base again and "moth.mp4".
  VorlBannerList::Entry expected = {
      {"type", "android"},
      {"bntype", "movie"},
      {"title", "Moth &lt;3"},
      {"image",
       "https://promo.example/VorlBanner/clips/https://promo.example/"
       "VorlBanner/moth.mp4"},
      {"link", "https://store.example/d?id=moth&amp;x"},
  };
  EXPECT_EQ(parsed.entries[0], expected);
}

TEST(VorlBannerListTest, LocalhostBecomesTheBaseOfTheSourceTheRecordCameFrom) {
  std::string text = record("android", "Moth", "com.maker.moth", "{localhost}moth.mp4",
                            "https://store.example/{localhost}");
  for (const char* base :
       {"https://promo.example/VorlBanner/", "http://mirror.example/marrowfen/VorlBanner/"}) {
    SCOPED_TRACE(base);
    VorlBannerList::Parsed parsed = VorlBannerList::Parse(text, base, kSelf);
    ASSERT_EQ(parsed.entries.size(), 1u);
    EXPECT_EQ(parsed.entries[0].at("image"), std::string(base) + "moth.mp4");
    // Only the clip address is rewritten.
    EXPECT_EQ(parsed.entries[0].at("link"), "https://store.example/{localhost}");
  }
}

// The order matters, as a download asks the sources from first to last. A base is host, folder for
// the mirror, then "VorlBanner/", and url() adds "banner.xml". The setting values used here end in
// a slash themselves.
TEST(VorlBannerListTest, SourcesAreTheHostThenTheMirrorFolderEachWithTheSameFile) {
  engine::Settings settings({{"bannerHost", "https://promo.example/"},
                             {"bannerMirrorHost", "http://mirror.example/"},
                             {"bannerMirrorFolder", "games/marrowfen/"}});
  std::vector<VorlBannerList::Source> sources = VorlBannerList::Sources(settings);
  // Checked with ASSERT, since the lines below index both elements.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].base, "https://promo.example/VorlBanner/");
  EXPECT_EQ(sources[0].url(), "https://promo.example/VorlBanner/banner.xml");
  EXPECT_EQ(sources[1].base, "http://mirror.example/games/marrowfen/VorlBanner/");
  EXPECT_EQ(sources[1].url(), "http://mirror.example/games/marrowfen/VorlBanner/banner.xml");
}

}  // namespace
