/*
 * Paints the pictures of the meadow where the pots stand: four pot states, scenery and props, plus
 * small marks and number tags for sheets. Two tables pair each name and size with a painter, and
 * nothing is drawn until a caller runs that painter on a canvas. Painters work back to front,
 * usually shadow or glow first, then the body, then details, so the order of the calls decides
 * what covers what. Most measures are fractions of the canvas width and height; the pot states
 * share one pot painter and the insect marks share one bubble. Scattered details come from
 * generators seeded with fixed strings.
 */
#include "tools/artgen/grounds_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {
namespace {

// Clay colours the three unlocked pots, stone the locked pot and the ring of the present spot,
// amber the glow and window of the incubating pot.
const Rgb kClay = Rgb::hex(0xd0753c);
const Rgb kStone = Rgb::hex(0x9a9aa4);
const Rgb kAmber = Rgb::hex(0xf3a21c);

// The body of a round-bellied pot standing on the canvas floor: a wide belly, a neck and a rim.
// Everything is in units of the canvas size, centred on x = w/2.
void potBody(cairo_t* cr, double w, double h) {
  // Only lays the path; the caller shades it or clips with it. cairo_move_to adds to the current
  // path instead of clearing it, so the path should be empty on entry.
  double cx = w / 2;
  cairo_move_to(cr, cx - w * 0.2, h * 0.36);
  // A curve stops short of its control points: with these at 0.46 and 0.44 of the width, the belly
  // swells to about 0.39 w from the centre, or 99 pixels on a 256 canvas.
  cairo_curve_to(cr, cx - w * 0.46, h * 0.46, cx - w * 0.44, h * 0.86, cx - w * 0.2, h * 0.9);
  cairo_line_to(cr, cx + w * 0.2, h * 0.9);
  cairo_curve_to(cr, cx + w * 0.44, h * 0.86, cx + w * 0.46, h * 0.46, cx + w * 0.2, h * 0.36);
  // Closing draws a straight neck edge at 0.36 h. The rim, painted later around 0.34 h and wider
  // than the neck, hides it.
  cairo_close_path(cr);
}

void rimPath(cairo_t* cr, double w, double h) {
  ellipsePath(cr, w / 2, h * 0.34, w * 0.26, h * 0.07);
}

// Paints a pot of `body` colour with its rim; `open` shows the dark mouth.
void pot(const Canvas& c, Rgb body, bool open) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The shadow goes down first and sits slightly right of centre, since the shading puts the light
  // at the upper left.
  dropShadow(cr, w / 2 + w * 0.03, h * 0.9, w * 0.34, h * 0.05, 0.35);
  potBody(cr, w, h);
  shadeOutlined(cr, body, w * 0.4, h * 0.55, w * 0.42, w * 0.022);
  // A painted band round the belly.
  Saved keep(cr);
  // The same outline again, this time as a clip: the band below is a rectangle across the whole
  // canvas, and only the clip bends its ends to the belly.
  potBody(cr, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.58, w, h * 0.06);
  setColor(cr, body.scaled(0.72));
  cairo_fill(cr);
  // Five dots at 0.26, 0.38, 0.50, 0.62 and 0.74 of the width, centred in the band, which runs
  // from 0.58 h to 0.64 h.
  for (int i = 0; i < 5; ++i) {
    ellipsePath(cr, w * (0.26 + 0.12 * i), h * 0.61, w * 0.018, h * 0.018);
    setColor(cr, body.scaled(1.5));
    cairo_fill(cr);
  }
  // `keep` lives to the end of the function, so the clip must be lifted by hand here; otherwise
  // the rim, which is wider than the neck, would be cut off at the body's outline.
  cairo_reset_clip(cr);
  rimPath(cr, w, h);
  shadeOutlined(cr, body.scaled(1.15), w * 0.42, h * 0.31, w * 0.28, w * 0.02);
  if (open) {
    // Smaller than the rim on both axes, so a ring of rim colour stays visible as the lip.
    ellipsePath(cr, w / 2, h * 0.345, w * 0.2, h * 0.045);
    setColor(cr, Rgb::hex(0x3b2416));
    cairo_fill(cr);
  }
  highlight(cr, w * 0.32, h * 0.5, w * 0.05, h * 0.09, 0.45);
}

void lockedPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // Painted closed, because the lid covers the place where the mouth would be.
  pot(c, kStone, false);
  // A stone lid and two chains crossing the belly.
  ellipsePath(cr, w / 2, h * 0.32, w * 0.24, h * 0.06);
  shadeOutlined(cr, kStone.scaled(0.9), w * 0.44, h * 0.3, w * 0.24, w * 0.02);
  Rgb steel = Rgb::hex(0x5c606c);
  for (int side : {-1, 1}) {
    for (int i = 0; i < 7; ++i) {
      // t runs from 0 to 1 over the seven links; dividing by 6.0 keeps it from being integer
      // division. For side -1, x goes from 0.18 w to 0.82 w while y goes from 0.42 h to 0.82 h,
      // and side 1 mirrors it. Both chains meet at i = 3, at (0.5 w, 0.62 h).
      double t = i / 6.0;
      double x = w * (0.5 + side * (0.32 - 0.64 * t)), y = h * (0.42 + 0.4 * t);
      // Saved anew for each link, so that one link's shift and turn do not add up with the next
      // one's.
      Saved keep(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, side * 40 * kDeg);
      ellipsePath(cr, 0, 0, w * 0.04, h * 0.024);
      setColor(cr, outlineOf(steel));
      cairo_set_line_width(cr, w * 0.018);
      // Keeps the path for a second, thinner stroke: the wide dark line stays visible on both
      // sides of the light one as its outline.
      cairo_stroke_preserve(cr);
      setColor(cr, steel.scaled(1.4));
      cairo_set_line_width(cr, w * 0.008);
      cairo_stroke(cr);
    }
  }
  // The padlock where the chains cross.
  double cx = w / 2, cy = h * 0.66, s = w * 0.1;
  // cairo_arc runs towards growing angles, so from pi to 0 it passes 3/2 pi. With y pointing down
  // that is the upper half, the shackle's bow. The lock's body comes afterwards and joins its
  // ends.
  cairo_arc(cr, cx, cy - s * 0.35, s * 0.55, M_PI, 0);
  setColor(cr, Rgb::hex(0x4a4a52));
  cairo_set_line_width(cr, s * 0.26);
  cairo_stroke(cr);
  roundedRectPath(cr, cx - s * 0.8, cy - s * 0.35, s * 1.6, s * 1.25, s * 0.22);
  shadeOutlined(cr, palette::kGold, cx - s * 0.3, cy, s * 1.2, s * 0.12);
  ellipsePath(cr, cx, cy + s * 0.15, s * 0.18, s * 0.18);
  setColor(cr, palette::kGoldDark);
  cairo_fill(cr);
}

// Open and empty, its soil showing: waiting to be fed.
void emptyPot(const Canvas& c) { pot(c, kClay, true); }

void lid(const Canvas& c, Rgb body) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_move_to(cr, w * 0.25, h * 0.34);
  // The dome peaks near 0.235 h, not at its control points' 0.2 h. The knob reaches down to 0.24 h
  // and so sits on it. The base, 0.25 w to 0.75 w, stays just inside the rim.
  cairo_curve_to(cr, w * 0.27, h * 0.2, w * 0.73, h * 0.2, w * 0.75, h * 0.34);
  cairo_close_path(cr);
  shadeOutlined(cr, body.scaled(1.1), w * 0.42, h * 0.25, w * 0.28, w * 0.02);
  ellipsePath(cr, w / 2, h * 0.2, w * 0.05, h * 0.04);
  shadeOutlined(cr, body.scaled(0.9), w * 0.49, h * 0.19, w * 0.05, w * 0.014);
}

void incubatingPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // Must come before the pot, so that it shows as a halo around it and not as a haze over it.
  glow(cr, w / 2, h * 0.6, w * 0.48, h * 0.42, kAmber, 0.35);
  pot(c, kClay, false);
  lid(c, kClay);
  // Warm steam curling up from under the lid.
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.36 + 0.14 * i);
    cairo_move_to(cr, x, h * 0.2);
    // The control points lie on opposite sides of x, which bends each wisp into an S.
    cairo_curve_to(cr, x - w * 0.04, h * 0.15, x + w * 0.04, h * 0.11, x, h * 0.05);
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, w * 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // An amber window on the belly: the insect growing inside.
  ellipsePath(cr, w / 2, h * 0.74, w * 0.1, h * 0.07);
  // The window spans 0.67 h to 0.81 h, clear of the painted band that ends at 0.64 h.
  shadeOutlined(cr, kAmber, w * 0.47, h * 0.72, w * 0.1, w * 0.014);
}

void readyPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  glow(cr, w / 2, h * 0.45, w * 0.5, h * 0.46, Rgb::hex(0xfff2a0), 0.7);
  // Painted open and before the cocoon, whose base ends inside the mouth. The cocoon is 0.24 w
  // wide there against 0.4 w of mouth, so dark shows on both sides.
  pot(c, kClay, true);
  // A cocoon rising out of the mouth, split at the top.
  cairo_move_to(cr, w * 0.38, h * 0.35);
  cairo_curve_to(cr, w * 0.36, h * 0.16, w * 0.44, h * 0.08, w * 0.5, h * 0.08);
  cairo_curve_to(cr, w * 0.56, h * 0.08, w * 0.64, h * 0.16, w * 0.62, h * 0.35);
  cairo_close_path(cr);
  shadeOutlined(cr, Rgb::hex(0xf6e7b4), w * 0.46, h * 0.18, w * 0.2, w * 0.016);
  polygonPath(cr, {{w * 0.44, h * 0.11},
                   {w * 0.48, h * 0.15},
                   {w * 0.5, h * 0.1},
                   {w * 0.53, h * 0.15},
                   {w * 0.56, h * 0.11}});
  // Stroked without a fill, so the zigzag reads as a crack in the shell.
  setColor(cr, Rgb::hex(0x9a7a3a));
  cairo_set_line_width(cr, w * 0.01);
  cairo_stroke(cr);
  // Sparkles: it is ready.
  const double stars[][3] = {
      {0.18, 0.2, 0.06}, {0.82, 0.26, 0.05}, {0.76, 0.08, 0.035}, {0.24, 0.44, 0.03}};
  // Each row holds x, y and size. The size scales with the width alone, so a star keeps its shape
  // on a canvas that is not square.
  for (const auto& s : stars) {
    starPath(cr, w * s[0], h * s[1], w * s[2], w * s[2] * 0.35, 4, 0);
    fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.008);
  }
}

// --- the grounds ---

