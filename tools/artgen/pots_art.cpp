/*
 * Paints a set of sprites with cairo and lists them in one table of name, pixel size and painting
 * function. A painter receives a Canvas, reads its size through W and H, and lays shapes down from
 * back to front, so later calls cover earlier ones. Most lengths are fractions of the canvas,
 * while some margins, stroke widths and spacings are plain pixels that fit the sizes in the table.
 * The background and the shelf take their irregular details from a generator seeded with the
 * sprite's own name, so their look depends on the order in which numbers are drawn.
 */
#include "tools/artgen/pots_art.h"

#include <algorithm>
#include <string>

namespace artgen {
namespace {

// The two ends of the hedge's colour range; the moss tone also fills the leaf on a button.
const Rgb kMoss = Rgb::hex(0x7fbf6a);
const Rgb kLeafDark = Rgb::hex(0x3f7f45);

// A soft vertical wash from `top` to `bottom` over the whole canvas.
void wash(const Canvas& c, Rgb top, Rgb bottom) {
  // Both ends share x = 0, so the colour changes with y alone.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H(c));
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(c.cr(), 0, 0, W(c), H(c));
  cairo_set_source(c.cr(), p);
  cairo_fill(c.cr());
  // cairo_set_source took its own reference, so this drops just the one held here.
  cairo_pattern_destroy(p);
}

// A wooden board with a lit top edge and a few grain lines.
void board(const Canvas& c, double x, double y, double w, double h, Seeded& rng) {
  cairo_t* cr = c.cr();
  c.roundedRect(x, y, w, h, h * 0.25);
  // The gradient is in canvas coordinates, so it has to span y to y + h for the shading to follow
  // the board wherever it is placed.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  Rgb top = palette::kWood.scaled(1.2), bottom = palette::kWood.scaled(0.8);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  // Keeps the path, which the outline stroke below uses again.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  c.setColor(palette::kWoodDark);
  // The floor matters for thin boards: at a height of 22, 8% would be 1.76, so the outline is 2
  // wide.
  cairo_set_line_width(cr, std::max(2.0, h * 0.08));
  cairo_stroke(cr);
  c.setColor(palette::kWoodDark, 0.35);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 3; ++i) {
    // Three draws per board, so two boards sharing one generator get different grain. At a height
    // of 22 the lines start 6.6 to 16.5 below the top edge.
    double gy = y + h * rng.between(0.3, 0.75);
    cairo_move_to(cr, x + w * 0.05, gy);
    cairo_curve_to(cr, x + w * 0.35, gy - h * 0.1, x + w * 0.65, gy + h * 0.1, x + w * 0.95, gy);
    cairo_stroke(cr);
  }
  c.setColor(kWhite, 0.25);
  // Inset by h * 0.25, the corner radius, so the strip stays between the rounded corners.
  cairo_rectangle(cr, x + h * 0.25, y + h * 0.12, w - h * 0.5, h * 0.12);
  cairo_fill(cr);
}

// A leaf seen from above, filled and veined.
void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb fill) {
  // Width and outline follow the length, so leaves of 40 and of 80 keep the same proportions.
  leafPath(cr, x, y, len, len * 0.32, angle);
  fillOutlined(cr, fill, outlineOf(fill), len * 0.05);
}

void background(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c);
  // All the scatter below comes from this one sequence; adding, removing or moving a draw shifts
  // everything after it.
  Seeded rng("Sprites/tsubo_bg");
  wash(c, Rgb::hex(0xcfeec0), Rgb::hex(0xf3e2b8));
  // Light falling through the canopy from the top-left.
  for (int i = 0; i < 5; ++i) {
    // Shafts start at 5%, 25%, 45%, 65% and 85% of the width. They widen from 8% to 15%, less than
    // the 20% step, so they don't overlap and the faint white doesn't build up. The last ones run
    // off the right edge.
    double x0 = w * (0.05 + 0.2 * i);
    polygonPath(cr,
                {{x0, 0}, {x0 + w * 0.08, 0}, {x0 + w * 0.45, h * 0.6}, {x0 + w * 0.3, h * 0.6}});
    c.setColor(kWhite, 0.12);
    cairo_fill(cr);
  }
  // The glade floor the pot stands on.
  ellipsePath(cr, w / 2, h * 0.3, w * 0.7, h * 0.11);
  c.setColor(Rgb::hex(0xb9d99a), 0.8);
  cairo_fill(cr);
  // A hedge of leaves along the top and the sides.
  for (int i = 0; i < 60; ++i) {
    // Position along the leaf's edge of the picture; the second coordinate is drawn in the branch.
    double t = rng.uniform();
    double x, y;
    // 24 leaves go along the top, then 18 down the left and 18 down the right. The ranges start at
    // -20 so that the hedge runs past the border instead of stopping at it.
    if (i < 24) {
      x = t * w;
      y = rng.between(-20, 70);
    } else if (i < 42) {
      x = rng.between(-20, 40);
      y = t * h;
    } else {
      // Mirrors the left side: a draw of -20 lands 20 beyond the right edge.
      x = w - rng.between(-20, 40);
      y = t * h;
    }
    Rgb tone = kMoss.mixed(kLeafDark, rng.between(0, 0.7));
    leaf(cr, x, y, rng.between(40, 80), rng.between(0, 360), tone);
  }
  // Soft motes of light.
  for (int i = 0; i < 30; ++i)
    glow(cr, rng.between(0, w), rng.between(0, h * 0.6), 6, 6, kWhite, 0.5);
}

