/*
 * Turns bytes into Base64 text and back. Encode sizes its output exactly and fills it group by
 * group. Decode runs a fast loop over plain groups and, at the first group that needs care, goes
 * on one character at a time, reporting errors through Fail. Both rest on one alphabet, from which
 * the decode table is built at compile time.
 */
#include "game/data/Base64.h"

#include <array>
#include <cstdint>

#include "game/data/DataError.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers are negative, so a sign test tells them from the values 0 to 63.
constexpr int8_t kSkip = -2;
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSkip;
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

[[noreturn]] void Fail(const std::string& what, size_t offset) {
  throw DataError("Base64: " + what + " at offset " + std::to_string(offset));
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and no bytes give
  // none.
  out.resize((bytes.size() + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
    o += 4;
  }
  // One or two bytes are left over: 'M' alone (77) becomes "TQ==".
  if (i < n) {
    uint32_t v = uint32_t{in[i]} << 16;
    if (i + 1 < n) v |= uint32_t{in[i + 1]} << 8;
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

std::string Base64::Decode(std::string_view text) {
  std::string out(text.size() / 4 * 3, '\0');
  char* o = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  // Fast path over whole groups of four alphabet characters; everything else (spaces, padding,
  // errors) is left to the careful loop below.
  for (; i + 4 <= text.size(); i += 4) {
    int a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
    // The OR is negative as soon as one value is. `i` still points at the start of the group, so
    // the careful loop reads it again from there.
    if ((a | b | c | d) < 0) break;
    uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
    o[0] = static_cast<char>(v >> 16);
    o[1] = static_cast<char>((v >> 8) & 0xFF);
    o[2] = static_cast<char>(v & 0xFF);
    o += 3;
  }
  uint32_t group = 0;
  int count = 0;    // characters in the current group of four
  int padding = 0;  // '=' seen so far; only more '=' and spaces may follow the first
  size_t groupStart = 0;
  for (; i < text.size(); ++i) {
    unsigned char c = in[i];
    int8_t v = kDecode[c];
    if (v == kSkip) continue;
    if (count == 0) groupStart = i;
    if (c == '=') {
      // Two characters carry 12 bits, the fewest that hold a byte.
      if (count < 2) Fail("padding '=' in the first half of a group", i);
      ++padding;
      ++count;
    } else {
      if (v == kInvalid) Fail("invalid character " + std::to_string(int{c}), i);
      // `padding` is not reset between groups, so data in a group after a padded one also ends
      // here.
      if (padding > 0) Fail("data after padding", i);
      group = (group << 6) | static_cast<uint32_t>(v);
      ++count;
    }
    // For "TQ==" the group holds 19 * 64 + 16 = 1232; shifted left by 12 it is 5046272, whose top
    // byte is 77.
    if (count == 4) {
      // Skipped spaces make the text longer than its groups, so the output always has room.
      group <<= 6 * padding;
      *o++ = static_cast<char>(group >> 16);
      if (padding < 2) *o++ = static_cast<char>((group >> 8) & 0xFF);
      if (padding < 1) *o++ = static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  if (count != 0) Fail("incomplete group of " + std::to_string(count) + " characters", groupStart);
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}
