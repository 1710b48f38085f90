#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The skill effects' sprites, "Sprites/fx/<name>": claws, thrusts, blasts and fireworks,
// pincers, whirlwinds, the press, the drain, the boost aura, beams and shots. Things that point
// point up (the picture's top), as the skills turn them to face their target.
const std::vector<Picture>& effectPictures();

}  // namespace artgen
