#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines: at every '\n', and, when maxWidth > 0, wherever the next piece
// would pass maxWidth. Pieces are words (a break after spaces, which then vanish at the line's
// end) or single CJK characters (Japanese has no spaces; a closing mark or small kana stays on
// the line of the character before it). A piece wider than a whole line is cut between
// characters. `measure` answers the width of a run of text.
std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure);

// The code point starting at text[i] and the length of its UTF-8 sequence; malformed bytes
// read as U+FFFD of length 1, so no input can stall a scan.
char32_t decodeUtf8(std::string_view text, std::size_t i, std::size_t* length);

}  // namespace engine
