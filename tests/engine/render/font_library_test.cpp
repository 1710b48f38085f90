/*
 * Checks how a font name turns into a file and then an open font: a font resource in the asset
 * folder is found with or without its folder and in another letter case, an installed family by
 * its name, and an unknown name ends at a font with Japanese glyphs.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class FontLibraryTest : public RenderFixture {};

TEST_F(FontLibraryTest, AFontResourceComesFirst) {
  auto installed = FontLibrary::matchInstalled("DejaVu Sans", true);
  if (installed.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
  std::filesystem::create_directories(root_ / "Font");
  // The copy's file name differs from its family name, so finding it proves a lookup among the
  // resources.
  std::filesystem::copy_file(installed, root_ / "Font" / "ikamodoki1_0.ttf");
  resources_.rescan();
  FontLibrary fonts;
  EXPECT_EQ(fonts.resolve("ikamodoki1_0"), root_ / "Font" / "ikamodoki1_0.ttf");
  EXPECT_EQ(fonts.resolve("Font/IKAMODOKI1_0"), root_ / "Font" / "ikamodoki1_0.ttf");
  EXPECT_EQ(fonts.resolve("DejaVu Sans"), installed) << "an installed family by name";
}

// One kana and one kanji stand for the script; a null font counts as not covering it.
bool coversJapanese(TTF_Font* font) {
  return font && TTF_GlyphIsProvided32(font, U'あ') && TTF_GlyphIsProvided32(font, U'虫');
}

TEST_F(FontLibraryTest, UnknownFamiliesFallBackToOneThatShowsJapanese) {
  FontLibrary fonts;
  for (const char* family : {"DelaGothicOne", "", "Font/NoSuchFamily", "IPAGothic"}) {
    TTF_Font* font = fonts.font(family, 24);
    ASSERT_NE(font, nullptr) << family;
    EXPECT_TRUE(coversJapanese(font)) << family << " -> " << fonts.resolve(family);
  }
  // Equal pointers show that one open font is shared between spellings that differ in case.
  EXPECT_EQ(fonts.font("DelaGothicOne", 24), fonts.font("delagothicone", 24)) << "cached";
  EXPECT_NE(fonts.font("DelaGothicOne", 24), fonts.font("DelaGothicOne", 30));
}

}  // namespace
}  // namespace engine::test
