/*
 * Paints map islands, badges, a ship and other small symbols with Cairo, and offers them as a
 * table of names, sizes and draw functions. mapPictures builds the table on its first call;
 * nothing is painted until an entry's function is run on a canvas. The area, locked and base
 * pictures seed a random stream with their own name, let drawIsland lay the ground and then add a
 * motif, except that area 11 builds a dome instead. That one stream feeds ground and scatter in
 * turn, so an added or removed draw shifts whatever follows it in the same picture. Later shapes
 * cover earlier ones, so the order of calls is the layering.
 */
#include "tools/artgen/map_art.h"

#include <algorithm>
#include <string>

#include "tools/artgen/icon_art.h"

namespace artgen {
namespace {

// An island: a rounded landmass with a darker cliff band below it, seen from a little above.
struct Land {
  // drawIsland derives the outline colours from these two, so a new island needs no further
  // colours.
  Rgb top, cliff;
};

// Places 14 points round an ellipse and varies their radius between 0.9 and 1.05 of the nominal
// one, taking 14 draws from rng. The caller paints the path. The loop stops one step short of a
// full turn, so the first point is not repeated.
void islandPath(cairo_t* cr, double cx, double cy, double rx, double ry, Seeded& rng) {
  std::vector<Point> rim;
  for (int i = 0; i < 14; ++i) {
    // With drawIsland's radius of 0.44 of the width, the farthest point lies at 0.44 * 1.05 =
    // 0.462 from the middle, which leaves a small margin for the outline.
    double a = kTau * i / 14, k = rng.between(0.9, 1.05);
    rim.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  smoothPath(cr, rim);
}

// The base every island stands on; answers nothing, leaves the top clipped for the motif.
void drawIsland(const Canvas& c, const Land& land, Seeded& rng) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  dropShadow(cr, w / 2, h * 0.8, w * 0.42, h * 0.08, 0.35);
  // The cliff: the same outline moved down.
  Seeded again = rng;
  // The copy must be taken before rng is drawn from: both calls then see the same numbers, and the
  // cliff matches the top exactly, a tenth of the height lower. Using rng twice would give two
  // different coastlines.
  islandPath(cr, w / 2, h * 0.6, w * 0.44, h * 0.26, again);
  fillOutlined(cr, land.cliff, outlineOf(land.cliff), w * 0.02);
  // This call advances the caller's rng, so the motif's scatter continues after the numbers that
  // shaped the rim.
  islandPath(cr, w / 2, h * 0.5, w * 0.44, h * 0.26, rng);
  fillShine(cr, land.top, w * 0.4, h * 0.4, w * 0.5);
  // The stroke below reuses the rim path, so it counts on fillShine leaving that path in place.
  setColor(cr, outlineOf(land.top));
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke(cr);
}

// (x, y) is neither foot nor crown centre: the trunk ends at y + 0.35s and the crown is centred at
// y - 0.3s. The crown reaches down to y + 0.05s and so hides the trunk's upper end, which is why
// the trunk is painted first.
void tree(cairo_t* cr, double x, double y, double s, Rgb leaves) {
  setColor(cr, palette::kWoodDark);
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.1, s * 0.16, s * 0.45);
  cairo_fill(cr);
  ellipsePath(cr, x, y - s * 0.3, s * 0.35, s * 0.35);
  shadeOutlined(cr, leaves, x, y - s * 0.3, s * 0.35, s * 0.05);
}
// Unlike in tree, y is the foot of the shape here, and the tip stands s above it.
void pine(cairo_t* cr, double x, double y, double s, Rgb leaves, bool snow) {
  polygonPath(cr, {{x, y - s}, {x + s * 0.4, y}, {x - s * 0.4, y}});
  fillOutlined(cr, leaves, outlineOf(leaves), s * 0.05);
  if (!snow) return;
  // The cap follows the tree's flanks: 0.45s below the tip the half-width is 0.4 * 0.45 = 0.18 of
  // s. Change the tree's slope and these numbers must change with it.
  polygonPath(cr, {{x, y - s}, {x + s * 0.18, y - s * 0.55}, {x - s * 0.18, y - s * 0.55}});
  fillOutlined(cr, kWhite, Rgb::hex(0x9fb4c8), s * 0.03);
}
// (x, y) is the foot of the trunk. The trunk bends to the right and ends at (x + 0.15s, y - s),
// the same point the leaves start from, so the two must move together.
void palm(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + s * 0.1, y - s * 0.4, x + s * 0.05, y - s * 0.7, x + s * 0.15, y - s);
  strokeOutlined(cr, Rgb::hex(0xa87a48), palette::kWoodDark, s * 0.1, s * 0.03);
  for (double a : {-150.0, -110.0, -70.0, -30.0, 10.0}) {
    leafPath(cr, x + s * 0.15, y - s, s * 0.55, s * 0.14, a + 90);
    fillOutlined(cr, Rgb::hex(0x3fae49), Rgb::hex(0x1d5e27), s * 0.03);
  }
}
// Scatters n short strokes whose roots lie within the given box; the tips rise 8 to 16 units above
// them and may pass its upper edge. Lengths and line width are in canvas units and do not grow
// with the picture.
void blades(cairo_t* cr, Seeded& rng, double x0, double x1, double y0, double y1, Rgb c, int n) {
  setColor(cr, c);
  cairo_set_line_width(cr, 2.5);
  for (int i = 0; i < n; ++i) {
    double x = rng.between(x0, x1), y = rng.between(y0, y1);
    // A new move_to starts a separate piece of the path, so the single stroke after the loop
    // paints the n blades together in one colour.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.between(-4, 4), y - rng.between(8, 16));
  }
  cairo_stroke(cr);
}

