/*
 * Draws the shared scene pictures as cairo paths measured in fractions of the canvas, and pairs
 * each drawing function with a picture name and size in one table. A function keeps nothing
 * between calls: it paints its shapes from back to front. Cairo's plain fill and stroke clear the
 * path, so where an outline follows a fill of the same shape, the fill is the preserving kind. The
 * ground tile also needs random numbers, and its table entry makes a new generator for every
 * drawing.
 */
#include "tools/artgen/icon_art.h"

#include <cmath>

namespace artgen {

void drawCoin(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.46;
  Rgb gold = Rgb::hex(0xf2b71c), edge = Rgb::hex(0x8a5a00);
  c.ellipse(w / 2, h / 2, r, r);
  c.shade(gold, w / 2, h / 2, r, edge, r * 0.06);
  c.ellipse(w / 2, h / 2, r * 0.74, r * 0.74);
  c.setColor(edge, 0.7);
  cairo_set_line_width(cr, r * 0.05);
  cairo_stroke(cr);
  // An embossed leaf.
  cairo_move_to(cr, w / 2, h / 2 - r * 0.45);
  cairo_curve_to(cr, w / 2 + r * 0.45, h / 2 - r * 0.2, w / 2 + r * 0.3, h / 2 + r * 0.35, w / 2,
                 h / 2 + r * 0.45);
  cairo_curve_to(cr, w / 2 - r * 0.3, h / 2 + r * 0.35, w / 2 - r * 0.45, h / 2 - r * 0.2, w / 2,
                 h / 2 - r * 0.45);
  c.setColor(gold.scaled(0.75));
  cairo_fill(cr);
  c.ellipse(w / 2 - r * 0.35, h / 2 - r * 0.4, r * 0.22, r * 0.1);
  c.setColor({1, 1, 1}, 0.6);
  cairo_fill(cr);
}

void drawNut(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.44;
  Rgb shell = Rgb::hex(0xa0622d), cap = Rgb::hex(0x6b4423), dark = Rgb::hex(0x3a230f);
  // Body: a rounded drop, pointed at the bottom.
  cairo_move_to(cr, w / 2 - r * 0.7, h / 2 - r * 0.1);
  cairo_curve_to(cr, w / 2 - r * 0.75, h / 2 + r * 0.6, w / 2 - r * 0.2, h / 2 + r * 0.9, w / 2,
                 h / 2 + r);
  cairo_curve_to(cr, w / 2 + r * 0.2, h / 2 + r * 0.9, w / 2 + r * 0.75, h / 2 + r * 0.6,
                 w / 2 + r * 0.7, h / 2 - r * 0.1);
  // Closes the body with a straight line between its shoulders, 0.1 r above the middle. The cap
  // reaches from 0.62 r above the middle to 0.22 r below, so drawing it afterwards hides that
  // line.
  cairo_close_path(cr);
  c.shade(shell, w / 2, h / 2 + r * 0.3, r * 0.8, dark, r * 0.05);
  // Cap with a stalk.
  c.ellipse(w / 2, h / 2 - r * 0.2, r * 0.8, r * 0.42);
  c.shade(cap, w / 2, h / 2 - r * 0.2, r * 0.8, dark, r * 0.05);
  c.setColor(dark);
  cairo_set_line_width(cr, r * 0.12);
  cairo_move_to(cr, w / 2, h / 2 - r * 0.55);
  cairo_curve_to(cr, w / 2, h / 2 - r * 0.8, w / 2 + r * 0.1, h / 2 - r * 0.9, w / 2 + r * 0.25,
                 h / 2 - r * 0.95);
  cairo_stroke(cr);
}

void drawCircle(const Canvas& c) {
  double r = std::min(c.width(), c.height()) / 2.0;
  c.ellipse(c.width() / 2.0, c.height() / 2.0, r, r);
  c.setColor({1, 1, 1});
  cairo_fill(c.cr());
}

void drawSquare(const Canvas& c) {
  cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
  c.setColor({1, 1, 1});
  cairo_fill(c.cr());
}

// Drawn large and with a slim frame: scenes stretch one panel over most of the screen, and a
// small picture's frame came out heavy and stair-stepped.
void drawPanel(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), border = std::min(w, h) * 0.045;
  // A stroke lies half on each side of its path, so the path sits half a border in: on the 512
  // picture the border is 23.04 wide, inset 11.52, and its outer edge lands exactly on the
  // picture's.
  c.roundedRect(border / 2, border / 2, w - border, h - border, border * 3);
  c.setColor(Rgb::hex(0xfff6df));
  cairo_fill_preserve(cr);
  c.setColor(Rgb::hex(0x7a4b22));
  cairo_set_line_width(cr, border);
  cairo_stroke(cr);
  c.roundedRect(border * 1.6, border * 1.6, w - border * 3.2, h - border * 3.2, border * 2);
  c.setColor(Rgb::hex(0xd9b77a));
  cairo_set_line_width(cr, border * 0.35);
  cairo_stroke(cr);
}

