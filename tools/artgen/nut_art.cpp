// The nuts the battle hands out, the leaf an insect drops, and the two kinds of leaf it wears.
#include "tools/artgen/battle_art.h"

#include <cmath>
#include <tuple>

namespace artgen {

namespace {

// Nuts share a frame: a shadow below, the nut in the middle of a square.
struct NutFrame {
  cairo_t* cr;
  double cx, cy, r;
};

// Draws the shadow as well as measuring, so call it once and before the nut is drawn, or the
// shadow would lie on top. With both sides at 96, r is 38.4.
NutFrame nutFrame(const Canvas& c) {
  double r = std::min(W(c), H(c)) * 0.4;
  dropShadow(c.cr(), W(c) / 2 + r * 0.08, H(c) / 2 + r * 0.9, r * 0.75, r * 0.2, 0.35);
  return {c.cr(), W(c) / 2, H(c) / 2, r};
}

// Covers the cap with four rows of small ellipses. Columns run from -1.4 to 1.4 rx, past both
// sides, and the clip trims them to the cap's edge.
void capScales(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb cap) {
  Saved keep(cr);
  ellipsePath(cr, cx, cy, rx, ry);
  cairo_clip(cr);
  for (int row = 0; row < 4; ++row)
    for (int i = -5; i <= 5; ++i) {
      // Odd rows shift by 0.14 rx, half the 0.28 column step, so the scales interlock like tiles.
      // The rows sit at -1, -0.45, 0.1 and 0.65 of ry.
      double x = cx + i * rx * 0.28 + (row % 2) * rx * 0.14, y = cy - ry + row * ry * 0.55;
      ellipsePath(cr, x, y, rx * 0.16, ry * 0.3);
      setColor(cr, cap.scaled(row % 2 ? 0.8 : 1.15), 0.9);
      cairo_fill(cr);
    }
}

// Shared by acorn and goldNut, which differ in colours and sparkles. The order matters: the shell
// has a flat top at -0.15 r, and the cap drawn after it spans -0.67 r to 0.17 r and hides that
// edge.
void drawAcornLike(const NutFrame& f, Rgb shell, Rgb cap, bool gold) {
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  cairo_move_to(cr, cx - r * 0.68, cy - r * 0.15);
  cairo_curve_to(cr, cx - r * 0.75, cy + r * 0.6, cx - r * 0.2, cy + r * 0.95, cx, cy + r);
  cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.95, cx + r * 0.75, cy + r * 0.6, cx + r * 0.68,
                 cy - r * 0.15);
  cairo_close_path(cr);
  shadeOutlined(cr, shell, cx, cy + r * 0.3, r * 0.8, r * 0.06);
  highlight(cr, cx - r * 0.3, cy + r * 0.15, r * 0.12, r * 0.25, 0.5);
  ellipsePath(cr, cx, cy - r * 0.25, r * 0.82, r * 0.42);
  shadeOutlined(cr, cap, cx, cy - r * 0.25, r * 0.8, r * 0.06);
  // Slightly smaller than the cap (0.78 by 0.38 against 0.82 by 0.42), so the scales leave the
  // cap's rim and outline visible.
  capScales(cr, cx, cy - r * 0.25, r * 0.78, r * 0.38, cap);
  // The stem starts at -0.6 r, just inside the cap's top at -0.67 r, so no gap shows between them.
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_curve_to(cr, cx, cy - r * 0.85, cx + r * 0.12, cy - r * 0.95, cx + r * 0.28, cy - r * 0.98);
  strokeOutlined(cr, cap.scaled(0.8), cap.scaled(0.35), r * 0.1, r * 0.03);
  if (gold) {
    // Each entry holds an offset from the centre and a star size, as fractions of r. The first one
    // names the tuple type, and the braced ones after it convert to that type.
    for (auto [x, y, s] : {std::tuple{0.75, -0.7, 0.22}, {-0.8, 0.35, 0.16}, {0.55, 0.7, 0.12}}) {
      starPath(cr, cx + r * x, cy + r * y, r * s, r * s * 0.25, 4);
      setColor(cr, Rgb::hex(0xfff8d0));
      cairo_fill(cr);
    }
  }
}

void acorn(const Canvas& c) {
  drawAcornLike(nutFrame(c), Rgb::hex(0xb8742e), Rgb::hex(0x7a5028), false);
}

void goldNut(const Canvas& c) {
  drawAcornLike(nutFrame(c), Rgb::hex(0xf5c030), Rgb::hex(0xd08a18), true);
}

void walnut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  Rgb shell = Rgb::hex(0xc89a62);
  ellipsePath(cr, f.cx, f.cy + f.r * 0.05, f.r * 0.85, f.r * 0.9);
  shadeOutlined(cr, shell, f.cx, f.cy, f.r, f.r * 0.06);
  // Wrinkles either side of the seam.
  Seeded rng("walnut");
  for (int i = 0; i < 9; ++i) {
    // Even wrinkles go left and odd ones right, five against four, stepping down from -0.7 r to
    // 0.66 r. Each starts 0.12 r away from the middle to leave room for the seam.
    double y = f.cy - f.r * 0.7 + i * f.r * 0.17, side = i % 2 ? 1 : -1;
    cairo_move_to(cr, f.cx + side * f.r * 0.12, y);
    cairo_curve_to(cr, f.cx + side * f.r * 0.4, y + rng.between(-6, 6), f.cx + side * f.r * 0.5,
                   y + rng.between(-4, 8), f.cx + side * f.r * rng.between(0.6, 0.75), y + 4);
  }
  // The nine wrinkles are one path stroked once, so the see-through colour does not darken where
  // two of them cross.
  setColor(cr, shell.scaled(0.6), 0.8);
  cairo_set_line_width(cr, f.r * 0.05);
  cairo_stroke(cr);
  // The seam runs from the top of the shell to its bottom: the ellipse is centred at 0.05 r with a
  // half height of 0.9 r, which gives -0.85 r and 0.95 r. The control points pull opposite ways
  // for a slight S bend.
  cairo_move_to(cr, f.cx, f.cy - f.r * 0.85);
  cairo_curve_to(cr, f.cx - f.r * 0.08, f.cy - f.r * 0.2, f.cx + f.r * 0.08, f.cy + f.r * 0.3, f.cx,
                 f.cy + f.r * 0.95);
  setColor(cr, shell.scaled(0.45));
  cairo_set_line_width(cr, f.r * 0.07);
  cairo_stroke(cr);
  highlight(cr, f.cx - f.r * 0.4, f.cy - f.r * 0.4, f.r * 0.15, f.r * 0.1, 0.45);
}

