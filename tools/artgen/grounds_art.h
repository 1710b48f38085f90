#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// A breeding pot in each of its states: 0 locked (chained stone), 1 empty (open clay mouth),
// 2 incubating (lidded and warm), 3 ready (glowing, a cocoon peeking out).
void drawPot(const Canvas& c, int state);
// A sprite sheet: named cells of one size side by side in one picture, with its JSON beside it.
struct Sheet {
  std::string path;
  int cell;
  std::vector<std::pair<std::string, std::function<void(const Canvas&)>>> sprites;
};

// The collection grounds' sheets: the kind marks over ready pots "Sprites/bicon" (bicon_0 stag
// beetle, bicon_1 beetle, bicon_2 butterfly) and the battles left "Sprites/ika" (ika_0..ika_3).
const std::vector<Sheet>& groundsSheets();

// The collection grounds' pictures: the pots "Sprites/tsubo/st0".."st3" (also used by the pot
// feeding scene), and the grounds' own background, tree, tent, present spot and buttons.
const std::vector<Picture>& groundsPictures();

}  // namespace artgen
