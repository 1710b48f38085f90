#pragma once
#include <string>

#include "tools/artgen/art_canvas.h"

namespace artgen {

enum class Horn { None, Rhino, Stag, Twin };

// How one insect looks. Seen from above, head to the right (the game mirrors it to face left).
struct InsectStyle {
  Rgb shell = Rgb::hex(0x6b3a1f);  // wing cases and thorax
  Rgb legs = Rgb::hex(0x2a1a10);
  Horn horn = Horn::Rhino;
  double size = 1;   // 1: a body about 110 px long
  double width = 1;  // body breadth relative to a stocky beetle
  double hornLength = 1;
  int spots = 0;  // round marks on the wing cases
  Rgb spotColor = Rgb::hex(0x101010);

  // A style drawn from the key, so every insect looks its own and always the same.
  static InsectStyle seeded(const std::string& key);
};

// Canvas size that fits the insect with its legs and horns.
int insectWidth(const InsectStyle& style);
int insectHeight(const InsectStyle& style);

// Draws walk frame 1 or 2 (the legs of each tripod swapped) centred on the canvas.
void drawInsect(const Canvas& canvas, const InsectStyle& style, int frame);

}  // namespace artgen
