#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// Colour codes as scene files and game code write them: '#' and two hex digits (either case) per
// channel, red, green, blue, and with `Alpha::Allowed` optionally alpha ("#FF8000",
// "#00ff0080"). Without alpha digits the alpha is 1. Anything else reads as none: a missing '#',
// a wrong length, a character that is not a hex digit.
enum class Alpha { Refused, Allowed };
std::optional<Color> parseColorCode(std::string_view text, Alpha alpha = Alpha::Refused);

}  // namespace engine
