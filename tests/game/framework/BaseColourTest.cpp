// Colour codes and the element order (UI image, sprite, text label, raw image for SetColor).
#include <string>

#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using engine::Color;
using engine::GameObject;

// Compares channel by channel with a tolerance, because values such as 220 / 255 or 0.95 + 0.1 are
// not exact in float. 1e-4 is still far below one step of an 8-bit channel (1 / 255, about
// 0.0039), so a code read one step off would fail.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class BaseColourTest : public FrameworkTest {
 protected:
  // Looks at the newest log line only, so it has to be called straight after the call under test.
  // An empty log answers false.
  bool lastLineEndsWith(const std::string& tail) {
    const auto& lines = host_->log().lines();
    return !lines.empty() && lines.back().ends_with(tail);
  }
  // Hands back the component rather than the object; tests reach the object through gameObject().
  // With the default parent the object is created under an empty handle.
  template <class T>
  T* withElement(const std::string& name, GameObject parent = {}) {
    return world().create(name, parent).addComponent<T>();
  }
};

TEST_F(BaseColourTest, ColourCodesReadInEitherCaseAndBadOnesPaintBlack) {
  struct Case {
    const char* code;
    Color expected;
    bool warns;
  };
  const Case cases[] = {
      {"#00DCFF", {0, 220 / 255.0f, 1, 0.5f}, false},
      {"#87cefa", {135 / 255.0f, 206 / 255.0f, 250 / 255.0f, 0.5f}, false},
      {"#FFFFFF", {1, 1, 1, 0.5f}, false},
      {"red", {0, 0, 0, 0.5f}, true},
      {"#12345", {0, 0, 0, 0.5f}, true},
      {"#1234567", {0, 0, 0, 0.5f}, true},
      {"#GG0000", {0, 0, 0, 0.5f}, true},
      {"00DCFF", {0, 0, 0, 0.5f}, true},
      {"", {0, 0, 0, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto* sprite = withElement<engine::SpriteRenderer>(c.code);
    // Starts from an opaque grey that no case expects, so a bad code that left the sprite
    // untouched would not pass for one that painted it black.
    sprite->color = {0.3f, 0.3f, 0.3f, 1};
    // The log keeps growing over the loop, so the count before the call is subtracted to get the
    // warnings of this one case.
    int warnings = logged("Unknown color code... ");
    Base::SetColor(sprite->gameObject(), c.code, 0.5f);
    ExpectColor(sprite->color, c.expected);
    EXPECT_EQ(logged("Unknown color code... ") - warnings, c.warns ? 1 : 0);
    if (c.warns) {
      EXPECT_TRUE(lastLineEndsWith(std::string("Unknown color code... ") + c.code));
    }
  }
  // The same conversion without an object: DC is 13 * 16 + 12 = 220, and 220 / 255 is 0.8627.
  ExpectColor(Base::toColor("#00DCFF", 0.5f), {0, 0.8627f, 1, 0.5f});
}

TEST_F(BaseColourTest, OnlyTheFirstElementInOrderChanges) {
  GameObject both = world().create("both");
  auto* image = both.addComponent<engine::Image>();
  auto* label = both.addComponent<engine::Text>();
  label->color = {0.2f, 0.2f, 0.2f, 1};
  Base::SetColor(both, "#FF0000", 1);
  // Replaces the alpha and leaves red as SetColor wrote it. The label keeps its grey through both
  // calls because the image comes before it in the element order.
  Base::SetAlpha(both, 0.25f);
  ExpectColor(image->color, {1, 0, 0, 0.25f});
  ExpectColor(label->color, {0.2f, 0.2f, 0.2f, 1});
  ExpectColor(Base::GetColor(both), {1, 0, 0, 0.25f});

  // A raw image is reached by SetColor only.
  auto* raw = withElement<engine::RawImage>("raw");
  raw->color = {1, 1, 1, 1};
  Base::SetColor(raw->gameObject(), "#000000", 0.5f);
  ExpectColor(raw->color, {0, 0, 0, 0.5f});
  ExpectColor(Base::GetColor(raw->gameObject()), {0, 0, 0, 0});
  Base::SetAlpha(raw->gameObject(), 1);
  EXPECT_FLOAT_EQ(raw->color.a, 0.5f);
}

TEST_F(BaseColourTest, ColorAddLiftsTheColourUnclampedAndMakesItOpaque) {
  auto* sprite = withElement<engine::SpriteRenderer>("s");
  sprite->color = {0.95f, 0.5f, 0.5f, 0.3f};
  // 0.95 + 0.1 gives 1.05, which is kept above 1, and the alpha goes from 0.3 to 1. The returned
  // colour is the one written to the sprite.
  Color result = Base::ColorAdd(sprite->gameObject(), 0.1f);
  ExpectColor(result, {1.05f, 0.6f, 0.6f, 1});
  ExpectColor(sprite->color, {1.05f, 0.6f, 0.6f, 1});

  // With no element to colour, the answer is all zeros, alpha included.
  GameObject bare = world().create("bare");
  ExpectColor(Base::ColorAdd(bare, 0.1f), {0, 0, 0, 0});
}

TEST_F(BaseColourTest, SetAlphaAllReachesInactiveObjectsAndKeepsValuesAboveOne) {
  auto* top = withElement<engine::Image>("top");
  auto* hiddenChild = withElement<engine::SpriteRenderer>("hidden", top->gameObject());
  // Only the middle object is switched off; the label below it is inactive through its parent. The
  // walk therefore has to pass through an inactive object to reach it.
  hiddenChild->gameObject().setActive(false);
  auto* grandChild = withElement<engine::Text>("label", hiddenChild->gameObject());
  grandChild->color = {0.1f, 0.2f, 0.3f, 1};
  Base::SetAlphaAll(top->gameObject(), 2.5f);
  EXPECT_FLOAT_EQ(top->color.a, 2.5f);
  EXPECT_FLOAT_EQ(hiddenChild->color.a, 2.5f);
  ExpectColor(grandChild->color, {0.1f, 0.2f, 0.3f, 2.5f});
}

}  // namespace
}  // namespace fwtest