// Each area's motif on its island; (w, h) the canvas, the island top about (w/2, h/2).
void drawArea(const Canvas& c, int area) {
  // area must lie between 1 and 11, as it does in mapPictures, because area - 1 indexes the colour
  // table below without a check.
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
  // The seed contains the area number, so the areas do not share one coastline. Changing this text
  // reshapes the island and its scatter.
  Seeded rng("Sprites/map/area" + std::to_string(area));
  // Pairs of top and cliff colour in area order: area 5, the snow island, takes lands[4], whose
  // top is nearly white.
  static const Land lands[11] = {
      {Rgb::hex(0x7fd45a), Rgb::hex(0x8a5a32)}, {Rgb::hex(0xf0d283), Rgb::hex(0xb98a45)},
      {Rgb::hex(0x4fbf63), Rgb::hex(0xe6cf8e)}, {Rgb::hex(0x3d8a45), Rgb::hex(0x5e3f25)},
      {Rgb::hex(0xf4f8ff), Rgb::hex(0x8fa8c2)}, {Rgb::hex(0x6aa38a), Rgb::hex(0x4b5e4a)},
      {Rgb::hex(0xd98a4e), Rgb::hex(0x9b4f2a)}, {Rgb::hex(0xc9a36b), Rgb::hex(0x6a4a6e)},
      {Rgb::hex(0x5a4a48), Rgb::hex(0x2e2222)}, {Rgb::hex(0xeef3ff), Rgb::hex(0xb9c7e6)},
      {Rgb::hex(0x3f7fd0), Rgb::hex(0x1f4a8a)}};
  // Painted ahead of drawIsland so that the puffs lie behind the island.
  if (area == 10) {
    // A storm island drifting on clouds: no cliff, puffs beneath.
    for (int i = 0; i < 6; ++i) {
      // The puffs are centred on the island: i - 2.5 runs from -2.5 to 2.5, which puts them from
      // 0.35 of the width left of the middle to 0.35 right of it. Odd ones sit slightly lower.
      double x = cx + (i - 2.5) * w * 0.14, y = cy + h * 0.16 + (i % 2) * h * 0.04;
      ellipsePath(cr, x, y, w * 0.12, h * 0.09);
      fillOutlined(cr, Rgb::hex(0xd9e2f2), Rgb::hex(0x8c9ab8), w * 0.012);
    }
  }
  if (area == 11) {
    // Undersea: a dome of water over the sea floor.
    ellipsePath(cr, cx, cy, w * 0.46, h * 0.4);
    fillShine(cr, Rgb::hex(0x2f86d6), cx - w * 0.1, cy - h * 0.1, w * 0.5);
    setColor(cr, Rgb::hex(0x14477e));
    cairo_set_line_width(cr, w * 0.02);
    cairo_stroke(cr);
    // The sea floor covers the lower part of the dome; the weeds come after it so that their roots
    // show in front of the sand.
    ellipsePath(cr, cx, cy + h * 0.22, w * 0.36, h * 0.1);
    fillOutlined(cr, Rgb::hex(0xe0c98e), Rgb::hex(0x8a6f3a), w * 0.012);
    for (double x : {-0.2, 0.0, 0.22}) {
      cairo_move_to(cr, cx + x * w, cy + h * 0.24);
      // The two control points pull 14 units to opposite sides, giving the weed an S-bend while
      // its root and tip share one x.
      cairo_curve_to(cr, cx + x * w - 14, cy + h * 0.1, cx + x * w + 14, cy, cx + x * w,
                     cy - h * 0.1);
      strokeOutlined(cr, Rgb::hex(0x3fbf6a), Rgb::hex(0x1d5e35), w * 0.03, w * 0.008);
    }
    for (int i = 0; i < 6; ++i) {
      // The centres stay at or above cy + 0.05h, clear of the sea floor, whose upper edge is at
      // 0.22 - 0.1 = 0.12h below the middle.
      ellipsePath(cr, cx + rng.between(-0.3, 0.3) * w, cy + rng.between(-0.3, 0.05) * h, 5, 5);
      fillOutlined(cr, Rgb::hex(0xcfeaff), Rgb::hex(0x6aa6d8), 1.5, 0.8);
    }
    // Leaves before drawIsland, since the dome and sea floor take the place of an island.
    return;
  }
  drawIsland(c, lands[area - 1], rng);
  // Common size for trees, pines and palms; on a 256-wide canvas it is about 56.
  double s = w * 0.22;
  switch (area) {
    case 1:  // meadow: flowers and a round tree
      // The grass goes first so that the flowers lie on top. It also draws from the same rng, so
      // changing the count of 40 moves the flowers.
      blades(cr, rng, cx - w * 0.3, cx + w * 0.3, cy - h * 0.05, cy + h * 0.15, Rgb::hex(0x3f9a35),
             40);
      for (int i = 0; i < 8; ++i) {
        double x = rng.between(cx - w * 0.3, cx + w * 0.3),
               y = rng.between(cy - h * 0.05, cy + h * 0.15);
        starPath(cr, x, y, 6, 3, 5);
        fillOutlined(cr, i % 2 ? Rgb::hex(0xff8fb8) : Rgb::hex(0xfff07a), Rgb::hex(0xa05050), 1);
      }
      tree(cr, cx + w * 0.15, cy - h * 0.02, s, Rgb::hex(0x4caf3f));
      break;
    case 2:  // desert: dunes and a cactus
      for (double d : {-0.18, 0.12}) {
        ellipsePath(cr, cx + d * w, cy + h * 0.05, w * 0.18, h * 0.07);
        fillOutlined(cr, Rgb::hex(0xe3bd62), Rgb::hex(0xb98a45), 2);
      }
      // The stem spans 0.05w to 0.12w right of the middle, and the arm below starts at 0.12w, so
      // the two touch.
      roundedRectPath(cr, cx + w * 0.05, cy - h * 0.2, w * 0.07, h * 0.24, w * 0.035);
      fillOutlined(cr, Rgb::hex(0x4f9e4a), Rgb::hex(0x24552a), 2.5);
      roundedRectPath(cr, cx + w * 0.12, cy - h * 0.15, w * 0.05, h * 0.1, w * 0.025);
      fillOutlined(cr, Rgb::hex(0x4f9e4a), Rgb::hex(0x24552a), 2.5);
      break;
    case 3:  // jungle: palms on a green isle with a sandy rim
      palm(cr, cx - w * 0.15, cy + h * 0.08, s * 1.2);
      palm(cr, cx + w * 0.12, cy + h * 0.05, s);
      break;
    case 4:  // forest: dark round trees close together
      // Odd trees stand 0.08h lower than even ones, giving a staggered row. The colour factor
      // climbs from 0.9 at the left to 1.1 at the right, so neighbouring crowns stay distinct.
      for (int i = 0; i < 5; ++i)
        tree(cr, cx + (i - 2) * w * 0.13, cy + (i % 2 ? 0.06 : -0.02) * h, s * 0.9,
             Rgb::hex(0x2f6f33).scaled(0.9 + 0.05 * i));
      break;
    case 5:  // snow: snowy pines
      for (int i = 0; i < 3; ++i)
        pine(cr, cx + (i - 1) * w * 0.2, cy + h * 0.1, s * 1.1, Rgb::hex(0x2f7a52), true);
      break;
    case 6:  // marsh: a pond and reeds
      // The pond comes before the reeds, which may then stand in front of it.
      ellipsePath(cr, cx, cy + h * 0.03, w * 0.22, h * 0.08);
      fillOutlined(cr, Rgb::hex(0x4aa0b8), Rgb::hex(0x25596a), 2);
      blades(cr, rng, cx - w * 0.32, cx + w * 0.32, cy - h * 0.05, cy + h * 0.14,
             Rgb::hex(0x3d6b3a), 30);
      break;
    case 7:  // canyon: layered red rock mesas
      for (double d : {-0.16, 0.14}) {
        polygonPath(cr, {{cx + d * w - w * 0.12, cy + h * 0.1},
                         {cx + d * w - w * 0.08, cy - h * 0.16},
                         {cx + d * w + w * 0.08, cy - h * 0.16},
                         {cx + d * w + w * 0.12, cy + h * 0.1}});
        fillOutlined(cr, Rgb::hex(0xc8643a), Rgb::hex(0x6e2c14), 2.5);
        // The rock layer runs 0.1w to either side. The sloping flanks are about 0.098w from the
        // centre at this height, so the line spans the whole mesa; a new slope needs a new length.
        cairo_move_to(cr, cx + d * w - w * 0.1, cy - h * 0.04);
        cairo_line_to(cr, cx + d * w + w * 0.1, cy - h * 0.04);
        setColor(cr, Rgb::hex(0x9b4f2a));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
    case 8:  // dusk grassland: golden grass under an evening glow
      // The glow lies beneath the grass and the tree, so it tints the ground and leaves their
      // colours alone.
      glow(cr, cx, cy - h * 0.05, w * 0.4, h * 0.2, Rgb::hex(0xff9f5a), 0.5);
      blades(cr, rng, cx - w * 0.34, cx + w * 0.34, cy - h * 0.08, cy + h * 0.16,
             Rgb::hex(0xa8782e), 60);
      tree(cr, cx - w * 0.16, cy, s * 0.8, Rgb::hex(0x6a5a3a));
      break;
    case 9:  // volcano: a smoking cone with lava
      polygonPath(cr, {{cx - w * 0.28, cy + h * 0.12},
                       {cx - w * 0.06, cy - h * 0.24},
                       {cx + w * 0.06, cy - h * 0.24},
                       {cx + w * 0.28, cy + h * 0.12}});
      fillOutlined(cr, Rgb::hex(0x6a4a3e), Rgb::hex(0x2a1a14), 3);
      // The lava repeats the cone's two crater corners, so it must follow if the cone is reshaped.
      polygonPath(cr, {{cx - w * 0.06, cy - h * 0.24},
                       {cx + w * 0.06, cy - h * 0.24},
                       {cx + w * 0.02, cy - h * 0.05},
                       {cx - w * 0.03, cy - h * 0.1}});
      fillOutlined(cr, Rgb::hex(0xff6a1c), Rgb::hex(0xa02a0a), 2);
      glow(cr, cx, cy - h * 0.26, w * 0.14, h * 0.07, Rgb::hex(0xffb030), 0.6);
      break;
    case 10:  // a storm island: a dark cloud and a bolt over a pale meadow
      pine(cr, cx - w * 0.18, cy + h * 0.08, s * 0.8, Rgb::hex(0x5a8a6a), false);
      ellipsePath(cr, cx + w * 0.06, cy - h * 0.22, w * 0.2, h * 0.08);
      fillOutlined(cr, Rgb::hex(0x6a7080), Rgb::hex(0x30343e), 2);
      // The bolt starts at cy - 0.16h, a little above the cloud's lowest edge at cy - 0.14h, so no
      // gap opens between them.
      polygonPath(cr, {{cx + w * 0.06, cy - h * 0.16},
                       {cx + w * 0.0, cy - h * 0.04},
                       {cx + w * 0.05, cy - h * 0.04},
                       {cx - w * 0.01, cy + h * 0.08},
                       {cx + w * 0.12, cy - h * 0.08},
                       {cx + w * 0.07, cy - h * 0.08},
                       {cx + w * 0.12, cy - h * 0.16}});
      fillOutlined(cr, Rgb::hex(0xffe04a), Rgb::hex(0xa07a00), 1.5);
      break;
    default:
      break;
  }
}

void drawLocked(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Seeded rng("Sprites/map/locked");
  drawIsland(c, {Rgb::hex(0x9a9aa2), Rgb::hex(0x5e5e66)}, rng);
  // A padlock.
  double cx = w / 2, cy = h * 0.5, s = w * 0.16;
  // Cairo's y axis points down, so the arc from pi onward to a full turn is the upper half circle.
  // Its ends meet the top edge of the lock's body, which is painted afterwards and covers the
  // joint.
  cairo_arc(cr, cx, cy - s * 0.3, s * 0.55, M_PI, 0);
  setColor(cr, Rgb::hex(0x4a4a52));
  cairo_set_line_width(cr, s * 0.22);
  cairo_stroke(cr);
  roundedRectPath(cr, cx - s * 0.8, cy - s * 0.3, s * 1.6, s * 1.2, s * 0.2);
  shadeOutlined(cr, palette::kGold, cx, cy + s * 0.3, s, s * 0.1);
  ellipsePath(cr, cx, cy + s * 0.2, s * 0.16, s * 0.16);
  setColor(cr, palette::kGoldDark);
  cairo_fill(cr);
}

void drawGrounds(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Seeded rng("Sprites/map/base");
  drawIsland(c, {Rgb::hex(0x8fd16a), Rgb::hex(0x7a5030)}, rng);
  tree(cr, w * 0.5, h * 0.4, w * 0.34, Rgb::hex(0x3f9a3a));
  // Four pots round the great tree.
  for (int i = 0; i < 4; ++i) {
    // The outer pots, i = 0 and 3, sit higher than the inner two, which suggests a curve round the
    // trunk. Their x runs 0.26, 0.42, 0.58, 0.74, even about the middle.
    double x = w * (0.26 + 0.16 * i), y = h * (i % 3 == 0 ? 0.56 : 0.6);
    roundedRectPath(cr, x - w * 0.05, y - h * 0.05, w * 0.1, h * 0.09, w * 0.03);
    shadeOutlined(cr, Rgb::hex(0xc9703a), x, y, w * 0.06, 2);
  }
}

// Paints a disc with mark in white, centred by its measured ink and not by its advance or
// baseline.
void drawBadge(const Canvas& c, Rgb fill, const char* mark) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.44;
  ellipsePath(cr, w / 2, h / 2, r, r);
  shadeOutlined(cr, fill, w / 2, h / 2, r, r * 0.1);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, r * 1.3);
  cairo_text_extents_t e;
  // Measuring has to follow the choice of font and size, because the extents depend on both.
  cairo_text_extents(cr, mark, &e);
  // show_text starts at the baseline, so the bearings are taken off first. With y_bearing -40 and
  // height 40 the baseline lands 20 below the middle, and the ink reaches 20 above and 20 below
  // it.
  cairo_move_to(cr, w / 2 - e.x_bearing - e.width / 2, h / 2 - e.y_bearing - e.height / 2);
  setColor(cr, kWhite);
  cairo_show_text(cr, mark);
}