// A meadow seen from a little above: grass in soft bands, a worn clearing in the middle where
// the pots stand, a path down to the present spot, tufts and flowers.
void drawBackground(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // The fixed seed makes the scatter repeatable. All the loops below draw from this one sequence,
  // so adding, removing or reordering a draw moves everything that follows it.
  Seeded rng("Sprites/grounds/bg");
  // Despite its name this is the green base of the grass, a little lighter towards the bottom.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.72, 0.36);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.5, 0.78, 0.38);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  // cairo_set_source holds its own reference; this gives back the one from creation, without which
  // the pattern would leak.
  cairo_pattern_destroy(sky);
  // Mottled grass.
  for (int i = 0; i < 220; ++i) {
    // These radii are in pixels, as are the sizes of tufts and flowers below. A canvas of another
    // size would change how large they look against the clearing.
    double x = rng.between(0, w), y = rng.between(0, h), r = rng.between(20, 70);
    ellipsePath(cr, x, y, r, r * 0.6);
    setColor(cr, rng.chance(0.5) ? Rgb::hex(0x7cc45a) : Rgb::hex(0x5ea845), 0.25);
    cairo_fill(cr);
  }
  // The clearing and the path to the present spot.
  ellipsePath(cr, w / 2, h * 0.47, w * 0.38, h * 0.2);
  setColor(cr, Rgb::hex(0xd8c08a), 0.55);
  cairo_fill(cr);
  // Starts at 0.6 h, inside the clearing, which reaches down to 0.67 h, so the two join without a
  // gap. Both are translucent, so the shared stretch gets two coats.
  cairo_move_to(cr, w / 2, h * 0.6);
  cairo_curve_to(cr, w * 0.42, h * 0.68, w * 0.58, h * 0.74, w / 2, h * 0.8);
  setColor(cr, Rgb::hex(0xd8c08a), 0.55);
  cairo_set_line_width(cr, w * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Tufts and flowers.
  for (int i = 0; i < 160; ++i) {
    double x = rng.between(0, w), y = rng.between(0, h), s = rng.between(8, 16);
    Rgb blade = Rgb::hex(0x3f8f34);
    // Three blades fan out from the foot: for s = 10 they start at -3, 0 and 3 and end at -6, 0
    // and 6, ten pixels higher. They form one path and are stroked together.
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * s * 0.3, y);
      cairo_line_to(cr, x + k * s * 0.6, y - s);
    }
    setColor(cr, blade);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  const Rgb petals[] = {Rgb::hex(0xfff4f8), Rgb::hex(0xffd23a), Rgb::hex(0xff8ab8)};
  for (int i = 0; i < 70; ++i) {
    double x = rng.between(0, w), y = rng.between(0, h), r = rng.between(5, 9);
    // The result is used directly as an index, so the 3 has to match the length of `petals`.
    Rgb p = petals[rng.pick(3)];
    for (int k = 0; k < 5; ++k) {
      double a = k * kTau / 5;
      ellipsePath(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7, r * 0.7);
      setColor(cr, p);
      cairo_fill(cr);
    }
    // The petals, 0.7 r in radius and set r from the middle, leave a hole of about 0.3 r. This
    // heart of 0.5 r covers it, so it must come last.
    ellipsePath(cr, x, y, r * 0.5, r * 0.5);
    setColor(cr, Rgb::hex(0xf2a81c));
    cairo_fill(cr);
  }
}

// The great tree behind the pots: a broad trunk with roots and a layered crown.
void drawTree(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w * 0.54, h * 0.93, w * 0.36, h * 0.05, 0.35);
  Rgb bark = palette::kWood.scaled(0.85);
  cairo_move_to(cr, w * 0.38, h * 0.94);
  cairo_curve_to(cr, w * 0.44, h * 0.8, w * 0.44, h * 0.62, w * 0.43, h * 0.5);
  // The flat top of the trunk is hidden by the crown. On the 420 by 480 canvas the largest lobe
  // reaches down to about 251 pixels, past the trunk's top at 240.
  cairo_line_to(cr, w * 0.57, h * 0.5);
  cairo_curve_to(cr, w * 0.56, h * 0.62, w * 0.56, h * 0.8, w * 0.64, h * 0.94);
  cairo_close_path(cr);
  shadeOutlined(cr, bark, w * 0.46, h * 0.7, w * 0.2, w * 0.012);
  const double lobes[][3] = {{0.5, 0.3, 0.3},  {0.28, 0.4, 0.2}, {0.72, 0.4, 0.2},
                             {0.35, 0.2, 0.2}, {0.65, 0.2, 0.2}, {0.5, 0.14, 0.2}};
  Rgb leaf = Rgb::hex(0x3f9a3a);
  // Each lobe is x, y and radius, and later ones overlap earlier ones. Both radii derive from the
  // width, so lobes keep their shape whatever the canvas proportions; the light sits up and left
  // of each centre.
  for (const auto& l : lobes) {
    ellipsePath(cr, w * l[0], h * l[1], w * l[2], w * l[2] * 0.85);
    shadeOutlined(cr, leaf, w * (l[0] - l[2] * 0.3), h * (l[1] - l[2] * 0.3), w * l[2], w * 0.01);
  }
  // A generator of its own, so changes to the meadow's scatter leave these dots where they are.
  Seeded rng("Sprites/grounds/tree");
  for (int i = 0; i < 9; ++i) {
    double x = w * rng.between(0.22, 0.78), y = h * rng.between(0.12, 0.45);
    ellipsePath(cr, x, y, w * 0.022, w * 0.022);
    setColor(cr, Rgb::hex(0xe8453a));
    cairo_fill(cr);
    highlight(cr, x - w * 0.006, y - w * 0.006, w * 0.006, w * 0.006, 0.8);
  }
}

