#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The battle's own sprites: nuts, leaves, bars, markers, weather, hazards and panels.
const std::vector<Picture>& battlePictures();

const std::vector<Picture>& nutPictures();      // "Sprites/kinomi1".., the leaves
const std::vector<Picture>& weatherPictures();  // particles, weather, hazards

}  // namespace artgen
