#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The encyclopedia's and the skill list's pictures: the two backgrounds, the entry cards with
// their face and badge windows, the mark of a type not found yet, the counter's book, the page
// arrows and the title ribbon ("Sprites/catalogue/...").
const std::vector<Picture>& cataloguePictures();

}  // namespace artgen
