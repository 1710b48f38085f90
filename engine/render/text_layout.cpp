/*
 * Breaks UTF-8 text into lines for a given width, leaving all width questions to the caller's
 * `measure`. breakLines splits at newlines and hands each paragraph to breakParagraph, which fills
 * lines greedily with the runs found by pieces() and appends them to one shared vector. Offsets
 * are in bytes throughout; decodeUtf8 gives the step to the next character, so a cut does not fall
 * inside a valid sequence.
 */
#include "engine/render/text_layout.h"

namespace engine {

namespace {

// The ranges take in CJK punctuation too: 。 (0x3002) answers true here, so callers that care must
// ask isClosing as well.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that must not begin a line.
bool isClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．,.」』）)】〉》！？!?ー…・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜～";
  return kClosing.find(c) != std::u32string_view::npos;
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t i, std::size_t* length) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b = byte(i);
  // The lead byte's top bits give the length; a stray continuation byte gives 0. For é, 0xC3 >> 5
  // is 6, so n is 2, and the loop below makes (0x03 << 6) | 0x29 = 0xE9.
  std::size_t n = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
  // A sequence cut off by the end of the text is turned away here, before the loop could read past
  // it.
  if (n == 0 || i + n > text.size()) {
    *length = 1;
    return n == 1 ? b : 0xFFFD;
  }
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      *length = 1;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  *length = n;
  return c;
}

namespace {

struct Piece {
  std::size_t begin, end;  // bytes, the piece's visible part
  std::size_t spaceEnd;    // end of the spaces that follow it
};

// Words and CJK characters of one paragraph, with the spaces after each.
std::vector<Piece> pieces(std::string_view text) {
  std::vector<Piece> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t begin = i, len = 0;
    char32_t c = decodeUtf8(text, i, &len);
    i += len;
    if (c != ' ' && !isCjk(c)) {
      while (i < text.size()) {
        char32_t next = decodeUtf8(text, i, &len);
        if (next == ' ' || (isCjk(next) && !isClosing(next))) break;
        i += len;
      }
    } else if (c != ' ') {
      while (i < text.size()) {
        char32_t next = decodeUtf8(text, i, &len);
        if (!isClosing(next)) break;
        i += len;
      }
    }
    std::size_t end = (c == ' ') ? begin : i;
    if (c == ' ') i = begin;
    while (i < text.size() && text[i] == ' ') ++i;
    if (end == begin && !out.empty()) {
      out.back().spaceEnd = i;  // leading spaces join the previous piece
    } else {
      // "ab cd" gives {0, 2, 3} and {3, 5, 5}.
      out.push_back({begin, end, i});
    }
  }
  return out;
}

void breakParagraph(std::string_view text, float maxWidth,
                    const std::function<float(std::string_view)>& measure,
                    std::vector<std::string>& lines) {
  if (maxWidth <= 0 || measure(text) <= maxWidth) {
    lines.emplace_back(text);
    return;
  }
  auto parts = pieces(text);
  std::size_t lineBegin = 0, lineEnd = 0;  // lineEnd excludes trailing spaces
  bool empty = true;
  for (const Piece& p : parts) {
    // The test on lineEnd keeps spaces that open a paragraph from becoming a blank line. With a
    // limit of 5 and one unit a byte, "ab cd ef" becomes "ab cd" and "ef".
    if (!empty && lineEnd > lineBegin &&
        measure(text.substr(lineBegin, p.end - lineBegin)) > maxWidth) {
      lines.emplace_back(text.substr(lineBegin, lineEnd - lineBegin));
      empty = true;
    }
    if (empty) lineBegin = p.begin;
    // A piece too wide for a line of its own is cut between characters.
    std::size_t start = lineBegin;
    if (empty && measure(text.substr(p.begin, p.end - p.begin)) > maxWidth) {
      std::size_t i = p.begin, len = 0;
      while (i < p.end) {
        decodeUtf8(text, i, &len);
        // `i > start` gives each cut line at least one character, even one wider than the limit.
        // At limit 3, "abcdefg" yields "abc" and "def", and "g" opens the line that later pieces
        // may join.
        if (i > start && measure(text.substr(start, i + len - start)) > maxWidth) {
          lines.emplace_back(text.substr(start, i - start));
          start = i;
        }
        i += len;
      }
      lineBegin = start;
    }
    lineEnd = p.end;
    empty = false;
  }
  if (!empty) lines.emplace_back(text.substr(lineBegin, lineEnd - lineBegin));
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view paragraph = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    breakParagraph(paragraph, maxWidth, measure, lines);
    if (nl == std::string_view::npos) break;
    // At most text.size(), which substr accepts, so a final newline yields one more, empty
    // paragraph.
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine
