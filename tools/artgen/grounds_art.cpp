#include "tools/artgen/grounds_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {
namespace {

const Rgb kClay = Rgb::hex(0xd0753c);
const Rgb kStone = Rgb::hex(0x9a9aa4);
const Rgb kAmber = Rgb::hex(0xf3a21c);

// The body of a round-bellied pot standing on the canvas floor: a wide belly, a neck and a rim.
// Everything is in units of the canvas size, centred on x = w/2.
void potBody(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  cairo_move_to(cr, cx - w * 0.2, h * 0.36);
  cairo_curve_to(cr, cx - w * 0.46, h * 0.46, cx - w * 0.44, h * 0.86, cx - w * 0.2, h * 0.9);
  cairo_line_to(cr, cx + w * 0.2, h * 0.9);
  cairo_curve_to(cr, cx + w * 0.44, h * 0.86, cx + w * 0.46, h * 0.46, cx + w * 0.2, h * 0.36);
  cairo_close_path(cr);
}

void rimPath(cairo_t* cr, double w, double h) {
  ellipsePath(cr, w / 2, h * 0.34, w * 0.26, h * 0.07);
}

// Paints a pot of `body` colour with its rim; `open` shows the dark mouth.
void pot(const Canvas& c, Rgb body, bool open) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  dropShadow(cr, w / 2 + w * 0.03, h * 0.9, w * 0.34, h * 0.05, 0.35);
  potBody(cr, w, h);
  shadeOutlined(cr, body, w * 0.4, h * 0.55, w * 0.42, w * 0.022);
  // A painted band round the belly.
  Saved keep(cr);
  potBody(cr, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, h * 0.58, w, h * 0.06);
  setColor(cr, body.scaled(0.72));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    ellipsePath(cr, w * (0.26 + 0.12 * i), h * 0.61, w * 0.018, h * 0.018);
    setColor(cr, body.scaled(1.5));
    cairo_fill(cr);
  }
  cairo_reset_clip(cr);
  rimPath(cr, w, h);
  shadeOutlined(cr, body.scaled(1.15), w * 0.42, h * 0.31, w * 0.28, w * 0.02);
  if (open) {
    ellipsePath(cr, w / 2, h * 0.345, w * 0.2, h * 0.045);
    setColor(cr, Rgb::hex(0x3b2416));
    cairo_fill(cr);
  }
  highlight(cr, w * 0.32, h * 0.5, w * 0.05, h * 0.09, 0.45);
}

void lockedPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  pot(c, kStone, false);
  // A stone lid and two chains crossing the belly.
  ellipsePath(cr, w / 2, h * 0.32, w * 0.24, h * 0.06);
  shadeOutlined(cr, kStone.scaled(0.9), w * 0.44, h * 0.3, w * 0.24, w * 0.02);
  Rgb steel = Rgb::hex(0x5c606c);
  for (int side : {-1, 1}) {
    for (int i = 0; i < 7; ++i) {
      double t = i / 6.0;
      double x = w * (0.5 + side * (0.32 - 0.64 * t)), y = h * (0.42 + 0.4 * t);
      Saved keep(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, side * 40 * kDeg);
      ellipsePath(cr, 0, 0, w * 0.04, h * 0.024);
      setColor(cr, outlineOf(steel));
      cairo_set_line_width(cr, w * 0.018);
      cairo_stroke_preserve(cr);
      setColor(cr, steel.scaled(1.4));
      cairo_set_line_width(cr, w * 0.008);
      cairo_stroke(cr);
    }
  }
  // The padlock where the chains cross.
  double cx = w / 2, cy = h * 0.66, s = w * 0.1;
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

void emptyPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  pot(c, kClay, true);
  // A sprout waiting in the soil: the pot wants feeding.
  Rgb leaf = Rgb::hex(0x6cc24a);
  cairo_move_to(cr, w / 2, h * 0.35);
  cairo_curve_to(cr, w / 2, h * 0.3, w * 0.51, h * 0.26, w * 0.5, h * 0.22);
  strokeOutlined(cr, leaf, outlineOf(leaf), w * 0.016, w * 0.03);
  leafPath(cr, w * 0.44, h * 0.22, w * 0.12, w * 0.045, -60);
  shadeOutlined(cr, leaf, w * 0.42, h * 0.2, w * 0.08, w * 0.012);
  leafPath(cr, w * 0.56, h * 0.2, w * 0.13, w * 0.05, 60);
  shadeOutlined(cr, leaf, w * 0.54, h * 0.18, w * 0.08, w * 0.012);
}

void lid(const Canvas& c, Rgb body) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_move_to(cr, w * 0.25, h * 0.34);
  cairo_curve_to(cr, w * 0.27, h * 0.2, w * 0.73, h * 0.2, w * 0.75, h * 0.34);
  cairo_close_path(cr);
  shadeOutlined(cr, body.scaled(1.1), w * 0.42, h * 0.25, w * 0.28, w * 0.02);
  ellipsePath(cr, w / 2, h * 0.2, w * 0.05, h * 0.04);
  shadeOutlined(cr, body.scaled(0.9), w * 0.49, h * 0.19, w * 0.05, w * 0.014);
}

void incubatingPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  glow(cr, w / 2, h * 0.6, w * 0.48, h * 0.42, kAmber, 0.35);
  pot(c, kClay, false);
  lid(c, kClay);
  // Warm steam curling up from under the lid.
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.36 + 0.14 * i);
    cairo_move_to(cr, x, h * 0.2);
    cairo_curve_to(cr, x - w * 0.04, h * 0.15, x + w * 0.04, h * 0.11, x, h * 0.05);
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, w * 0.02);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // An amber window on the belly: the insect growing inside.
  ellipsePath(cr, w / 2, h * 0.74, w * 0.1, h * 0.07);
  shadeOutlined(cr, kAmber, w * 0.47, h * 0.72, w * 0.1, w * 0.014);
}

void readyPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  glow(cr, w / 2, h * 0.45, w * 0.5, h * 0.46, Rgb::hex(0xfff2a0), 0.7);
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
  setColor(cr, Rgb::hex(0x9a7a3a));
  cairo_set_line_width(cr, w * 0.01);
  cairo_stroke(cr);
  // Sparkles: it is ready.
  const double stars[][3] = {
      {0.18, 0.2, 0.06}, {0.82, 0.26, 0.05}, {0.76, 0.08, 0.035}, {0.24, 0.44, 0.03}};
  for (const auto& s : stars) {
    starPath(cr, w * s[0], h * s[1], w * s[2], w * s[2] * 0.35, 4, 0);
    fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.008);
  }
}

}  // namespace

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
  static const std::vector<Picture> table = [] {
    std::vector<Picture> t;
    for (int s = 0; s <= 3; ++s)
      t.push_back({"Sprites/tsubo/st" + std::to_string(s), 256, 256,
                   [s](const Canvas& c) { drawPot(c, s); }});
    return t;
  }();
  return table;
}

}  // namespace artgen
