// Values placed in the query of a report or a store link. The encoding must hold only the
// unreserved characters and %XX escapes, escape every other byte, and decode to the input.
#include <string>

#include "engine/platform/http_client.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower-case escapes are not what the encoder writes
}

}  // namespace

int QueryEncoderInput(const uint8_t* data, size_t size) {
  std::string_view input = AsText(data, size);
  std::string encoded = engine::HttpClient::percentEncode(input);
  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    auto c = static_cast<unsigned char>(encoded[i]);
    if (Unreserved(c)) {
      decoded.push_back(static_cast<char>(c));
      continue;
    }
    if (c != '%' || i + 2 >= encoded.size() || HexDigit(encoded[i + 1]) < 0 ||
        HexDigit(encoded[i + 2]) < 0)
      Fail("the encoding holds a character a query cannot carry: " + encoded);
    auto byte =
        static_cast<unsigned char>(HexDigit(encoded[i + 1]) * 16 + HexDigit(encoded[i + 2]));
    if (Unreserved(byte)) Fail("an unreserved character was escaped: " + encoded);
    decoded.push_back(static_cast<char>(byte));
    i += 2;
  }
  if (decoded != input) Fail("the encoding does not decode to its input");
  return 0;
}

}  // namespace fuzz

MARROWFEN_FUZZ_ENTRY(fuzz::QueryEncoderInput)
