#include "tools/artgen/insect_art.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kBodyLength = 110;

double bodyLength(const InsectStyle& s) { return kBodyLength * s.size; }

// One leg from its joint on the body: thigh out sideways, shin swept forward or back.
void leg(const Canvas& c, const InsectStyle& s, double x, double y, double side, double sweep,
         double swing) {
  double len = bodyLength(s);
  double a = (sweep + swing) * M_PI / 180;
  double kneeX = x + std::sin(a) * len * 0.16, kneeY = y + side * std::cos(a) * len * 0.2;
  double footX = kneeX + std::sin(a * 1.6) * len * 0.2;
  double footY = kneeY + side * len * 0.1;
  cairo_t* cr = c.cr();
  c.setColor(s.legs);
  cairo_set_line_width(cr, len * 0.045);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, kneeX, kneeY);
  cairo_stroke(cr);
  cairo_set_line_width(cr, len * 0.03);
  cairo_move_to(cr, kneeX, kneeY);
  cairo_line_to(cr, footX, footY);
  cairo_stroke(cr);
}

// A tapered horn along a curve from (x, y) forward; `lift` bends it sideways (screen y).
void horn(const Canvas& c, const InsectStyle& s, double x, double y, double length, double lift,
          double base, bool forked) {
  cairo_t* cr = c.cr();
  double tipX = x + length, tipY = y + lift;
  cairo_move_to(cr, x, y - base);
  cairo_curve_to(cr, x + length * 0.5, y - base, tipX - length * 0.2, tipY - base * 0.2, tipX,
                 tipY);
  if (forked) {
    cairo_line_to(cr, tipX - length * 0.12, tipY + base * 0.6);
    cairo_line_to(cr, tipX + length * 0.02, tipY + base * 1.1);
  }
  cairo_curve_to(cr, tipX - length * 0.25, tipY + base * 0.5, x + length * 0.5, y + base, x,
                 y + base);
  cairo_close_path(cr);
  Rgb h = s.shell.scaled(0.75);
  c.shade(h, x + length * 0.5, y, length * 0.5, s.legs, bodyLength(s) * 0.015);
}

}  // namespace

InsectStyle InsectStyle::seeded(const std::string& key) {
  Seeded rng(key);
  InsectStyle s;
  static const double kHues[] = {18, 28, 35, 0, 200, 120, 270, 45};
  double hue = kHues[rng.pick(8)] + rng.between(-8, 8);
  s.shell = Rgb::hsv(hue, rng.between(0.55, 0.9), rng.between(0.35, 0.75));
  s.legs = s.shell.scaled(0.3);
  s.horn = static_cast<Horn>(rng.pick(4));
  s.size = rng.between(0.85, 1.15);
  s.width = rng.between(0.85, 1.15);
  s.hornLength = rng.between(0.7, 1.3);
  s.spots = rng.uniform() < 0.25 ? 2 + rng.pick(5) : 0;
  return s;
}

int insectWidth(const InsectStyle& s) {
  return int(std::ceil(bodyLength(s) * (1.45 + 0.35 * s.hornLength)));
}
int insectHeight(const InsectStyle& s) {
  return int(std::ceil(bodyLength(s) * (1.2 + 0.2 * s.width)));
}

void drawInsect(const Canvas& c, const InsectStyle& s, int frame) {
  cairo_t* cr = c.cr();
  double len = bodyLength(s);
  double line = len * 0.02;
  // The body's middle sits left of the canvas centre, leaving room for the horns in front.
  double cx = c.width() * 0.5 - len * 0.18 * s.hornLength, cy = c.height() * 0.5;
  // Body bobs a pixel between frames, so a two-frame walk reads as a step.
  cy += frame == 2 ? len * 0.01 : 0;
  double rx = len * 0.36, ry = len * 0.27 * s.width;

  // Legs first, under the body. Tripods: front-left, mid-right, back-left swing together.
  const double joints[3] = {len * 0.2, len * 0.02, -len * 0.16};
  const double sweeps[3] = {35, 0, -40};
  for (int i = 0; i < 3; ++i) {
    for (int side : {-1, 1}) {
      bool tripodA = (i % 2 == 0) == (side < 0);
      double swing = (tripodA == (frame == 1)) ? 14 : -14;
      leg(c, s, cx + joints[i], cy + side * ry * 0.5, side, sweeps[i], swing);
    }
  }

  // Wing cases.
  c.ellipse(cx - len * 0.08, cy, rx, ry);
  c.shade(s.shell, cx - len * 0.08, cy, rx, s.legs, line);
  c.setColor(s.legs, 0.8);
  cairo_set_line_width(cr, line);
  cairo_move_to(cr, cx + len * 0.14, cy);
  cairo_line_to(cr, cx - len * 0.08 - rx * 0.95, cy);
  cairo_stroke(cr);
  Seeded marks("spots");
  for (int i = 0; i < s.spots; ++i) {
    double sx = cx - len * 0.08 + marks.between(-0.6, 0.5) * rx;
    double sy = cy + (i % 2 ? 1 : -1) * marks.between(0.25, 0.6) * ry;
    c.ellipse(sx, sy, len * 0.045, len * 0.045);
    c.setColor(s.spotColor, 0.9);
    cairo_fill(cr);
  }
  // Shine on the wing cases.
  c.ellipse(cx - len * 0.16, cy - ry * 0.45, rx * 0.35, ry * 0.14);
  c.setColor({1, 1, 1}, 0.35);
  cairo_fill(cr);

  // Thorax and head.
  double tx = cx + len * 0.3, hx = cx + len * 0.47;
  c.ellipse(tx, cy, len * 0.13, ry * 0.75);
  c.shade(s.shell.scaled(0.85), tx, cy, len * 0.13, s.legs, line);
  c.ellipse(hx, cy, len * 0.08, ry * 0.42);
  c.shade(s.shell.scaled(0.6), hx, cy, len * 0.08, s.legs, line);

  double hornLen = len * 0.42 * s.hornLength;
  switch (s.horn) {
    case Horn::None:
      c.setColor(s.legs);
      cairo_set_line_width(cr, line);
      for (int side : {-1, 1}) {
        cairo_move_to(cr, hx + len * 0.05, cy + side * ry * 0.2);
        cairo_curve_to(cr, hx + len * 0.2, cy + side * ry * 0.3, hx + len * 0.22,
                       cy + side * ry * 0.7, hx + len * 0.3, cy + side * ry * 0.75);
        cairo_stroke(cr);
      }
      break;
    case Horn::Rhino:
      horn(c, s, hx + len * 0.04, cy, hornLen, -len * 0.02, len * 0.05, true);
      break;
    case Horn::Twin:
      horn(c, s, tx + len * 0.05, cy, hornLen * 0.8, 0, len * 0.04, false);
      horn(c, s, hx + len * 0.04, cy, hornLen * 0.55, 0, len * 0.035, true);
      break;
    case Horn::Stag:
      for (int side : {-1, 1}) {
        double y0 = cy + side * ry * 0.25;
        cairo_move_to(cr, hx + len * 0.03, y0 - len * 0.03);
        cairo_curve_to(cr, hx + hornLen * 0.5, y0 + side * len * 0.12, hx + hornLen * 0.9,
                       y0 + side * len * 0.06, hx + hornLen, cy + side * len * 0.03);
        cairo_line_to(cr, hx + hornLen * 0.82, y0 + side * len * 0.01);
        cairo_line_to(cr, hx + hornLen * 0.7, y0 + side * len * 0.06);  // a tooth
        cairo_curve_to(cr, hx + hornLen * 0.5, y0 + side * len * 0.04, hx + len * 0.1,
                       y0 + side * len * 0.02, hx + len * 0.03, y0 + len * 0.03);
        cairo_close_path(cr);
        c.shade(s.shell.scaled(0.7), hx + hornLen * 0.5, y0, hornLen * 0.5, s.legs, line * 0.8);
      }
      break;
  }
}

}  // namespace artgen
