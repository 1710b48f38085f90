// The battle's sprites. Each is one small drawing function; the table at the end names them.
#include "tools/artgen/battle_art.h"

#include <cmath>
#include <tuple>

namespace artgen {

namespace {

constexpr double kDeg = M_PI / 180;
const Rgb kWhite{1, 1, 1};

double W(const Canvas& c) { return c.width(); }
double H(const Canvas& c) { return c.height(); }

void outlinedFill(cairo_t* cr, Rgb fill, double cx, double cy, double r, double line) {
  shadePath(cr, fill, cx, cy, r, fill.scaled(0.4).mixed(palette::kInk, 0.4), line);
}

void shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  ellipsePath(cr, x, y, rx, ry);
  setColor(cr, kWhite, alpha);
  cairo_fill(cr);
}

// --- nuts ---

// Nuts share a frame: a shadow below, the nut in the middle of a square.
struct NutFrame {
  cairo_t* cr;
  double cx, cy, r;
};

NutFrame nutFrame(const Canvas& c) {
  double r = std::min(W(c), H(c)) * 0.4;
  dropShadow(c.cr(), W(c) / 2 + r * 0.08, H(c) / 2 + r * 0.9, r * 0.75, r * 0.2, 0.35);
  return {c.cr(), W(c) / 2, H(c) / 2, r};
}

void capScales(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb cap) {
  Saved keep(cr);
  ellipsePath(cr, cx, cy, rx, ry);
  cairo_clip(cr);
  for (int row = 0; row < 4; ++row)
    for (int i = -5; i <= 5; ++i) {
      double x = cx + i * rx * 0.28 + (row % 2) * rx * 0.14, y = cy - ry + row * ry * 0.55;
      ellipsePath(cr, x, y, rx * 0.16, ry * 0.3);
      setColor(cr, cap.scaled(row % 2 ? 0.8 : 1.15), 0.9);
      cairo_fill(cr);
    }
}

void drawAcornLike(const NutFrame& f, Rgb shell, Rgb cap, bool gold) {
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  cairo_move_to(cr, cx - r * 0.68, cy - r * 0.15);
  cairo_curve_to(cr, cx - r * 0.75, cy + r * 0.6, cx - r * 0.2, cy + r * 0.95, cx, cy + r);
  cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.95, cx + r * 0.75, cy + r * 0.6, cx + r * 0.68,
                 cy - r * 0.15);
  cairo_close_path(cr);
  outlinedFill(cr, shell, cx, cy + r * 0.3, r * 0.8, r * 0.06);
  shine(cr, cx - r * 0.3, cy + r * 0.15, r * 0.12, r * 0.25, 0.5);
  ellipsePath(cr, cx, cy - r * 0.25, r * 0.82, r * 0.42);
  outlinedFill(cr, cap, cx, cy - r * 0.25, r * 0.8, r * 0.06);
  capScales(cr, cx, cy - r * 0.25, r * 0.78, r * 0.38, cap);
  cairo_move_to(cr, cx, cy - r * 0.6);
  cairo_curve_to(cr, cx, cy - r * 0.85, cx + r * 0.12, cy - r * 0.95, cx + r * 0.28, cy - r * 0.98);
  strokeOutlined(cr, cap.scaled(0.8), cap.scaled(0.35), r * 0.1, r * 0.03);
  if (gold) {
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
  outlinedFill(cr, shell, f.cx, f.cy, f.r, f.r * 0.06);
  // Wrinkles either side of the seam.
  Seeded rng("walnut");
  for (int i = 0; i < 9; ++i) {
    double y = f.cy - f.r * 0.7 + i * f.r * 0.17, side = i % 2 ? 1 : -1;
    cairo_move_to(cr, f.cx + side * f.r * 0.12, y);
    cairo_curve_to(cr, f.cx + side * f.r * 0.4, y + rng.between(-6, 6), f.cx + side * f.r * 0.5,
                   y + rng.between(-4, 8), f.cx + side * f.r * rng.between(0.6, 0.75), y + 4);
  }
  setColor(cr, shell.scaled(0.6), 0.8);
  cairo_set_line_width(cr, f.r * 0.05);
  cairo_stroke(cr);
  cairo_move_to(cr, f.cx, f.cy - f.r * 0.85);
  cairo_curve_to(cr, f.cx - f.r * 0.08, f.cy - f.r * 0.2, f.cx + f.r * 0.08, f.cy + f.r * 0.3, f.cx,
                 f.cy + f.r * 0.95);
  setColor(cr, shell.scaled(0.45));
  cairo_set_line_width(cr, f.r * 0.07);
  cairo_stroke(cr);
  shine(cr, f.cx - f.r * 0.4, f.cy - f.r * 0.4, f.r * 0.15, f.r * 0.1, 0.45);
}

void chestnut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  cairo_move_to(cr, cx, cy - r * 0.95);
  cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.6, cx + r * 0.95, cy + r * 0.1, cx + r * 0.8,
                 cy + r * 0.6);
  cairo_curve_to(cr, cx + r * 0.5, cy + r * 0.95, cx - r * 0.5, cy + r * 0.95, cx - r * 0.8,
                 cy + r * 0.6);
  cairo_curve_to(cr, cx - r * 0.95, cy + r * 0.1, cx - r * 0.5, cy - r * 0.6, cx, cy - r * 0.95);
  cairo_close_path(cr);
  outlinedFill(cr, Rgb::hex(0x8a3a1c), cx, cy, r, r * 0.06);
  // The pale rough base.
  ellipsePath(cr, cx, cy + r * 0.62, r * 0.62, r * 0.22);
  setColor(cr, Rgb::hex(0xe0c290));
  cairo_fill(cr);
  shine(cr, cx - r * 0.35, cy - r * 0.15, r * 0.14, r * 0.32, 0.55);
  cairo_move_to(cr, cx, cy - r * 0.95);
  cairo_line_to(cr, cx + r * 0.05, cy - r * 1.1);
  setColor(cr, Rgb::hex(0xe0c290));
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
}

void hazelnut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy + f.r * 0.1, r = f.r * 0.85;
  ellipsePath(cr, cx, cy, r, r * 0.95);
  outlinedFill(cr, Rgb::hex(0xa8682e), cx, cy, r, r * 0.07);
  Saved keep(cr);
  ellipsePath(cr, cx, cy, r, r * 0.95);
  cairo_clip(cr);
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
    double a = (180 + i * 180.0 / 13) * kDeg, rr = (i % 2 ? 0.55 : 0.8) * r;
    frill.push_back({cx + std::cos(a) * rr, cy - r * 0.75 + std::sin(a) * rr * 0.6});
  }
  frill.push_back({cx + r * 0.6, cy - r * 0.6});
  frill.push_back({cx - r * 0.6, cy - r * 0.6});
  cairo_reset_clip(cr);
  polygonPath(cr, frill);
  outlinedFill(cr, Rgb::hex(0x7ab840), cx, cy - r, r * 0.7, r * 0.05);
}

void pineCone(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  Rgb scale = Rgb::hex(0x9a5e2e);
  ellipsePath(cr, cx, cy + r * 0.1, r * 0.62, r * 0.95);
  outlinedFill(cr, scale.scaled(0.5), cx, cy, r, r * 0.05);
  for (int row = 6; row >= 0; --row) {
    double y = cy - r * 0.85 + row * r * 0.28,
           w = r * (0.35 + 0.55 * std::sin((row + 1) / 8.0 * M_PI));
    int n = 3 + (row % 2);
    for (int i = 0; i < n; ++i) {
      double x = cx - w + (i + 0.5) * 2 * w / n;
      cairo_move_to(cr, x - w / n, y);
      cairo_curve_to(cr, x - w / n, y + r * 0.3, x + w / n, y + r * 0.3, x + w / n, y);
      cairo_close_path(cr);
      outlinedFill(cr, scale.scaled(1 + 0.05 * row), x, y, w / n, r * 0.04);
    }
  }
  cairo_move_to(cr, cx, cy - r * 0.85);
  cairo_line_to(cr, cx + r * 0.1, cy - r * 1.05);
  strokeOutlined(cr, Rgb::hex(0x6a4020), Rgb::hex(0x3a2010), r * 0.08, r * 0.03);
}

void almond(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 25 * kDeg);
  cairo_move_to(cr, 0, -r);
  cairo_curve_to(cr, r * 0.7, -r * 0.4, r * 0.6, r * 0.8, 0, r * 0.95);
  cairo_curve_to(cr, -r * 0.6, r * 0.8, -r * 0.7, -r * 0.4, 0, -r);
  cairo_close_path(cr);
  outlinedFill(cr, Rgb::hex(0xd6a66a), 0, 0, r, r * 0.06);
  Seeded rng("almond");
  for (int i = 0; i < 16; ++i) {
    ellipsePath(cr, rng.between(-0.35, 0.35) * r, rng.between(-0.6, 0.7) * r, r * 0.04, r * 0.06);
    setColor(cr, Rgb::hex(0x9a6a3a), 0.6);
    cairo_fill(cr);
  }
  shine(cr, -r * 0.2, -r * 0.3, r * 0.1, r * 0.3, 0.5);
}

