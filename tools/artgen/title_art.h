#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The pictures of the way into the game: the splash emblem ("Sprites/logo"), the title's
// marshland ("Sprites/title/bg"), the title logos (Japanese "Sprites/ttl1", English
// "Sprites/ttl2"), the opening's story pieces ("Sprites/op/..."), and the window icon
// ("Sprites/icon").
const std::vector<Picture>& titlePictures();

}  // namespace artgen
