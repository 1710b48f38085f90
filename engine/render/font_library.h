#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Resources;

// Fonts by family name. A name is first looked up as the font resource "Font/<name>" (.ttf or
// .otf, under the assets or the generated folder), then among the installed fonts through
// fontconfig. A family that is not installed, or whose nearest match cannot show Japanese, falls
// back to a Japanese-capable family, since every label may carry Japanese text.
class FontLibrary {
 public:
  static constexpr std::string_view kDefaultFamily = "DelaGothicOne";
  static constexpr std::string_view kJapaneseFamily = "IPAGothic";

  explicit FontLibrary(Resources* resources = nullptr) : resources_(resources) {}
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The file for a family name or "Font/<name>" path; empty when no font at all is found.
  const std::filesystem::path& resolve(std::string_view family);
  // The open font for `family` at `pixelSize` (cached per file and size); null when none.
  TTF_Font* font(std::string_view family, int pixelSize);

  // An installed family's file through fontconfig; empty when fontconfig finds nothing. With
  // `exact`, only a font whose family name matches counts.
  static std::filesystem::path matchInstalled(std::string_view family, bool exact);

 private:
  Resources* resources() const;

  Resources* resources_;
  std::map<std::string, std::filesystem::path> files_;  // lower-cased family -> file
  std::map<std::pair<std::filesystem::path, int>, TTF_Font*> open_;
};

}  // namespace engine