void crystalNut(const Canvas& c) {
  NutFrame f = nutFrame(c);
  cairo_t* cr = f.cr;
  double cx = f.cx, cy = f.cy, r = f.r;
  // A faceted gem in the shape of a nut, each facet a hue of the rainbow.
  std::vector<Point> rim;
  for (int i = 0; i < 8; ++i) {
    double a = (i * 45 - 90) * kDeg;
    rim.push_back({cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * (i == 4 ? 1.0 : 0.9)});
  }
  Point core{cx - r * 0.1, cy - r * 0.1};
  for (int i = 0; i < 8; ++i) {
    polygonPath(cr, {core, rim[i], rim[(i + 1) % 8]});
    Rgb facet = Rgb::hsv(i * 45, 0.55, 1).scaled(i < 4 ? 1.1 : 0.9);
    setColor(cr, facet, 0.95);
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

// --- leaves and markers ---

void leafShape(cairo_t* cr, double cx, double cy, double len, double width, double angle) {
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, len / 2);
  cairo_curve_to(cr, width, len * 0.2, width * 0.8, -len * 0.3, 0, -len / 2);
  cairo_curve_to(cr, -width * 0.8, -len * 0.3, -width, len * 0.2, 0, len / 2);
  cairo_close_path(cr);
}

void leafVeins(cairo_t* cr, double cx, double cy, double len, double angle, Rgb vein) {
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, len * 0.62);
  cairo_line_to(cr, 0, -len * 0.42);
  for (int i = 0; i < 4; ++i) {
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
  leafShape(cr, cx, cy, len, len * 0.42, 30);
  outlinedFill(cr, Rgb::hex(0x58c048), cx, cy, len * 0.5, len * 0.03);
  leafVeins(cr, cx, cy, len, 30, Rgb::hex(0x2e7a2a));
  shine(cr, cx - len * 0.12, cy - len * 0.1, len * 0.06, len * 0.14, 0.35);
}

// The attack leaf: a pink-red leaf with a fang mark; the life leaf: a cyan heart.
void attackLeaf(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, len = H(c) * 0.86;
  leafShape(cr, cx, cy, len, len * 0.45, 35);
  outlinedFill(cr, Rgb::hex(0xf0508a), cx, cy, len * 0.5, len * 0.035);
  leafVeins(cr, cx, cy, len, 35, Rgb::hex(0xa02050));
  polygonPath(cr, {{cx - len * 0.12, cy - len * 0.18},
                   {cx + len * 0.14, cy - len * 0.02},
                   {cx - len * 0.02, cy + len * 0.02},
                   {cx + len * 0.1, cy + len * 0.22},
                   {cx - len * 0.16, cy + len * 0.02},
                   {cx, cy - len * 0.02}});
  fillOutlined(cr, Rgb::hex(0xfff2f6), Rgb::hex(0xa02050), len * 0.02);
}

void heartPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + r * 0.9);
  cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.05, cx - r * 0.95, cy - r * 1.1, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.95, cy - r * 1.1, cx + r * 1.3, cy + r * 0.05, cx, cy + r * 0.9);
  cairo_close_path(cr);
}

void lifeHeart(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2 + H(c) * 0.03, r = H(c) * 0.42;
  heartPath(cr, cx, cy, r);
  outlinedFill(cr, Rgb::hex(0x30d8ff), cx, cy, r, r * 0.08);
  shine(cr, cx - r * 0.45, cy - r * 0.35, r * 0.18, r * 0.12, 0.6);
  // A small leaf on top: life grows.
  leafShape(cr, cx + r * 0.15, cy - r * 0.62, r * 0.55, r * 0.22, 40);
  outlinedFill(cr, Rgb::hex(0x6ae070), cx, cy - r * 0.6, r * 0.3, r * 0.05);
}

void capsule(cairo_t* cr, double x, double y, double w, double h) {
  roundedRectPath(cr, x, y, w, h, h / 2);
}

// White so that code can tint it; a faint lower shade keeps its shape when shown as is.
void lifeBar(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  capsule(cr, 1, 1, w - 2, h - 2);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(face, 0.55, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.86, 0.86, 0.86);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
}

