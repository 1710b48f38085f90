#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The store's pictures: the shop wall with its awning and two shelves, the baskets the nuts sit
// in, the price tag, the free-coin video button, the shop's sign and the notes of its words and its
// free-coin offer ("Sprites/store/...").
const std::vector<Picture>& storePictures();

}  // namespace artgen
