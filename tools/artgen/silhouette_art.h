#pragma once
#include "tools/artgen/art_canvas.h"
#include "tools/artgen/insect_style.h"

namespace artgen {

// The encyclopedia's mark of an insect not found yet: its shape alone, turned as on its face,
// with no backdrop, so a tint of black leaves the insect's outline and nothing round about it.
// Drawn in a deep ink that reads as the insect's shadow even untinted.
void drawInsectSilhouette(const Canvas& canvas, const InsectStyle& style);

// The silhouette of a master row as a picture, "Char/KEY_sil" beside its face "Char/KEY".
Picture insectSilhouette(const InsectRow& row);

}  // namespace artgen
