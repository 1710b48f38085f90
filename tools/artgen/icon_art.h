#pragma once
#include "tools/artgen/art_canvas.h"

namespace artgen {

// Each draws into the whole canvas (any size; square ones look best square).
void drawCoin(const Canvas& c);
void drawNut(const Canvas& c);
void drawCircle(const Canvas& c);                   // plain white, for tinting
void drawSquare(const Canvas& c);                   // plain white, for tinting
void drawPanel(const Canvas& c);                    // rounded window frame, light inside
void drawButton(const Canvas& c);                   // rounded, raised, white-ish for tinting
void drawGroundTile(const Canvas& c, Seeded& rng);  // seamless soil with grass tufts

// The pictures every scene may use: coin, nut, plain shapes, panel, button, ground tile.
const std::vector<Picture>& commonPictures();

}  // namespace artgen