void chestnut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  // Three curves: from the tip down the right side, along the base, and back up the left. The x
  // values mirror each other, so a change to one side needs the same change on the other.
  cairo_move_to(cr, cx, cy - r * 0.95);
  cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.6, cx + r * 0.95, cy + r * 0.1, cx + r * 0.8,
                 cy + r * 0.6);
  cairo_curve_to(cr, cx + r * 0.5, cy + r * 0.95, cx - r * 0.5, cy + r * 0.95, cx - r * 0.8,
                 cy + r * 0.6);
  cairo_curve_to(cr, cx - r * 0.95, cy + r * 0.1, cx - r * 0.5, cy - r * 0.6, cx, cy - r * 0.95);
  cairo_close_path(cr);
  shadeOutlined(cr, Rgb::hex(0x8a3a1c), cx, cy, r, r * 0.06);
  // The pale rough base.
  ellipsePath(cr, cx, cy + r * 0.62, r * 0.62, r * 0.22);
  // The base patch reaches down to 0.84 r. The body's lowest point, halfway along its bottom
  // curve, is 0.8625 r, so a thin strip of shell stays visible below the patch.
  setColor(cr, Rgb::hex(0xe0c290));
  cairo_fill(cr);
  highlight(cr, cx - r * 0.35, cy - r * 0.15, r * 0.14, r * 0.32, 0.55);
  cairo_move_to(cr, cx, cy - r * 0.95);
  cairo_line_to(cr, cx + r * 0.05, cy - r * 1.1);
  setColor(cr, Rgb::hex(0xe0c290));
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
}