void drawCloud(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  const double puffs[][3] = {
      {0.3, 0.58, 0.2}, {0.5, 0.45, 0.26}, {0.7, 0.58, 0.2}, {0.5, 0.64, 0.22}};
  for (const auto& p : puffs) {
    // Both radii come from the width, so the puffs keep their proportions on a canvas that is not
    // square.
    ellipsePath(cr, w * p[0], h * p[1], w * p[2], w * p[2] * 0.8);
    // The light's centre is the same for the four puffs, and they have no outline, so they blend
    // into one cloud.
    fillShine(cr, Rgb::hex(0xb8c0cc), w * 0.4, h * 0.35, w * 0.5);
    // Drops the puff's path so that it cannot join the next one.
    cairo_new_path(cr);
  }
}

void drawShip(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // Hull.
  cairo_move_to(cr, w * 0.1, h * 0.6);
  // The deck line; the curves return to its left end and close the hull. The mast ends at this
  // same height, 0.14 + 0.46 = 0.6.
  cairo_line_to(cr, w * 0.9, h * 0.6);
  cairo_curve_to(cr, w * 0.82, h * 0.82, w * 0.7, h * 0.86, w * 0.5, h * 0.86);
  cairo_curve_to(cr, w * 0.3, h * 0.86, w * 0.18, h * 0.82, w * 0.1, h * 0.6);
  shadeOutlined(cr, palette::kWood, w * 0.5, h * 0.7, w * 0.4, w * 0.02);
  // Mast and sail.
  cairo_rectangle(cr, w * 0.48, h * 0.14, w * 0.04, h * 0.46);
  setColor(cr, palette::kWoodDark);
  cairo_fill(cr);
  polygonPath(cr, {{w * 0.54, h * 0.16}, {w * 0.84, h * 0.52}, {w * 0.54, h * 0.52}});
  fillOutlined(cr, Rgb::hex(0xfff6e0), palette::kInk, w * 0.015);
  polygonPath(cr, {{w * 0.46, h * 0.22}, {w * 0.46, h * 0.52}, {w * 0.22, h * 0.52}});
  fillOutlined(cr, Rgb::hex(0xff7a6a), palette::kInk, w * 0.015);
  // A little flag with a play mark: a video to watch.
  polygonPath(cr, {{w * 0.52, h * 0.06}, {w * 0.68, h * 0.1}, {w * 0.52, h * 0.14}});
  fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.01);
}

