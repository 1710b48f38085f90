#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The world map's pictures: each area's island ("Sprites/map/area1".."area11"), a locked island,
// the collection grounds, the badges, the storm cloud, the ship, the guiding arrow and the
// settings gear, and the coin of a coin reward ("Sprites/coin/coin1").
const std::vector<Picture>& mapPictures();

}  // namespace artgen