void hazelnut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  // Moved down and shrunk to make room for the husk. Its tallest tooth reaches about 1.23 of this
  // smaller r above the centre, which is about 0.94 of the frame's r above the frame's centre.
  double cx = f.cx, cy = f.cy + f.r * 0.1, r = f.r * 0.85;
  ellipsePath(cr, cx, cy, r, r * 0.95);
  shadeOutlined(cr, Rgb::hex(0xa8682e), cx, cy, r, r * 0.07);
  Saved keep(cr);
  ellipsePath(cr, cx, cy, r, r * 0.95);
  cairo_clip(cr);
  // Seven stripes that swell outwards in the middle and draw together at the bottom. They start
  // and end at the height of a full r while the nut is only 0.95 r tall, so the clip cuts their
  // ends cleanly at its edge.
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, cx + i * r * 0.28, cy - r);
    cairo_curve_to(cr, cx + i * r * 0.4, cy, cx + i * r * 0.3, cy + r * 0.5, cx + i * r * 0.2,
                   cy + r);
  }
  setColor(cr, Rgb::hex(0x6a3a18), 0.4);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  ellipsePath(cr, cx, cy - r * 0.85, r * 0.55, r * 0.35);
  setColor(cr, Rgb::hex(0xe6c89a));
  cairo_fill(cr);
  // The frilled green husk at the top.
  std::vector<Point> frill;
  for (int i = 0; i < 14; ++i) {
    // Angles go from 180 to 360 degrees, which is the upper half because y grows downwards. Even
    // points lie at 0.8 r and odd ones at 0.55 r, making the teeth, and the height is flattened to
    // 0.6.
    double a = (180 + i * 180.0 / 13) * kDeg, rr = (i % 2 ? 0.55 : 0.8) * r;
    frill.push_back({cx + std::cos(a) * rr, cy - r * 0.75 + std::sin(a) * rr * 0.6});
  }
  // The right corner comes before the left because the teeth end on the right; swapping them would
  // make the outline cross itself.
  frill.push_back({cx + r * 0.6, cy - r * 0.6});
  frill.push_back({cx - r * 0.6, cy - r * 0.6});
  // The husk stands above the nut, so the clip used for the stripes would cut it off. This drops
  // the whole clip, not just the nut's.
  cairo_reset_clip(cr);
  polygonPath(cr, frill);
  shadeOutlined(cr, Rgb::hex(0x7ab840), cx, cy - r, r * 0.7, r * 0.05);
}

void pineCone(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy + f.r * 0.05, r = f.r;
  Rgb scale = Rgb::hex(0xa8683a);
  // An egg of woody scales in a lattice, each lit in its middle with a dark lip.
  ellipsePath(cr, cx, cy, r * 0.62, r * 0.92);
  // A dark egg goes down first, because the scales do not quite touch and it shows through as the
  // shadow between them.
  shadeOutlined(cr, scale.scaled(0.5), cx, cy, r, r * 0.05);
  {
    Saved keep(cr);
    ellipsePath(cr, cx, cy, r * 0.6, r * 0.9);
    cairo_clip(cr);
    double s = r * 0.24;
    for (int row = 0; row < 9; ++row)
      for (int col = -3; col <= 3; ++col) {
        // With s at 0.24 r, rows are 0.192 r apart and run from -0.9 r to 0.636 r. Odd rows shift
        // by half a column, so each scale sits between two of the row above.
        double x = cx + (col + (row % 2) * 0.5) * s * 1.05, y = cy - r * 0.9 + row * s * 0.8;
        polygonPath(cr,
                    {{x, y - s * 0.55}, {x + s * 0.55, y}, {x, y + s * 0.5}, {x - s * 0.55, y}});
        // The brightness factor rises from 0.9 in the top row to 1.22 in the ninth.
        shadeOutlined(cr, scale.scaled(0.9 + 0.04 * row), x, y, s * 0.6, r * 0.03);
      }
  }
  // The scales cover part of the first outline, so it is stroked again. Its inner half, 0.025 r
  // wide, also hides the edge of the clip, which lies 0.02 r further in.
  ellipsePath(cr, cx, cy, r * 0.62, r * 0.92);
  setColor(cr, outlineOf(scale));
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy - r * 0.9);
  cairo_line_to(cr, cx + r * 0.1, cy - r * 1.08);
  strokeOutlined(cr, Rgb::hex(0x6a4020), Rgb::hex(0x3a2010), r * 0.08, r * 0.03);
}