void drawArrow(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // Starts at the tip, near the bottom edge, so the arrow points down.
  polygonPath(cr, {{w * 0.5, h * 0.92},
                   {w * 0.88, h * 0.5},
                   {w * 0.64, h * 0.5},
                   {w * 0.64, h * 0.08},
                   {w * 0.36, h * 0.08},
                   {w * 0.36, h * 0.5},
                   {w * 0.12, h * 0.5}});
  shadeOutlined(cr, Rgb::hex(0xff5a4a), w * 0.5, h * 0.5, w * 0.5, w * 0.05);
}

void drawGear(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.4;
  std::vector<Point> rim;
  for (int i = 0; i < 32; ++i) {
    // Points go in pairs, two at full radius and two at 0.78 of it, so 32 points make 8 teeth. The
    // count must stay a multiple of 4 or the last tooth will not match the first.
    double a = kTau * i / 32, k = (i / 2) % 2 ? 0.78 : 1.0;
    rim.push_back({w / 2 + std::cos(a) * r * k, h / 2 + std::sin(a) * r * k});
  }
  polygonPath(cr, rim);
  shadeOutlined(cr, Rgb::hex(0x8a94a6), w / 2, h / 2, r, r * 0.06);
  // The hub is painted dark over the gear, not cut out, so it is not transparent.
  ellipsePath(cr, w / 2, h / 2, r * 0.3, r * 0.3);
  setColor(cr, Rgb::hex(0x3a4252));
  cairo_fill(cr);
}

}  // namespace

