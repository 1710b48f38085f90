/*
 * Checks the Base64 codec in both directions: fixed pairs must match through Encode and Decode, a
 * long run of bytes must survive the round trip, and malformed text must make Decode throw a
 * DataError whose whole message is compared, offset included.
 */
#include <gtest/gtest.h>

#include "game/data/Base64.h"
#include "game/data/DataError.h"

namespace {

TEST(Base64Test, StandardVectorsBothWays) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\xBF", 3), "+/+/"},  // the two last characters of the alphabet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64Test, EveryByteValueRoundTripsWithoutLineBreaks) {
  std::string bytes;
  // 256 leaves a remainder of 1 when divided by 3, so each round moves a value to another place in
  // its 3-byte group. The 1024 bytes also end in a group of one.
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  }
  std::string text = Base64::Encode(bytes);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), bytes);
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy "), "foobar");  // breaks between groups are skipped
}

TEST(Base64Test, RejectsTextThatIsNotBase64) {
  struct Case {
    const char* text;
    // Offsets count from 0. A short group is reported at its start, misplaced data at its own
    // place: in "Zm=v" the v is at 3.
    const char* problem;
  } cases[] = {
      {"Zm9v!mFy", "invalid character 33 at offset 4"},
      {"Zm9vY", "incomplete group of 1 characters at offset 4"},
      {"Zg=", "incomplete group of 3 characters at offset 0"},
      {"Z===", "padding '=' in the first half of a group at offset 1"},
      {"Zg==Zm9v", "data after padding at offset 4"},
      {"Zm=v", "data after padding at offset 3"},
  };
  for (const Case& c : cases) {
    try {
      Base64::Decode(c.text);
      ADD_FAILURE() << c.text << " decoded";
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Base64: ") + c.problem) << c.text;
    }
  }
}

}  // namespace