// The tent: where the team is chosen.
void drawTent(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w * 0.52, h * 0.88, w * 0.44, h * 0.06, 0.35);
  Rgb cloth = Rgb::hex(0xe86a4a);
  polygonPath(cr, {{w * 0.5, h * 0.1}, {w * 0.94, h * 0.86}, {w * 0.06, h * 0.86}});
  shadeOutlined(cr, cloth, w * 0.4, h * 0.4, w * 0.5, w * 0.02);
  // Stripes.
  for (int i = 1; i < 4; ++i) {
    // t is 0.25, 0.5 and 0.75, which puts the feet at 0.28, 0.50 and 0.72 of the width, on the
    // base of the cloth. The door later covers the lower part of the middle stripe.
    double t = i / 4.0;
    cairo_move_to(cr, w * 0.5, h * 0.1);
    cairo_line_to(cr, w * (0.06 + 0.88 * t), h * 0.86);
  }
  // All stripes are stroked as one path, so the translucent colour does not build up where they
  // meet at the peak.
  setColor(cr, Rgb::hex(0xfff3d6), 0.7);
  cairo_set_line_width(cr, w * 0.03);
  cairo_stroke(cr);
  // The open door.
  polygonPath(cr, {{w * 0.5, h * 0.45}, {w * 0.64, h * 0.86}, {w * 0.36, h * 0.86}});
  fillOutlined(cr, Rgb::hex(0x4a2418), outlineOf(cloth), w * 0.012);
  polygonPath(cr, {{w * 0.5, h * 0.02}, {w * 0.64, h * 0.07}, {w * 0.5, h * 0.12}});
  fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.01);
}

// The stall of the store, with its striped awning and a coin sign.
void drawStore(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w * 0.52, h * 0.9, w * 0.42, h * 0.05, 0.35);
  roundedRectPath(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.46, w * 0.03);
  shadeOutlined(cr, palette::kWood, w * 0.4, h * 0.55, w * 0.5, w * 0.015);
  roundedRectPath(cr, w * 0.2, h * 0.5, w * 0.6, h * 0.12, w * 0.02);
  fillOutlined(cr, palette::kWoodDark, outlineOf(palette::kWood), w * 0.01);
  // Nuts on the counter.
  for (int i = 0; i < 4; ++i) {
    // Centred on the counter's top edge, so half of each nut stands above it.
    ellipsePath(cr, w * (0.3 + 0.13 * i), h * 0.5, w * 0.05, w * 0.05);
    shadeOutlined(cr, i % 2 ? Rgb::hex(0xa0622d) : Rgb::hex(0x7ac74f), w * (0.28 + 0.13 * i),
                  h * 0.48, w * 0.05, w * 0.008);
  }
  // Awning.
  for (int i = 0; i < 6; ++i) {
    // Six panels of 0.14 w fill the awning from 0.08 w to 0.92 w without gaps, blue and white in
    // turn.
    double x = w * (0.08 + 0.14 * i);
    cairo_move_to(cr, x, h * 0.22);
    cairo_line_to(cr, x + w * 0.14, h * 0.22);
    cairo_line_to(cr, x + w * 0.14, h * 0.34);
    // From 0 to pi is the lower half of the circle, the scallop. Its radius is half a panel, so it
    // starts at the right edge and ends at the left one, and closing the path draws the left side.
    cairo_arc(cr, x + w * 0.07, h * 0.34, w * 0.07, 0, M_PI);
    cairo_close_path(cr);
    Rgb stripe = i % 2 ? kWhite : Rgb::hex(0x3aa0e0);
    fillOutlined(cr, stripe, outlineOf(Rgb::hex(0x3aa0e0)), w * 0.01);
  }
  // The coin sign on its post.
  ellipsePath(cr, w * 0.5, h * 0.11, w * 0.1, w * 0.1);
  shadeOutlined(cr, palette::kGold, w * 0.47, h * 0.09, w * 0.1, w * 0.012);
}

