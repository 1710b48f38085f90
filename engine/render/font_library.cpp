/*
 * Turns a font name into a file, and a file plus pixel size into an open SDL_ttf font. font() goes
 * through resolve(), and both remember failures as well as successes, so a missing font is
 * searched for and logged once. The library owns the fonts it opens, so the pointers it hands out
 * last until its destructor.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 2> kFontExtensions = {".ttf", ".otf"};
constexpr FcChar32 kHiraganaA = 0x3042;

std::string_view familyOf(std::string_view name) {
  // The name must be longer than the prefix, so a bare "Font/" is kept whole rather than becoming
  // the empty, default name.
  if (name.size() > 5 && toLower(name.substr(0, 5)) == "font/") name.remove_prefix(5);
  return name;
}

bool ensureTtf() {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  log().error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
  return false;
}

}  // namespace

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

Resources* FontLibrary::resources() const {
  // The resources given at construction win; otherwise the current context is asked on each call,
  // so one set up later is still found.
  if (resources_) return resources_;
  Context* context = Context::current();
  return context ? context->resources : nullptr;
}

std::filesystem::path FontLibrary::matchInstalled(std::string_view family, bool exact) {
  std::filesystem::path file;
  if (!FcInit()) return file;
  std::string name(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pattern) return file;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig offers its nearest font even when the family is not installed, so a match alone
  // proves nothing and is checked below.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    bool accepted = true;
    FcChar8* matchedFamily = nullptr;
    if (exact) {
      accepted = false;
      // A font can carry its family name in several languages ("IPAGothic", "IPAゴシック").
      for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
        if (toLower(reinterpret_cast<const char*>(matchedFamily)) == toLower(family))
          accepted = true;
    } else {
      FcCharSet* charset = nullptr;
      accepted = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                 FcCharSetHasChar(charset, kHiraganaA);
    }
    FcChar8* path = nullptr;
    // The path belongs to the match pattern, so it is copied into `file` before the pattern is
    // destroyed.
    if (accepted && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

const std::filesystem::path& FontLibrary::resolve(std::string_view requested) {
  std::string_view family = familyOf(requested);
  if (family.empty()) family = kDefaultFamily;
  // "Font/Abc" and "abc" share the key "abc"; the resource search still uses the spelling of the
  // first request.
  std::string key = toLower(family);
  if (auto it = files_.find(key); it != files_.end()) return it->second;

  std::filesystem::path file;
  std::string how;
  if (Resources* res = resources()) {
    if (auto found = res->find("Font/" + std::string(family), kFontExtensions)) {
      file = *found;
      how = "resource";
    }
  }
  if (file.empty()) {
    file = matchInstalled(family, true);
    how = "installed";
  }
  if (file.empty()) {
    file = matchInstalled(family, false);
    how = "nearest installed";
  }
  if (file.empty()) {
    file = matchInstalled(kJapaneseFamily, false);
    how = "fallback";
  }
  if (file.empty())
    log().error("font " + std::string(family) + ": no font found, not even " +
                std::string(kJapaneseFamily) + "; text will not show");
  else
    log().info("font " + std::string(family) + " >- " + file.string() + " (" + how + ")");
  // An empty path is stored too. Map entries do not move when others are added, so the returned
  // reference stays good.
  return files_[key] = file;
}

TTF_Font* FontLibrary::font(std::string_view family, int pixelSize) {
  const std::filesystem::path& file = resolve(family);
  if (file.empty() || pixelSize <= 0) return nullptr;
  // Keyed by file rather than family, so two names that resolve to one file share an open font.
  auto key = std::make_pair(file, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* opened = nullptr;
  if (ensureTtf()) {
    opened = TTF_OpenFont(file.c_str(), pixelSize);
    // Full hinting snaps a glyph at the bottom of the font's box (an underscore) off the
    // rendered line at some small sizes; light hinting keeps it.
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    if (!opened)
      log().error("font " + file.string() + " at " + std::to_string(pixelSize) +
                  " px: " + TTF_GetError());
  }
  // A null is cached as well, which stops a font that cannot be opened from being tried again
  // every frame.
  return open_[key] = opened;
}

}  // namespace engine
