// The promotion banner list as the download worker reads it. The input's first line is the
// base address (a settings value), its second the game's own package id, the rest the list
// text. Every record kept must be whole, and the shared list must hand each one out.
#include <string>

#include "game/services/VorlBannerList.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

namespace {

std::string_view NextLine(std::string_view& text) {
  size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

}  // namespace

int BannerListInput(const uint8_t* data, size_t size) {
  std::string_view text = AsText(data, size);
  std::string_view base = NextLine(text);
  std::string_view self = NextLine(text);
  VorlBannerList::Parsed parsed = VorlBannerList::Parse(text, base, self);
  for (const VorlBannerList::Entry& entry : parsed.entries) {
    for (const char* field : {"type", "bntype", "title", "image", "link"})
      if (!entry.count(field)) Fail(std::string("a kept record without ") + field);
    if (entry.count("pkgname")) Fail("a kept record still names its package");
  }
  VorlBannerList list(parsed.entries);
  if (list.count() != parsed.entries.size()) Fail("the shared list lost records");
  for (size_t i = 0; i <= list.count(); ++i) {
    auto picked = list.pick([i](size_t) { return i; });
    if (picked.has_value() != (i < parsed.entries.size()))
      Fail("the shared list picks outside its records");
  }
  return 0;
}

}  // namespace fuzz

MARROWFEN_FUZZ_ENTRY(fuzz::BannerListInput)