// The present spot: a ring of flat stones on a straw mat.
void drawPresentSpot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  ellipsePath(cr, w / 2, h * 0.55, w * 0.46, h * 0.38);
  shadeOutlined(cr, Rgb::hex(0xe8cf7a), w * 0.4, h * 0.45, w * 0.5, w * 0.012);
  for (int i = 0; i < 10; ++i) {
    double a = i * kTau / 10;
    // The stones sit near the mat's edge and overhang it. At the sides they reach 0.48 w from the
    // centre, leaving 0.02 w, or 4.8 pixels at a width of 240, for their outline.
    double x = w / 2 + std::cos(a) * w * 0.42, y = h * 0.55 + std::sin(a) * h * 0.34;
    ellipsePath(cr, x, y, w * 0.06, h * 0.07);
    shadeOutlined(cr, kStone, x - w * 0.02, y - h * 0.02, w * 0.06, w * 0.008);
  }
}

// The paid draw: a gift box with a ribbon and a question mark.
void drawGiftBox(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w * 0.52, h * 0.9, w * 0.36, h * 0.06, 0.35);
  Rgb box = Rgb::hex(0x9b5de5), ribbon = Rgb::hex(0xffd23a);
  roundedRectPath(cr, w * 0.16, h * 0.42, w * 0.68, h * 0.46, w * 0.04);
  shadeOutlined(cr, box, w * 0.35, h * 0.55, w * 0.5, w * 0.02);
  roundedRectPath(cr, w * 0.1, h * 0.3, w * 0.8, h * 0.16, w * 0.04);
  shadeOutlined(cr, box.scaled(1.15), w * 0.35, h * 0.34, w * 0.5, w * 0.02);
  // Runs from the lid's top at 0.3 h to the box's bottom at 0.88 h, so it has to follow both.
  cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.58);
  fillOutlined(cr, ribbon, outlineOf(ribbon), w * 0.012);
  for (int side : {-1, 1}) {
    // The loops are centred at 0.37 w and 0.63 w with a radius of 0.13 w, so they touch above the
    // ribbon.
    ellipsePath(cr, w * (0.5 + side * 0.13), h * 0.22, w * 0.13, h * 0.08);
    fillOutlined(cr, ribbon, outlineOf(ribbon), w * 0.014);
  }
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Face and size must be set before measuring, since the extents are taken with the current font.
  cairo_set_font_size(cr, h * 0.3);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "?", &e);
  // Centres the ink of the glyph, not its origin, on (0.3 w, 0.7 h), left of the ribbon. The
  // bearings lead from the origin to the ink's top left: with a height of 20 and a y bearing of
  // -20, a target of 100 gives a baseline of 110 and ink from 90 to 110.
  cairo_move_to(cr, w * 0.3 - e.width / 2 - e.x_bearing, h * 0.7 - e.height / 2 - e.y_bearing);
  setColor(cr, kWhite);
  cairo_show_text(cr, "?");
}

