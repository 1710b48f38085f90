#pragma once
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// A breeding pot in each of its states: 0 locked (chained stone), 1 empty (open clay mouth),
// 2 incubating (lidded and warm), 3 ready (glowing, a cocoon peeking out).
void drawPot(const Canvas& c, int state);
// The collection grounds' pictures: the pots "Sprites/tsubo/st0".."st3" (also used by the pot
// feeding scene), and the grounds' own background, tree, tent, present spot and buttons.
const std::vector<Picture>& groundsPictures();

}  // namespace artgen
