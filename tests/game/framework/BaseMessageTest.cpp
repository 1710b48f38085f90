// The message table and its fall-backs, the thousands separator, the language choice and the
// toast.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/platform/app_info.h"
#include "game/framework/_ComMessage.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using engine::GameObject;

// The language is a setting of the app, which both Msg and Lan depend on, so a test must call
// speak before it asks for a text.
class BaseMessageTest : public FrameworkTest {
 protected:
  void speak(const std::string& language) { host_->context().app->setLanguage(language); }
};

// Looks first for the column of the current language, then for Default, then takes the caller's
// text. Only text from a language column has its backslash-n turned into a line break, so TWO is
// two lines in Japanese but one raw line in French, which falls back to Default.
TEST_F(BaseMessageTest, MessagesFallBackFromTheLanguageToDefaultToTheCallersText) {
  struct Case {
    const char* language;
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"English", "_TTL", "Title"},
      {"Japanese", "_TTL", "タイトル"},
      {"Japanese", "TWO", "一行\n二行"},          // backslash-n is a line break
      {"English", "PLAIN", "kept\\nas written"},  // Default is answered as written
      {"French", "TWO", "one\\ntwo"},             // no column for the language
      {"English", "DUP", "second"},               // the later row wins
      {"Japanese", "DUP", "二番"},
      {"English", "nope", "fallback"},   // no such id
      {"English", "NOCOL", "fallback"},  // neither the language nor Default
      {"English", "_BLANK", "  "},       // a blank cell is still the message
  };
  for (const Case& c : cases) {
    speak(c.language);
    EXPECT_EQ(Base::Msg(c.code, "fallback"), c.expected) << c.language << " " << c.code;
  }
  // The loop also asks for an unknown id, which falls back silently. A row that exists but has no
  // usable column is the one case that is logged.
  EXPECT_EQ(logged("NOCOL"), 1);
  EXPECT_EQ(logged("error: "), 1) << "only the row without a usable column is reported";
}

TEST_F(BaseMessageTest, AMissingTableAnswersEmptyOnceAndThenTheCallersText) {
  // The file must go, and the resources be rescanned, before the first Msg call of this test,
  // since that call is the one that meets the missing table.
  std::filesystem::remove(assets_ / "Data/MSG_MASTER.txt");
  host_->resources().rescan();
  EXPECT_EQ(Base::Msg("_TTL", "fallback"), "");
  EXPECT_EQ(Base::Msg("_TTL", "fallback"), "fallback");
}

TEST(BaseKanmaTest, DigitsAreGroupedByThreeWithTheSignInFront) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The sign must not count as a digit: grouping the seven characters of -100000 would put a comma
  // right behind the minus. The smallest value is listed because its magnitude,
  // 9,223,372,036,854,775,808, is one more than int64_t can hold, so it cannot simply be negated.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-5, "-5"},
      {-1234567, "-1,234,567"},
      {-100000, "-100,000"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(Base::Kanma(c.value), c.text) << c.value;
}

TEST_F(BaseMessageTest, LanChoosesByTheDevicesLanguage) {
  speak("Japanese");
  EXPECT_EQ(Base::Lan("はい", "yes"), "はい");
  speak("English");
  EXPECT_EQ(Base::Lan("はい", "yes"), "yes");
}

// Alert takes the icon by pointer, and nullptr means no icon. It returns the toast it put under
// the Canvas, as wide as the Canvas, which lets the test look into its children.
TEST_F(BaseMessageTest, AToastShowsItsTextWithOrWithoutAnIconAndHidesAfterThreeSeconds) {
  load("op");
  Probe* base = ctrl();
  GameObject plain = base->Alert(nullptr, "+100");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain.parent(), find("Canvas"));
  GameObject text = plain.findChild("alertcom");
  EXPECT_EQ(text.getComponent<engine::Text>()->text, "+100");
  EXPECT_EQ(text.getComponent<engine::Text>()->font, "Font/DelaGothicOne");
  EXPECT_EQ(text.localPosition(), (engine::Vec3{0, 0, 0})) << "no icon: the text is centred";
  EXPECT_FALSE(plain.findChild("alerticn"));
  EXPECT_EQ(plain.size().x, find("Canvas").size().x);

  engine::Sprite coin = base->LoadSprite("Sprites/icons", "icon_1");
  GameObject withIcon = base->Alert(&coin, "+5");
  // With an icon the text moves down from 0 to -12 to make room for the icon above it at 37.
  EXPECT_EQ(withIcon.findChild("alertcom").localPosition(), (engine::Vec3{0, -12, 0}));
  GameObject icon = withIcon.findChild("alerticn");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon.getComponent<engine::Image>()->sprite.rect, coin.rect);
  EXPECT_EQ(icon.localPosition(), (engine::Vec3{0, 37, 0}));

  // Checks at 2.5 s and 3.5 s, half a second on either side of the limit, so frame rounding cannot
  // decide the result. Both toasts were made with no frame between them, so they run out together.
  host_->advance(2.5);
  EXPECT_TRUE(plain.activeSelf());
  host_->advance(1);
  EXPECT_FALSE(plain.activeSelf());
  EXPECT_FALSE(withIcon.activeSelf());
}

}  // namespace
}  // namespace fwtest
