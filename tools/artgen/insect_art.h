#pragma once
#include "tools/artgen/art_canvas.h"
#include "tools/artgen/insect_style.h"

namespace artgen {

// Both walk frames, fitted alike so the insect does not jump between them: head up, or turned by
// `turnDegrees` clockwise (90: head to the right).
void drawInsectFrames(const Canvas& first, const Canvas& second, const InsectStyle& style,
                      double turnDegrees = 0);

// The face for panels and cards: the insect turned three-quarters on a soft round backdrop,
// its ring silver on rarer insects and gold on the rarest.
void drawInsectFace(const Canvas& canvas, const InsectStyle& style);

}  // namespace artgen