void roundBar(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  capsule(cr, 1, 1, w - 2, h - 2);
  setColor(cr, Rgb::hex(0xf4f4f4));
  cairo_fill(cr);
  capsule(cr, h * 0.3, h * 0.14, w - h * 0.6, h * 0.3);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  capsule(cr, 1, 1, w - 2, h - 2);
  setColor(cr, Rgb::hex(0xb0b0b0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void knockedOut(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  dropShadow(cr, cx + 4, h * 0.86, w * 0.4, h * 0.08, 0.35);
  // A little grave stone with a cross, a bandage across it, a tuft of grass at its foot.
  cairo_move_to(cr, cx - w * 0.3, h * 0.86);
  cairo_line_to(cr, cx - w * 0.3, h * 0.38);
  cairo_arc(cr, cx, h * 0.38, w * 0.3, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + w * 0.3, h * 0.86);
  cairo_close_path(cr);
  outlinedFill(cr, Rgb::hex(0xb8bcc8), cx, h * 0.5, w * 0.35, w * 0.035);
  polygonPath(cr, {{cx - w * 0.05, h * 0.22},
                   {cx + w * 0.05, h * 0.22},
                   {cx + w * 0.05, h * 0.36},
                   {cx + w * 0.15, h * 0.36},
                   {cx + w * 0.15, h * 0.45},
                   {cx + w * 0.05, h * 0.45},
                   {cx + w * 0.05, h * 0.7},
                   {cx - w * 0.05, h * 0.7},
                   {cx - w * 0.05, h * 0.45},
                   {cx - w * 0.15, h * 0.45},
                   {cx - w * 0.15, h * 0.36},
                   {cx - w * 0.05, h * 0.36}});
  setColor(cr, Rgb::hex(0x6a6e80));
  cairo_fill(cr);
  Saved keep(cr);
  cairo_translate(cr, cx, h * 0.55);
  cairo_rotate(cr, -28 * kDeg);
  roundedRectPath(cr, -w * 0.42, -h * 0.07, w * 0.84, h * 0.14, h * 0.03);
  fillOutlined(cr, Rgb::hex(0xf6e6c8), Rgb::hex(0xa08a6a), w * 0.02);
  roundedRectPath(cr, -w * 0.1, -h * 0.07, w * 0.2, h * 0.14, h * 0.02);
  setColor(cr, Rgb::hex(0xe6c8a0));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    ellipsePath(cr, -w * 0.06 + (i % 2) * w * 0.12, -h * 0.035 + (i / 2) * h * 0.07, w * 0.012,
                w * 0.012);
    setColor(cr, Rgb::hex(0xa08a6a));
    cairo_fill(cr);
  }
  cairo_identity_matrix(cr);
  for (int i = 0; i < 5; ++i) {
    double x = cx - w * 0.34 + i * w * 0.17;
    cairo_move_to(cr, x - w * 0.05, h * 0.88);
    cairo_line_to(cr, x, h * 0.76);
    cairo_line_to(cr, x + w * 0.05, h * 0.88);
  }
  setColor(cr, Rgb::hex(0x5ab84a));
  cairo_fill(cr);
}

// --- the warning banner ---

// Block letters drawn as strokes on a 0.7 by 1 cell, so the banner needs no font.
void letter(cairo_t* cr, char ch) {
  switch (ch) {
    case 'D':
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0.3, 0);
      cairo_curve_to(cr, 0.78, 0, 0.78, 1, 0.3, 1);
      cairo_line_to(cr, 0, 1);
      cairo_close_path(cr);
      break;
    case 'A':
      cairo_move_to(cr, 0, 1);
      cairo_line_to(cr, 0.35, 0);
      cairo_line_to(cr, 0.7, 1);
      cairo_move_to(cr, 0.14, 0.62);
      cairo_line_to(cr, 0.56, 0.62);
      break;
    case 'N':
      cairo_move_to(cr, 0, 1);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0.65, 1);
      cairo_line_to(cr, 0.65, 0);
      break;
    case 'G':
      cairo_arc_negative(cr, 0.36, 0.5, 0.42, -35 * kDeg, -360 * kDeg);
      cairo_line_to(cr, 0.78, 0.55);
      cairo_line_to(cr, 0.42, 0.55);
      break;
    case 'E':
      cairo_move_to(cr, 0.62, 0);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0, 1);
      cairo_line_to(cr, 0.62, 1);
      cairo_move_to(cr, 0, 0.5);
      cairo_line_to(cr, 0.5, 0.5);
      break;
    case 'R':
      cairo_move_to(cr, 0, 1);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0.35, 0);
      cairo_curve_to(cr, 0.72, 0, 0.72, 0.52, 0.35, 0.52);
      cairo_line_to(cr, 0, 0.52);
      cairo_move_to(cr, 0.3, 0.52);
      cairo_line_to(cr, 0.66, 1);
      break;
    default:
      break;
  }
}

