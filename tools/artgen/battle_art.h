#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The battle's own sprites: nuts, leaves, bars, markers, weather, hazards and panels.
const std::vector<Picture>& battlePictures();

}  // namespace artgen