void almond(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  Saved keep(cr);
  // From here coordinates are relative to the nut's centre and tilted 25 degrees clockwise. The
  // shadow was already drawn by nutFrame, so it stays level.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 25 * kDeg);
  cairo_move_to(cr, 0, -r);
  cairo_curve_to(cr, r * 0.7, -r * 0.4, r * 0.6, r * 0.8, 0, r * 0.95);
  cairo_curve_to(cr, -r * 0.6, r * 0.8, -r * 0.7, -r * 0.4, 0, -r);
  cairo_close_path(cr);
  shadeOutlined(cr, Rgb::hex(0xd6a66a), 0, 0, r, r * 0.06);
  Seeded rng("almond");
  for (int i = 0; i < 16; ++i) {
    ellipsePath(cr, rng.between(-0.35, 0.35) * r, rng.between(-0.6, 0.7) * r, r * 0.04, r * 0.06);
    setColor(cr, Rgb::hex(0x9a6a3a), 0.6);
    cairo_fill(cr);
  }
  highlight(cr, -r * 0.2, -r * 0.3, r * 0.1, r * 0.3, 0.5);
}

void crystalNut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  // A faceted gem in the shape of a nut, each facet a hue of the rainbow.
  std::vector<Point> rim;
  for (int i = 0; i < 8; ++i) {
    // Starts at the top and goes clockwise in steps of 45 degrees. Point 4 is therefore the bottom
    // one, and its longer reach, 1.0 against 0.9, gives the gem its nut-like tip.
    double a = (i * 45 - 90) * kDeg;
    rim.push_back({cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * (i == 4 ? 1.0 : 0.9)});
  }
  // Off centre towards the upper left, so the facets differ in size and the gem looks turned.
  Point core{cx - r * 0.1, cy - r * 0.1};
  for (int i = 0; i < 8; ++i) {
    // The remainder joins the last facet back to the first rim point: facet 7 uses points 7 and 0.
    polygonPath(cr, {core, rim[i], rim[(i + 1) % 8]});
    // Hues step by 45 from 0 to 315. Facets 0 to 3 form the right half and are brightened, while
    // the left half is dimmed.
    Rgb facet = Rgb::hsv(i * 45, 0.55, 1).scaled(i < 4 ? 1.1 : 0.9);
    setColor(cr, facet, 0.95);
    // Keeps the path so that the white edge below can stroke the same triangle.
    cairo_fill_preserve(cr);
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
  }
  polygonPath(cr, rim);
  setColor(cr, Rgb::hex(0x5a4a8a));
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
  for (auto [x, y, s] : {std::tuple{-0.35, -0.45, 0.25}, {0.7, -0.6, 0.2}, {0.55, 0.65, 0.14}}) {
    starPath(cr, cx + r * x, cy + r * y, r * s, r * s * 0.22, 4);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
}