void hazardBand(cairo_t* cr, double y, double w, double h) {
  Saved keep(cr);
  cairo_rectangle(cr, 0, y, w, h);
  cairo_clip(cr);
  setColor(cr, Rgb::hex(0xffd21e));
  cairo_paint(cr);
  for (double x = -h; x < w + h; x += h * 1.2) {
    polygonPath(cr, {{x, y + h}, {x + h * 0.6, y + h}, {x + h * 1.2, y}, {x + h * 0.6, y}});
  }
  setColor(cr, Rgb::hex(0x2a2226));
  cairo_fill(cr);
}

void dangerBanner(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), band = h * 0.17;
  roundedRectPath(cr, 2, 2, w - 4, h - 4, h * 0.08);
  cairo_pattern_t* red = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(red, 0, 0.95, 0.2, 0.18);
  cairo_pattern_add_color_stop_rgb(red, 1, 0.66, 0.05, 0.08);
  cairo_set_source(cr, red);
  cairo_fill(cr);
  cairo_pattern_destroy(red);
  hazardBand(cr, 6, w, band);
  hazardBand(cr, h - 6 - band, w, band);
  // The word: six block letters, white over a dark edge.
  const char* word = "DANGER";
  double lh = h * 0.42, adv = lh * 0.95, total = adv * 6 - lh * 0.25;
  Saved keep(cr);
  cairo_translate(cr, (w - total) / 2, (h - lh) / 2);
  cairo_scale(cr, lh, lh);
  for (int i = 0; word[i]; ++i) {
    Saved one(cr);
    cairo_translate(cr, i * 0.95, 0);
    letter(cr, word[i]);
    strokeOutlined(cr, kWhite, Rgb::hex(0x5a0a10), 0.2, 0.06);
  }
  cairo_identity_matrix(cr);
  roundedRectPath(cr, 2, 2, w - 4, h - 4, h * 0.08);
  setColor(cr, Rgb::hex(0x5a0a10));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// --- particles and weather ---

void spark(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  glow(cr, cx, cy, r, r, Rgb::hex(0xfff4c0), 0.8);
  starPath(cr, cx, cy, r * 0.95, r * 0.18, 4);
  setColor(cr, kWhite);
  cairo_fill(cr);
  starPath(cr, cx, cy, r * 0.5, r * 0.12, 4, -45);
  setColor(cr, Rgb::hex(0xfff4b0));
  cairo_fill(cr);
}

void rainStreak(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0.75, 0.88, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0.8, 0.92, 1, 0.9);
  cairo_set_source(cr, fade);
  capsule(cr, w * 0.3, 0, w * 0.4, h - w * 0.2);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  ellipsePath(cr, w / 2, h - w * 0.42, w * 0.38, w * 0.4);
  setColor(cr, Rgb::hex(0xdaf0ff), 0.95);
  cairo_fill(cr);
}

void snowflake(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.44;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 6; ++i) {
      Saved keep(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, i * 60 * kDeg);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, -r);
      for (double t : {0.45, 0.7}) {
        cairo_move_to(cr, 0, -r * t);
        cairo_line_to(cr, r * 0.22, -r * (t + 0.18));
        cairo_move_to(cr, 0, -r * t);
        cairo_line_to(cr, -r * 0.22, -r * (t + 0.18));
      }
      setColor(cr, pass == 0 ? Rgb::hex(0x9ac8ec) : kWhite);
      cairo_set_line_width(cr, pass == 0 ? r * 0.2 : r * 0.1);
      cairo_stroke(cr);
    }
  }
}

void thunderbolt(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  std::vector<Point> bolt = {{w * 0.62, 0},       {w * 0.22, h * 0.5}, {w * 0.47, h * 0.5},
                             {w * 0.3, h},        {w * 0.85, h * 0.4}, {w * 0.56, h * 0.4},
                             {w * 0.82, h * 0.02}};
  glow(cr, w / 2, h / 2, w / 2, h / 2, Rgb::hex(0xfff280), 0.5);
  polygonPath(cr, bolt);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 0.98, 0.7);
  cairo_pattern_add_color_stop_rgb(fill, 1, 1, 0.78, 0.1);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColor(cr, Rgb::hex(0xc86a10));
  cairo_set_line_width(cr, w * 0.04);
  cairo_stroke(cr);
}