// Two rows of four cubbies, one per nut kind.
void shelf(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), rim = 10;
  Seeded rng("Sprites/tsubo_shelf");
  dropShadow(cr, w / 2, h - 12, w * 0.48, 10, 0.3);
  // The body ends 2 * rim above the canvas bottom, leaving room for the shadow to show beneath it.
  c.roundedRect(rim, rim, w - 2 * rim, h - 3 * rim, 24);
  Rgb back = palette::kWood.scaled(0.7);
  c.setColor(back);
  cairo_fill_preserve(cr);
  c.setColor(palette::kWoodDark);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // At 680 by 330 this gives top 20 and cells of 160 by 140.
  const double top = rim * 2, cellW = (w - 4 * rim) / 4, cellH = (h - 5 * rim) / 2;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      // The 6 here and the 12 taken off the width centre a cubby in its cell: the columns start at
      // 26, 186, 346 and 506, and the last ends at 654, 26 short of the right edge.
      double x = 2 * rim + col * cellW + 6, y = top + row * cellH + 4;
      c.roundedRect(x, y, cellW - 12, cellH - 22, 16);
      c.setColor(palette::kWood.scaled(0.55));
      cairo_fill_preserve(cr);
      c.setColor(palette::kWoodDark, 0.6);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      // The inner shadow under the cubby's top.
      c.roundedRect(x + 4, y + 4, cellW - 20, 14, 7);
      c.setColor(palette::kWoodDark, 0.35);
      cairo_fill(cr);
    }
  // Boards come after all the cubbies because they overlap them: the first row's cubbies end at
  // 142, and its board covers 138 to 160.
  for (int row = 0; row < 2; ++row)
    board(c, rim, top + (row + 1) * cellH - 22, w - 2 * rim, 22, rng);
}

// The tray the four slots sit in.
void tray(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c);
  dropShadow(cr, w / 2, h - 10, w * 0.46, 9, 0.3);
  // At a height of 190 the tray is 168 tall with a corner radius of 70, just under half, so its
  // ends are nearly round.
  c.roundedRect(8, 8, w - 16, h - 22, (h - 22) / 2.4);
  Rgb straw = Rgb::hex(0xe8c77a);
  c.shade(straw, w * 0.3, h * 0.3, w * 0.8, outlineOf(straw), 5);
  // Woven bands.
  c.setColor(straw.scaled(0.8), 0.7);
  cairo_set_line_width(cr, 3);
  // At a height of 190 this gives 11 bands, from y = 24 to y = 164.
  for (double y = 24; y < h - 24; y += 14) {
    cairo_move_to(cr, 30, y);
    cairo_line_to(cr, w - 30, y);
    cairo_stroke(cr);
  }
}

// One feeding slot: a hollow bowl to drop nuts in.
void slot(const Canvas& c) {
  cairo_t* cr = c.cr();
  // 0.44 rather than half the short side leaves room for the outline: a 140 slot has a radius of
  // 61.6.
  const double w = W(c), h = H(c), r = std::min(w, h) * 0.44;
  Rgb clay = Rgb::hex(0xc98a5a);
  ellipsePath(cr, w / 2, h / 2, r, r);
  c.shade(clay, w / 2, h / 2, r, outlineOf(clay), r * 0.07);
  // The hollow sits slightly right and down, which leaves the rim thicker at the top left.
  ellipsePath(cr, w / 2 + r * 0.04, h / 2 + r * 0.06, r * 0.74, r * 0.74);
  // The darkest point is shifted to the top left and the colour lightens towards the far wall,
  // which makes the disc read as sunken.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(w / 2 - r * 0.2, h / 2 - r * 0.2, r * 0.1, w / 2, h / 2, r * 0.8);
  Rgb in = clay.scaled(0.55), edge = clay.scaled(0.8);
  cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
  cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  highlight(cr, w / 2 - r * 0.55, h / 2 - r * 0.6, r * 0.2, r * 0.1, 0.5);
}

