#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The pictures of the panel shown when the saved record cannot be read: a torn record card
// with a worried beetle beside it ("Sprites/savebroken") and the dusky fen behind the panel
// ("Sprites/savebroken_back").
const std::vector<Picture>& savebrokenPictures();

}  // namespace artgen