// The straw nest each pot stands in.
void drawNest(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Seeded rng("Sprites/grounds/nest");
  ellipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.4);
  shadeOutlined(cr, Rgb::hex(0xc9a24a), w * 0.4, h * 0.4, w * 0.5, w * 0.01);
  for (int i = 0; i < 40; ++i) {
    // The upper limit 0.44, with the 0.9 applied to y below, makes every straw start within the
    // nest's ellipse.
    double a = rng.between(0, kTau), r = rng.between(0.3, 0.44);
    double x = w / 2 + std::cos(a) * w * r, y = h / 2 + std::sin(a) * h * r * 0.9;
    cairo_move_to(cr, x, y);
    // 1.6 radians is just over a quarter turn, so each straw lies along the ring, tipped very
    // slightly inwards.
    cairo_line_to(cr, x + std::cos(a + 1.6) * w * 0.06, y + std::sin(a + 1.6) * h * 0.06);
    setColor(cr, Rgb::hex(0xf0d27a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// A round thought bubble over a pot: `body` draws the mark inside at (cx, cy) of size s.
void bubble(const Canvas& c, const std::function<void(cairo_t*, double, double, double)>& body) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), r = std::min(w, h) * 0.4;
  ellipsePath(cr, w / 2, h * 0.44, r, r);
  // The small trailing bubble joins the path of the large one, so a single call shades and
  // outlines both.
  ellipsePath(cr, w * 0.56, h * 0.92, r * 0.12, r * 0.12);
  shadeOutlined(cr, kWhite.scaled(0.97), w * 0.4, h * 0.34, r, r * 0.07);
  // Marks reach about s from their centre, and s is 0.7 r, so they stay inside the bubble. A new
  // mark should keep to that size.
  body(cr, w / 2, h * 0.44, r * 0.7);
}

void beetleMark(cairo_t* cr, double cx, double cy, double s) {
  Rgb shell = Rgb::hex(0x8a4a22);
  ellipsePath(cr, cx, cy + s * 0.2, s * 0.5, s * 0.62);
  shadeOutlined(cr, shell, cx - s * 0.2, cy, s * 0.6, s * 0.06);
  // The horn starts inside the body, whose top is at cy - 0.42 s, so no gap shows between them.
  cairo_move_to(cr, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx - s * 0.05, cy - s * 0.7, cx + s * 0.2, cy - s * 0.9, cx + s * 0.05,
                 cy - s * 1.0);
  strokeOutlined(cr, shell, outlineOf(shell), s * 0.14, s * 0.24);
  cairo_move_to(cr, cx, cy - s * 0.4);
  cairo_line_to(cr, cx, cy + s * 0.8);
  setColor(cr, outlineOf(shell));
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
}

void stagMark(cairo_t* cr, double cx, double cy, double s) {
  Rgb shell = Rgb::hex(0x4a3020);
  // Two jaws curving out and in again, like tongs.
  for (int side : {-1, 1}) {
    // Unlike the beetle's horn, the jaws are painted before the body, which then covers their
    // roots.
    cairo_move_to(cr, cx + side * s * 0.12, cy - s * 0.3);
    cairo_curve_to(cr, cx + side * s * 0.55, cy - s * 0.5, cx + side * s * 0.55, cy - s * 0.85,
                   cx + side * s * 0.18, cy - s * 0.98);
    strokeOutlined(cr, shell, outlineOf(shell), s * 0.11, s * 0.2);
  }
  ellipsePath(cr, cx, cy + s * 0.25, s * 0.42, s * 0.6);
  shadeOutlined(cr, shell, cx - s * 0.2, cy, s * 0.6, s * 0.06);
}

void butterflyMark(cairo_t* cr, double cx, double cy, double s) {
  Rgb wing = Rgb::hex(0x5ab0f0);
  for (int side : {-1, 1}) {
    ellipsePath(cr, cx + side * s * 0.45, cy - s * 0.25, s * 0.45, s * 0.4);
    shadeOutlined(cr, wing, cx + side * s * 0.3, cy - s * 0.4, s * 0.5, s * 0.05);
    ellipsePath(cr, cx + side * s * 0.35, cy + s * 0.4, s * 0.3, s * 0.28);
    shadeOutlined(cr, wing.hueShifted(40), cx + side * s * 0.3, cy + s * 0.3, s * 0.4, s * 0.05);
  }
  // The body goes last to cover the middle: the lower wings stop 0.05 s short of the centre, and
  // its half width of 0.1 s closes that gap.
  ellipsePath(cr, cx, cy, s * 0.1, s * 0.6);
  fillOutlined(cr, Rgb::hex(0x3a2a1e), palette::kInk, s * 0.02);
}

void numberTag(const Canvas& c, int n) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), r = std::min(w, h) * 0.44;
  ellipsePath(cr, w / 2, h / 2, r, r);
  shadeOutlined(cr, Rgb::hex(0x3a9ae0), w * 0.42, h * 0.4, r, r * 0.1);
  std::string text = std::to_string(n);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, r * 1.3);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centred by the measured ink as in drawGiftBox, because digits differ in width and a fixed
  // offset would leave a narrow one off centre.
  cairo_move_to(cr, w / 2 - e.width / 2 - e.x_bearing, h / 2 - e.height / 2 - e.y_bearing);
  setColor(cr, kWhite);
  cairo_show_text(cr, text.c_str());
}