void tumbleweed(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.42;
  dropShadow(cr, cx + 4, cy + r * 0.95, r * 0.8, r * 0.15, 0.3);
  ellipsePath(cr, cx, cy, r, r);
  setColor(cr, Rgb::hex(0xc89a5a), 0.35);
  cairo_fill(cr);
  // A ball of dry twigs: many arcs inside the circle.
  Seeded rng("tumbleweed");
  Saved keep(cr);
  ellipsePath(cr, cx, cy, r, r);
  cairo_clip(cr);
  for (int i = 0; i < 90; ++i) {
    double a = rng.between(0, 2 * M_PI), d = r * std::sqrt(rng.uniform()) * 0.85;
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d, rr = rng.between(r * 0.2, r * 0.55);
    double s = rng.between(0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, rr, s, s + rng.between(1, 2.4));
    Rgb twig = Rgb::hex(0x9a6a32).scaled(rng.between(0.7, 1.3));
    setColor(cr, twig, 0.9);
    cairo_set_line_width(cr, rng.between(1.2, 2.6));
    cairo_stroke(cr);
  }
}

void snowman(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  Rgb snow = Rgb::hex(0xf4f8ff), edge = Rgb::hex(0x9ab4d0);
  dropShadow(cr, cx + 6, h * 0.9, w * 0.38, h * 0.07, 0.3);
  ellipsePath(cr, cx, h * 0.7, w * 0.36, w * 0.33);
  shadePath(cr, snow, cx, h * 0.7, w * 0.36, edge, 2.5);
  ellipsePath(cr, cx, h * 0.36, w * 0.26, w * 0.25);
  shadePath(cr, snow, cx, h * 0.36, w * 0.26, edge, 2.5);
  // Twig arms, a scarf, coal eyes, a carrot nose.
  for (int side : {1, -1}) {
    cairo_move_to(cr, cx + side * w * 0.3, h * 0.62);
    cairo_line_to(cr, cx + side * w * 0.47, h * 0.5);
    cairo_move_to(cr, cx + side * w * 0.42, h * 0.53);
    cairo_line_to(cr, cx + side * w * 0.46, h * 0.45);
  }
  strokeOutlined(cr, Rgb::hex(0x7a5030), Rgb::hex(0x4a2a18), 3, 0.8);
  roundedRectPath(cr, cx - w * 0.24, h * 0.5, w * 0.48, h * 0.07, h * 0.03);
  fillOutlined(cr, Rgb::hex(0xe8403a), Rgb::hex(0x8a1a1a), 1.5);
  roundedRectPath(cr, cx + w * 0.08, h * 0.52, w * 0.1, h * 0.18, h * 0.03);
  fillOutlined(cr, Rgb::hex(0xe8403a), Rgb::hex(0x8a1a1a), 1.5);
  for (int side : {1, -1}) {
    ellipsePath(cr, cx + side * w * 0.09, h * 0.32, w * 0.035, w * 0.04);
    setColor(cr, Rgb::hex(0x2a2a30));
    cairo_fill(cr);
  }
  polygonPath(cr, {{cx, h * 0.37}, {cx + w * 0.2, h * 0.4}, {cx, h * 0.42}});
  fillOutlined(cr, Rgb::hex(0xf08a2a), Rgb::hex(0xa0501a), 1.2);
  ellipsePath(cr, cx, h * 0.15, w * 0.2, h * 0.04);
  fillOutlined(cr, Rgb::hex(0x3a4a8a), Rgb::hex(0x1a2040), 1.5);
  roundedRectPath(cr, cx - w * 0.13, h * 0.03, w * 0.26, h * 0.12, 4);
  fillOutlined(cr, Rgb::hex(0x3a4a8a), Rgb::hex(0x1a2040), 1.5);
}

void coconut(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.4;
  dropShadow(cr, cx + 3, cy + r * 0.92, r * 0.8, r * 0.2, 0.35);
  ellipsePath(cr, cx, cy, r, r * 0.95);
  outlinedFill(cr, Rgb::hex(0x8a5028), cx, cy, r, r * 0.06);
  Seeded rng("coconut");
  Saved keep(cr);
  ellipsePath(cr, cx, cy, r, r * 0.95);
  cairo_clip(cr);
  for (int i = 0; i < 40; ++i) {
    double x = cx + rng.between(-r, r), y = cy + rng.between(-r, r);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.between(-6, 6), y + rng.between(4, 10));
  }
  setColor(cr, Rgb::hex(0xc89a62), 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (auto [x, y] : {std::pair{-0.22, -0.35}, {0.2, -0.35}, {0, -0.08}}) {
    ellipsePath(cr, cx + r * x, cy + r * y, r * 0.1, r * 0.12);
    setColor(cr, Rgb::hex(0x3a2010));
    cairo_fill(cr);
  }
  shine(cr, cx - r * 0.45, cy - r * 0.5, r * 0.16, r * 0.1, 0.35);
}

