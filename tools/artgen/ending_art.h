#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The chip award's and the ending's pictures: the ten area chips ("Sprites/chip/chip1".."chip10",
// each its own colour and gem), the empty socket of a chip not yet won ("Sprites/chip/empty"),
// the award's sunburst ("Sprites/chip/bg"); the ending's evening sky over the launch meadow
// ("Sprites/ending/sky"), the rocket, the hero seen from the side, the lift-off flame and a
// puff of smoke ("Sprites/ending/rocket", "hero", "flame", "smoke").
const std::vector<Picture>& endingPictures();

}  // namespace artgen
