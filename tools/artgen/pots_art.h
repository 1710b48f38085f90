#pragma once
#include "tools/artgen/art_canvas.h"

namespace artgen {

// The pot feeding scene's pictures: its background "Sprites/tsubo_bg", the nut shelf
// "Sprites/tsubo_shelf", the feeding tray and its slots "Sprites/tsubo_tray" and
// "Sprites/tsubo_slot", the tier badges "Sprites/tsubo_tier1", "_tier5", "_tier10", "_tier30",
// the feed and pot level-up buttons "Sprites/tsubo_feed" and "Sprites/tsubo_lvup", and the
// tutorial's pointer "Sprites/tsubo_arrow". The pots themselves are the grounds' pictures.
const std::vector<Picture>& potsPictures();

}  // namespace artgen