// A round badge for a tier: bronze, silver, gold, then a jewel; as many nut marks as the tier's
// rank.
void tierBadge(const Canvas& c, int rank) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), r = std::min(w, h) * 0.44;
  static const Rgb kMetal[] = {Rgb::hex(0xd08a4a), Rgb::hex(0xc9d3dc), palette::kGold,
                               Rgb::hex(0xd66ad9)};
  // Rank must be 1 to 4. It is used as an index unchecked, so a further rank needs another metal
  // in the list.
  const Rgb metal = kMetal[rank - 1];
  starPath(cr, w / 2, h / 2, r, r * 0.86, 16);
  c.shade(metal, w / 2, h / 2, r, outlineOf(metal), r * 0.06);
  ellipsePath(cr, w / 2, h / 2, r * 0.7, r * 0.7);
  c.setColor(kWhite, 0.35);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  const Rgb shell = Rgb::hex(0xa0622d);
  // A lone nut is larger and sits in the centre; two or more shrink and move out onto a ring.
  const double nr = r * (rank == 1 ? 0.32 : 0.2);
  for (int i = 0; i < rank; ++i) {
    // y points down, so -M_PI / 2 puts the first nut at the top. Rank 3 gives the top, lower right
    // and lower left.
    double a = rank == 1 ? 0 : kTau * i / rank - M_PI / 2;
    double off = rank == 1 ? 0 : r * 0.34;
    double x = w / 2 + off * std::cos(a), y = h / 2 + off * std::sin(a);
    // The nut's body comes first, then its darker cap over the upper part.
    ellipsePath(cr, x, y + nr * 0.15, nr * 0.8, nr);
    c.shade(shell, x, y, nr, outlineOf(shell), nr * 0.12);
    ellipsePath(cr, x, y - nr * 0.45, nr * 0.85, nr * 0.4);
    c.shade(shell.scaled(0.65), x, y - nr * 0.45, nr, outlineOf(shell), nr * 0.1);
  }
  highlight(cr, w / 2 - r * 0.45, h / 2 - r * 0.5, r * 0.22, r * 0.12, 0.6);
}

// A raised rounded button in `face`, lit from the top, with a leaf sprouting from its corner.
void button(const Canvas& c, Rgb face, bool withLeaf) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), edge = h * 0.08;
  // The darker underside. At a height of 110 it ends at 101.2 and the face drawn over it ends at
  // 88, so a 13.2 strip shows below as the button's thickness.
  c.roundedRect(edge, edge * 2, w - 2 * edge, h - 3 * edge, h * 0.35);
  c.setColor(face.scaled(0.6));
  cairo_fill(cr);
  c.roundedRect(edge, edge, w - 2 * edge, h - 3.5 * edge, h * 0.35);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, edge, 0, h - 2.5 * edge);
  Rgb top = face.scaled(1.3), bottom = face.scaled(0.9);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  c.setColor(outlineOf(face));
  cairo_set_line_width(cr, edge * 0.6);
  cairo_stroke(cr);
  // The radius is half the strip's height, which gives it round ends.
  c.roundedRect(edge * 3, edge * 1.8, w - 6 * edge, h * 0.16, h * 0.08);
  c.setColor(kWhite, 0.35);
  cairo_fill(cr);
  if (withLeaf) leaf(cr, w - h * 0.3, h * 0.22, h * 0.38, 40, kMoss);
}

// A fat arrow pointing down, for the tutorial.
void arrow(const Canvas& c) {
  const double w = W(c), h = H(c);
  // The corners stop 6% to 8% short of the canvas edges so the outline isn't cut off.
  polygonPath(c.cr(), {{w * 0.32, h * 0.06},
                       {w * 0.68, h * 0.06},
                       {w * 0.68, h * 0.5},
                       {w * 0.92, h * 0.5},
                       {w * 0.5, h * 0.94},
                       {w * 0.08, h * 0.5},
                       {w * 0.32, h * 0.5}});
  Rgb pink = Rgb::hex(0xf66af1);
  c.shade(pink, w * 0.4, h * 0.3, w * 0.7, outlineOf(pink), w * 0.05);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Lambdas wrap the painters that need more than a canvas; the badge names end in 1, 5,
// 10 and 30, but the ranks passed are 1 to 4.
const std::vector<Picture>& potsPictures() {
  static const std::vector<Picture> table = {
      {"Sprites/tsubo_bg", 720, 1280, background},
      {"Sprites/tsubo_shelf", 680, 330, shelf},
      {"Sprites/tsubo_tray", 680, 190, tray},
      {"Sprites/tsubo_slot", 140, 140, slot},
      {"Sprites/tsubo_tier1", 96, 96, [](const Canvas& c) { tierBadge(c, 1); }},
      {"Sprites/tsubo_tier5", 96, 96, [](const Canvas& c) { tierBadge(c, 2); }},
      {"Sprites/tsubo_tier10", 96, 96, [](const Canvas& c) { tierBadge(c, 3); }},
      {"Sprites/tsubo_tier30", 96, 96, [](const Canvas& c) { tierBadge(c, 4); }},
      {"Sprites/tsubo_feed", 360, 110,
       [](const Canvas& c) { button(c, Rgb::hex(0x5cbf4a), true); }},
      {"Sprites/tsubo_lvup", 360, 110,
       [](const Canvas& c) { button(c, Rgb::hex(0xf0a830), false); }},
      {"Sprites/tsubo_arrow", 64, 80, arrow},
  };
  return table;
}

}  // namespace artgen
