#pragma once
#include <string>
#include <string_view>

// Base64 of the standard alphabet (A-Z a-z 0-9 + /) with '=' padding and no line breaks.
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Throws DataError ("Base64: ...", naming the offset) for text that is not Base64. Spaces and
  // line breaks between the characters are skipped; everything else must belong to the alphabet,
  // padding may only end the text and the length must be a multiple of four.
  static std::string Decode(std::string_view text);
};
