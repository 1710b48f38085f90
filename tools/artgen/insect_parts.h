#pragma once
// The drawing of one insect, seen from above with its head up, in its own units: about 100 across
// the body, centred near the origin. insect_art fits these onto pictures.
#include <vector>

#include "tools/artgen/insect_style.h"

namespace artgen {

void drawBeetle(cairo_t* cr, const InsectStyle& style, int frame);     // beetles and stag beetles
void drawButterfly(cairo_t* cr, const InsectStyle& style, int frame);  // wings spread on frame 1

// A tooth on the edge of a horn or jaw: where along it (0 base, 1 tip), how far it stands out and
// on which edge (+1 the left of the direction of growth, -1 the right).
struct Tooth {
  double t, size;
  int side;
};

// The outline of a tapering spike grown along a quadratic curve from `base` through `bend` to
// `tip`, `baseWidth` wide at the root and `tipWidth` at the point; `fork` splits the point in two.
std::vector<Point> spikeOutline(Point base, Point bend, Point tip, double baseWidth,
                                double tipWidth, const std::vector<Tooth>& teeth = {},
                                double fork = 0);

// Paints a filled body part with the house lighting (from the top-left): the current path,
// which is kept so that patterns can clip to it.
void lightFill(cairo_t* cr, Rgb base, double cx, double cy, double radius, bool metallic = false,
               double shimmer = 0);
// The shine and rim light of a glossy part, and the gold line of a gilded one, inside the
// current path (kept).
void gleam(cairo_t* cr, const InsectStyle& s, double cx, double cy, double rx, double ry);

// The crown of the rarest, `width` across, its band centred at (cx, cy): five gold points with
// jewels.
void drawCrown(cairo_t* cr, double cx, double cy, double width);

}  // namespace artgen