void drawButton(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), edge = h * 0.08;
  c.roundedRect(edge, edge * 2, w - 2 * edge, h - 3 * edge, h * 0.3);
  c.setColor(Rgb::hex(0x9a9a9a));
  cairo_fill(cr);  // the button's side, seen below its face
  c.roundedRect(edge, edge, w - 2 * edge, h - 3.5 * edge, h * 0.3);
  // The gradient ends at h - 2.5 edge, the face's own bottom. The side reaches down to h - edge,
  // so at a height of 96 it extends about 11.5 pixels below the face.
  cairo_pattern_t* face = cairo_pattern_create_linear(0, edge, 0, h - 2.5 * edge);
  cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.85, 0.85, 0.85);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  c.setColor(Rgb::hex(0x5a5a5a));
  cairo_set_line_width(cr, edge * 0.6);
  cairo_stroke(cr);
}

void drawGroundTile(const Canvas& c, Seeded& rng) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_rectangle(cr, 0, 0, w, h);
  c.setColor(Rgb::hex(0x8c6a43));
  cairo_fill(cr);
  // Every mark is drawn at each of its wrapped positions, so tiles join without a seam.
  auto wrapped = [&](double x, double y, auto&& draw) {
    // Nine copies cover the neighbours on every side and corner. On a 256 tile a mark at x = 254
    // with radius 5 spills 3 pixels over the right edge, and its copy at x = -2 puts those 3 on
    // the left.
    for (double dx : {-w, 0.0, w})
      for (double dy : {-h, 0.0, h}) draw(x + dx, y + dy);
  };
  for (int i = 0; i < 90; ++i) {
    double x = rng.between(0, w), y = rng.between(0, h), r = rng.between(2, 7);
    // Place, size and colour are drawn before wrapped() runs: a draw inside it would give the nine
    // copies different looks and break the seam.
    Rgb pebble = Rgb::hex(0x8c6a43).scaled(rng.between(0.75, 1.3));
    wrapped(x, y, [&](double px, double py) {
      c.ellipse(px, py, r, r * 0.7);
      c.setColor(pebble, 0.7);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < 14; ++i) {
    double x = rng.between(0, w), y = rng.between(0, h);
    Rgb grass = Rgb::hsv(rng.between(85, 120), 0.6, rng.between(0.45, 0.65));
    wrapped(x, y, [&](double px, double py) {
      c.setColor(grass);
      cairo_set_line_width(cr, 2.5);
      for (int blade = -2; blade <= 2; ++blade) {
        cairo_move_to(cr, px, py);
        // Tips fan out 4 pixels per blade; the middle one stands 14 high, its neighbours 11 and
        // the outer two 8.
        cairo_line_to(cr, px + blade * 4, py - 14 + std::abs(blade) * 3);
      }
      cairo_stroke(cr);
    });
  }
}

const std::vector<Picture>& commonPictures() {
  static const std::vector<Picture> table = {
      {"Sprites/coin", 128, 128, drawCoin},
      {"Sprites/nut", 128, 128, drawNut},
      {"Sprites/circle", 128, 128, drawCircle},
      {"Sprites/square", 64, 64, drawSquare},
      {"Sprites/panel", 512, 512, drawPanel},
      {"Sprites/button", 256, 96, drawButton},
      {"Sprites/ground_tile", 256, 256,
       [](const Canvas& c) {
         Seeded rng("Sprites/ground_tile");
         drawGroundTile(c, rng);
       }},
  };
  return table;
}

}  // namespace artgen