const std::vector<Picture>& mapPictures() {
  // Built once and kept until the program ends, so the returned reference stays valid.
  static const std::vector<Picture> table = [] {
    std::vector<Picture> t;
    // The function captures a by value, so it keeps its own area number after the loop has moved
    // on.
    for (int a = 1; a <= 11; ++a)
      t.push_back({"Sprites/map/area" + std::to_string(a), 256, 256,
                   [a](const Canvas& c) { drawArea(c, a); }});
    t.push_back({"Sprites/map/locked", 256, 256, drawLocked});
    t.push_back({"Sprites/map/base", 256, 256, drawGrounds});
    t.push_back({"Sprites/map/hatena", 96, 96,
                 [](const Canvas& c) { drawBadge(c, Rgb::hex(0x3a9ae0), "?"); }});
    t.push_back({"Sprites/map/bikkuri", 96, 96,
                 [](const Canvas& c) { drawBadge(c, Rgb::hex(0xe8453a), "!"); }});
    t.push_back({"Sprites/map/cloud", 256, 160, drawCloud});
    t.push_back({"Sprites/map/ship", 192, 192, drawShip});
    t.push_back({"Sprites/map/arrow", 96, 96, drawArrow});
    t.push_back({"Sprites/map/gear", 96, 96, drawGear});
    t.push_back({"Sprites/coin/coin1", 128, 128, drawCoin});
    return t;
  }();
  return table;
}

}  // namespace artgen