// Takes the angle in degrees. Centre, length and angle must match those given to leafPath, or the
// veins will not lie along the leaf.
void leafVeins(cairo_t* cr, double cx, double cy, double len, double angle, Rgb vein) {
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, len * 0.62);
  cairo_line_to(cr, 0, -len * 0.42);
  for (int i = 0; i < 4; ++i) {
    // Side veins leave the midrib at 0.25, 0.07, -0.11 and -0.29 of the length, in pairs that
    // slant towards the tip.
    double y = len * (0.25 - i * 0.18);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, len * 0.2, y - len * 0.12);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, -len * 0.2, y - len * 0.12);
  }
  setColor(cr, vein, 0.75);
  cairo_set_line_width(cr, len * 0.025);
  cairo_stroke(cr);
}

void droppedLeaf(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, len = H(c) * 0.78;
  dropShadow(cr, cx + 4, cy + 6, len * 0.3, len * 0.42, 0.25);
  leafPath(cr, cx, cy, len, len * 0.42, 30);
  shadeOutlined(cr, Rgb::hex(0x58c048), cx, cy, len * 0.5, len * 0.03);
  leafVeins(cr, cx, cy, len, 30, Rgb::hex(0x2e7a2a));
  highlight(cr, cx - len * 0.12, cy - len * 0.1, len * 0.06, len * 0.14, 0.35);
}

// The attack leaf: a pink-red leaf with a fang mark; the life leaf: a cyan heart.
void attackLeaf(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, len = H(c) * 0.86;
  leafPath(cr, cx, cy, len, len * 0.45, 35);
  shadeOutlined(cr, Rgb::hex(0xf0508a), cx, cy, len * 0.5, len * 0.035);
  leafVeins(cr, cx, cy, len, 35, Rgb::hex(0xa02050));
  // These points are not turned with the leaf, so changing the leaf's 35 degrees leaves the mark
  // where it is. They are fractions of len and do scale with it.
  polygonPath(cr, {{cx - len * 0.12, cy - len * 0.18},
                   {cx + len * 0.14, cy - len * 0.02},
                   {cx - len * 0.02, cy + len * 0.02},
                   {cx + len * 0.1, cy + len * 0.22},
                   {cx - len * 0.16, cy + len * 0.02},
                   {cx, cy - len * 0.02}});
  fillOutlined(cr, Rgb::hex(0xfff2f6), Rgb::hex(0xa02050), len * 0.02);
}

void lifeHeart(const Canvas& c) {
  cairo_t* cr = c.cr();
  // The centre sits slightly below the middle to leave space for the leaf on top.
  double cx = W(c) / 2, cy = H(c) / 2 + H(c) * 0.03, r = H(c) * 0.42;
  heartPath(cr, cx, cy, r);
  shadeOutlined(cr, Rgb::hex(0x30d8ff), cx, cy, r, r * 0.08);
  highlight(cr, cx - r * 0.45, cy - r * 0.35, r * 0.18, r * 0.12, 0.6);
  // A small leaf on top: life grows.
  leafPath(cr, cx + r * 0.15, cy - r * 0.62, r * 0.55, r * 0.22, 40);
  shadeOutlined(cr, Rgb::hex(0x6ae070), cx, cy - r * 0.6, r * 0.3, r * 0.05);
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// numbered names follow their own order, not that of the functions above: goldNut is 7 although it
// is defined next to acorn.
const std::vector<Picture>& nutPictures() {
  static const std::vector<Picture> table = {
      {"Sprites/kinomi1", 96, 96, acorn},          {"Sprites/kinomi2", 96, 96, walnut},
      {"Sprites/kinomi3", 96, 96, chestnut},       {"Sprites/kinomi4", 96, 96, hazelnut},
      {"Sprites/kinomi5", 96, 96, pineCone},       {"Sprites/kinomi6", 96, 96, almond},
      {"Sprites/kinomi7", 96, 96, goldNut},        {"Sprites/kinomi8", 96, 96, crystalNut},
      {"Sprites/kinomiLeaf", 96, 96, droppedLeaf}, {"Sprites/atack", 96, 96, attackLeaf},
      {"Sprites/love", 96, 96, lifeHeart},
  };
  return table;
}

}  // namespace artgen