void lavaBomb(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.3;
  glow(cr, cx, cy, W(c) * 0.5, H(c) * 0.5, Rgb::hex(0xff7a1a), 0.85);
  std::vector<Point> rock;
  Seeded rng("boxkzn");
  for (int i = 0; i < 9; ++i) {
    double a = i * 40 * kDeg, rr = r * rng.between(0.85, 1.1);
    rock.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  smoothPath(cr, rock);
  outlinedFill(cr, Rgb::hex(0x4a3a3a), cx, cy, r, r * 0.07);
  // Glowing cracks.
  for (int i = 0; i < 4; ++i) {
    double a = rng.between(0, 2 * M_PI);
    cairo_move_to(cr, cx + std::cos(a) * r * 0.1, cy + std::sin(a) * r * 0.1);
    cairo_line_to(cr, cx + std::cos(a + 0.3) * r * 0.5, cy + std::sin(a + 0.3) * r * 0.5);
    cairo_line_to(cr, cx + std::cos(a - 0.1) * r * 0.9, cy + std::sin(a - 0.1) * r * 0.9);
  }
  strokeOutlined(cr, Rgb::hex(0xffe070), Rgb::hex(0xff6a10), r * 0.06, r * 0.05);
}

// --- interface pieces ---

void shadowEllipse(const Canvas& c) {
  dropShadow(c.cr(), W(c) / 2, H(c) / 2, W(c) / 2 - 1, H(c) / 2 - 1, 0.5);
}

void cameraSwitch(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2, cy = h / 2;
  roundedRectPath(cr, 3, 3, w - 6, h - 6, w * 0.22);
  outlinedFill(cr, Rgb::hex(0x4a9ae0), cx, cy, w * 0.5, w * 0.04);
  roundedRectPath(cr, cx - w * 0.26, cy - h * 0.14, w * 0.52, h * 0.34, w * 0.06);
  fillOutlined(cr, kWhite, Rgb::hex(0x1a4a80), w * 0.025);
  roundedRectPath(cr, cx - w * 0.1, cy - h * 0.21, w * 0.2, h * 0.09, w * 0.03);
  fillOutlined(cr, kWhite, Rgb::hex(0x1a4a80), w * 0.025);
  ellipsePath(cr, cx, cy + h * 0.03, w * 0.1, w * 0.1);
  fillOutlined(cr, Rgb::hex(0x4a9ae0), Rgb::hex(0x1a4a80), w * 0.025);
  // Two arrows round the camera: switch.
  for (int side : {1, -1}) {
    double a0 = side > 0 ? -160 : 20, a1 = side > 0 ? -40 : 140;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, w * 0.36, a0 * kDeg, a1 * kDeg);
    strokeOutlined(cr, Rgb::hex(0xffd24a), Rgb::hex(0x1a4a80), w * 0.05, w * 0.015);
    double ax = cx + std::cos(a1 * kDeg) * w * 0.36, ay = cy + std::sin(a1 * kDeg) * w * 0.36;
    double t = (a1 + 90) * kDeg;
    polygonPath(cr, {{ax + std::cos(t) * w * 0.08, ay + std::sin(t) * w * 0.08},
                     {ax + std::cos(t + 2.1) * w * 0.07, ay + std::sin(t + 2.1) * w * 0.07},
                     {ax + std::cos(t - 2.1) * w * 0.07, ay + std::sin(t - 2.1) * w * 0.07}});
    fillOutlined(cr, Rgb::hex(0xffd24a), Rgb::hex(0x1a4a80), w * 0.015);
  }
}

void lockShade(const Canvas& c) {
  roundedRectPath(c.cr(), 0, 0, W(c), H(c), W(c) * 0.16);
  setColor(c.cr(), Rgb::hex(0x101018), 0.6);
  cairo_fill(c.cr());
}