// The ring of light of a new present.
void drawBurst(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  glow(cr, w / 2, h / 2, w * 0.5, h * 0.5, Rgb::hex(0xfff2a0), 0.8);
  for (int i = 0; i < 12; ++i) {
    double a = i * kTau / 12;
    // Each ray begins as a point 0.12 from the centre and widens to 0.48. At 0.12 radians to
    // either side it covers about 14 of the 30 degrees between rays, leaving gaps for the glow.
    cairo_move_to(cr, w / 2 + std::cos(a) * w * 0.12, h / 2 + std::sin(a) * h * 0.12);
    cairo_line_to(cr, w / 2 + std::cos(a + 0.12) * w * 0.48, h / 2 + std::sin(a + 0.12) * h * 0.48);
    cairo_line_to(cr, w / 2 + std::cos(a - 0.12) * w * 0.48, h / 2 + std::sin(a - 0.12) * h * 0.48);
    cairo_close_path(cr);
    setColor(cr, kWhite, 0.55);
    cairo_fill(cr);
  }
  // Painted last, over the inner points of the rays.
  starPath(cr, w / 2, h / 2, w * 0.16, w * 0.06, 4, 0);
  fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.008);
}

}  // namespace

// States 0 to 2 are locked, empty and incubating. Any other value, negative ones included, gives
// the ready pot.
void drawPot(const Canvas& c, int state) {
  switch (state) {
    case 0:
      lockedPot(c);
      break;
    case 1:
      emptyPot(c);
      break;
    case 2:
      incubatingPot(c);
      break;
    default:
      readyPot(c);
      break;
  }
}

const std::vector<Picture>& groundsPictures() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing.
  static const std::vector<Picture> table = [] {
    std::vector<Picture> t;
    // The state is part of the picture's name, so st2 is the incubating pot. The lambda must copy
    // s, as the painter runs after the loop variable is gone.
    for (int s = 0; s <= 3; ++s)
      t.push_back({"Sprites/tsubo/st" + std::to_string(s), 256, 256,
                   [s](const Canvas& c) { drawPot(c, s); }});
    // The seeds inside the painters are separate strings: renaming an entry here does not move its
    // scattered details.
    t.push_back({"Sprites/grounds/bg", 1200, 1800, drawBackground});
    t.push_back({"Sprites/grounds/tree", 420, 480, drawTree});
    t.push_back({"Sprites/grounds/tent", 240, 220, drawTent});
    t.push_back({"Sprites/grounds/store", 240, 240, drawStore});
    t.push_back({"Sprites/grounds/spot", 240, 150, drawPresentSpot});
    t.push_back({"Sprites/grounds/gift", 160, 160, drawGiftBox});
    t.push_back({"Sprites/grounds/nest", 240, 100, drawNest});
    t.push_back({"Sprites/grounds/burst", 256, 256, drawBurst});
    return t;
  }();
  return table;
}

const std::vector<Sheet>& groundsSheets() {
  // Each lambda binds one mark or number to a shared painter. The index in the name sets the
  // meaning: bicon_0 is the stag, 1 the beetle and 2 the butterfly, which is not the order of the
  // mark functions above.
  static const std::vector<Sheet> table = {
      {"Sprites/bicon",
       96,
       {{"bicon_0", [](const Canvas& c) { bubble(c, stagMark); }},
        {"bicon_1", [](const Canvas& c) { bubble(c, beetleMark); }},
        {"bicon_2", [](const Canvas& c) { bubble(c, butterflyMark); }}}},
      {"Sprites/ika",
       64,
       {{"ika_0", [](const Canvas& c) { numberTag(c, 0); }},
        {"ika_1", [](const Canvas& c) { numberTag(c, 1); }},
        {"ika_2", [](const Canvas& c) { numberTag(c, 2); }},
        {"ika_3", [](const Canvas& c) { numberTag(c, 3); }}}},
  };
  return table;
}

}  // namespace artgen