// A wooden frame round a parchment face: the house panel of the battle.
void woodPanel(const Canvas& c, double radius, double border) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  roundedRectPath(cr, 2, 3, w - 4, h - 4, radius);
  setColor(cr, palette::kWoodDark, 0.5);
  cairo_fill(cr);
  roundedRectPath(cr, 2, 1, w - 4, h - 4, radius);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, h);
  Rgb a = palette::kWood.scaled(1.15), z = palette::kWood.scaled(0.8);
  cairo_pattern_add_color_stop_rgb(wood, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(wood, 1, z.r, z.g, z.b);
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  {
    // The grain of the wood.
    Saved keep(cr);
    roundedRectPath(cr, 2, 1, w - 4, h - 4, radius);
    cairo_clip(cr);
    Seeded rng("wood grain");
    for (int i = 0; i < 14; ++i) {
      double y = rng.between(0, h);
      cairo_move_to(cr, 0, y);
      cairo_curve_to(cr, w * 0.3, y + rng.between(-4, 4), w * 0.7, y + rng.between(-4, 4), w, y);
    }
    setColor(cr, palette::kWoodDark, 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  double inset = border;
  roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset - 1, radius * 0.7);
  cairo_pattern_t* paper =
      cairo_pattern_create_radial(w * 0.35, h * 0.3, 0, w / 2, h / 2, std::max(w, h) * 0.7);
  Rgb p = palette::kParchment, q = palette::kParchment.mixed(Rgb::hex(0xe8cf9a), 0.6);
  cairo_pattern_add_color_stop_rgb(paper, 0, p.r, p.g, p.b);
  cairo_pattern_add_color_stop_rgb(paper, 1, q.r, q.g, q.b);
  cairo_set_source(cr, paper);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(paper);
  setColor(cr, palette::kWoodDark, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void fighterPanel(const Canvas& c) { woodPanel(c, 22, 9); }
void tutorialPanel(const Canvas& c) {
  woodPanel(c, 30, 14);
  cairo_t* cr = c.cr();
  // Leaves in the corners.
  for (auto [x, y, a] : {std::tuple{22.0, 22.0, -45.0},
                         {W(c) - 22, 22.0, 45.0},
                         {22.0, H(c) - 24, -135.0},
                         {W(c) - 22, H(c) - 24, 135.0}}) {
    leafShape(cr, x, y, 30, 12, a);
    outlinedFill(cr, Rgb::hex(0x6ac050), x, y, 15, 1.5);
  }
}

void facePanelFrame(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = std::min(W(c), H(c)) * 0.46;
  ellipsePath(cr, cx, cy, r, r);
  ellipsePath(cr, cx, cy, r * 0.86, r * 0.86);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* ring = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  Rgb a = palette::kWood.scaled(1.3), z = palette::kWoodDark;
  cairo_pattern_add_color_stop_rgb(ring, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(ring, 1, z.r, z.g, z.b);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double k : {1.0, 0.86}) {
    ellipsePath(cr, cx, cy, r * k, r * k);
    setColor(cr, palette::kInk, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  ellipsePath(cr, cx, cy, r * 0.93, r * 0.93);
  setColor(cr, palette::kGold, 0.9);
  cairo_set_line_width(cr, r * 0.025);
  cairo_stroke(cr);
}

void stagePlate(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  woodPanel(c, h * 0.4, 8);
  for (double x : {16.0, w - 16}) {
    ellipsePath(cr, x, h / 2, 4.5, 4.5);
    outlinedFill(cr, palette::kGold, x, h / 2, 4.5, 1.2);
  }
}

}  // namespace

const std::vector<Picture>& battlePictures() {
  static const std::vector<Picture> table = {
      {"Sprites/kinomi1", 96, 96, acorn},          {"Sprites/kinomi2", 96, 96, walnut},
      {"Sprites/kinomi3", 96, 96, chestnut},       {"Sprites/kinomi4", 96, 96, hazelnut},
      {"Sprites/kinomi5", 96, 96, pineCone},       {"Sprites/kinomi6", 96, 96, almond},
      {"Sprites/kinomi7", 96, 96, goldNut},        {"Sprites/kinomi8", 96, 96, crystalNut},
      {"Sprites/kinomiLeaf", 96, 96, droppedLeaf}, {"Sprites/atack", 96, 96, attackLeaf},
      {"Sprites/love", 96, 96, lifeHeart},         {"Sprites/lifebar", 256, 32, lifeBar},
      {"Sprites/bar", 256, 32, roundBar},          {"Sprites/dead", 96, 96, knockedOut},
      {"Sprites/denger", 640, 200, dangerBanner},  {"Sprites/spark", 64, 64, spark},
      {"Sprites/ame", 16, 64, rainStreak},         {"Sprites/konayuki", 48, 48, snowflake},
      {"Sprites/kaminari", 96, 192, thunderbolt},  {"Sprites/tanburu", 128, 128, tumbleweed},
      {"Sprites/yukidama", 128, 160, snowman},     {"Sprites/yashi", 96, 96, coconut},
      {"Sprites/boxkzn", 128, 128, lavaBomb},      {"Sprites/shadow", 128, 64, shadowEllipse},
      {"Sprites/camchange", 96, 96, cameraSwitch}, {"Sprites/lockshade", 128, 128, lockShade},
      {"Sprites/fpanel", 230, 200, fighterPanel},  {"Sprites/face_frame", 256, 256, facePanelFrame},
      {"Sprites/ttpnl", 600, 400, tutorialPanel},  {"Sprites/stageplate", 360, 80, stagePlate},
  };
  return table;
}

}  // namespace artgen
