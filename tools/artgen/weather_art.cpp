// Particles, weather and the hazards the areas throw at the fighters.
#include "tools/artgen/battle_art.h"

#include <cmath>

namespace artgen {

namespace {

// Both stars fill over the soft glow, the larger first. The smaller one is turned by 45 degrees,
// so its four short rays fall between the four long ones. The radius comes from the width alone,
// so the picture needs a canvas at least as tall as it is wide.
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
  // The alpha runs from 0 at the top to 0.9 at the bottom, so the tail fades out behind the
  // falling drop.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0.75, 0.88, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0.8, 0.92, 1, 0.9);
  cairo_set_source(cr, fade);
  roundedRectPath(cr, w * 0.3, 0, w * 0.4, h - w * 0.2, w * 0.2);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  // The drop covers the blunt end of the tail and stays just inside the canvas. At 16 by 64 the
  // tail ends at y 60.8, while the drop is centred at 57.28 with a vertical radius of 6.4, so it
  // reaches 63.68.
  ellipsePath(cr, w / 2, h - w * 0.42, w * 0.38, w * 0.4);
  setColor(cr, Rgb::hex(0xdaf0ff), 0.95);
  cairo_fill(cr);
}

void snowflake(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.44;
  // The whole flake is stroked twice: wide in blue, then half as wide in white, which leaves a
  // blue rim. The passes must stay the outer loop, or the blue of a later arm would cover the
  // white of an earlier one at the centre.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 6; ++i) {
      // Each arm turns from the unrotated state; without the save, the translations and rotations
      // would add up from arm to arm.
      Saved keep(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, i * 60 * kDeg);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, -r);
      // Two pairs of side twigs leave the arm at 0.45 and 0.7 of its length and end 0.18 further
      // out, so the outer pair stops at 0.88, short of the tip.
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
  // The zigzag keeps inside the picture with room for its outline.
  std::vector<Point> bolt = {{w * 0.62, h * 0.03}, {w * 0.22, h * 0.5}, {w * 0.47, h * 0.5},
                             {w * 0.32, h * 0.97}, {w * 0.85, h * 0.4}, {w * 0.56, h * 0.4},
                             {w * 0.8, h * 0.04}};
  glow(cr, w / 2, h / 2, w / 2, h / 2, Rgb::hex(0xfff280), 0.5);
  polygonPath(cr, bolt);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 0.98, 0.7);
  cairo_pattern_add_color_stop_rgb(fill, 1, 1, 0.78, 0.1);
  cairo_set_source(cr, fill);
  // The path is kept for the outline stroked below. The context holds its own reference to the
  // gradient, so the pattern can be released before the next colour is set.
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
  // A twig's centre may lie 0.85 r out and its radius may be 0.55 r, so it could reach 1.4 r. The
  // clip cuts it at the ball's edge.
  cairo_clip(cr);
  for (int i = 0; i < 90; ++i) {
    // The square root spreads the centres evenly over the disc; a plain uniform distance would
    // crowd them in the middle. The draws come from one sequence, so adding or moving one changes
    // every twig after it.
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

// Painted from back to front, since later shapes hide earlier ones. At 128 by 160 the body starts
// at y 69.8 and the head ends at 89.6, and the scarf, drawn from 80 to 91.2, covers much of that
// overlap.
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
  // The brim comes after the head so that it hides its top, and the crown after the brim, with its
  // lower edge at the brim's middle (h * 0.15).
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
  shadeOutlined(cr, Rgb::hex(0x8a5028), cx, cy, r, r * 0.06);
  Seeded rng("coconut");
  Saved keep(cr);
  ellipsePath(cr, cx, cy, r, r * 0.95);
  // Hairs start anywhere in the square around the shell, so the clip drops those in the corners
  // and trims those crossing the edge.
  cairo_clip(cr);
  for (int i = 0; i < 40; ++i) {
    double x = cx + rng.between(-r, r), y = cy + rng.between(-r, r);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.between(-6, 6), y + rng.between(4, 10));
  }
  // All forty hairs are one path with one stroke, so crossings don't grow darker at 0.6 alpha.
  // Their length and width are in pixels and don't follow the canvas size.
  setColor(cr, Rgb::hex(0xc89a62), 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (auto [x, y] : {std::pair{-0.22, -0.35}, {0.2, -0.35}, {0, -0.08}}) {
    ellipsePath(cr, cx + r * x, cy + r * y, r * 0.1, r * 0.12);
    setColor(cr, Rgb::hex(0x3a2010));
    cairo_fill(cr);
  }
  highlight(cr, cx - r * 0.45, cy - r * 0.5, r * 0.16, r * 0.1, 0.35);
}

void lavaBomb(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.3;
  glow(cr, cx, cy, W(c) * 0.5, H(c) * 0.5, Rgb::hex(0xff7a1a), 0.85);
  std::vector<Point> rock;
  Seeded rng("boxkzn");
  for (int i = 0; i < 9; ++i) {
    // Nine corners 40 degrees apart close the circle, each at its own distance. At 128 pixels r is
    // 38.4, so the furthest corner is about 42 from the centre and leaves the glow visible around
    // the rock.
    double a = i * 40 * kDeg, rr = r * rng.between(0.85, 1.1);
    rock.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  smoothPath(cr, rock);
  shadeOutlined(cr, Rgb::hex(0x4a3a3a), cx, cy, r, r * 0.07);
  // Glowing cracks.
  for (int i = 0; i < 4; ++i) {
    // The cracks continue the sequence the corners drew from, so another number of corners also
    // moves the cracks. Each one bends 0.3 radians one way at half the radius, then 0.1 the other
    // way near the rim.
    double a = rng.between(0, 2 * M_PI);
    cairo_move_to(cr, cx + std::cos(a) * r * 0.1, cy + std::sin(a) * r * 0.1);
    cairo_line_to(cr, cx + std::cos(a + 0.3) * r * 0.5, cy + std::sin(a + 0.3) * r * 0.5);
    cairo_line_to(cr, cx + std::cos(a - 0.1) * r * 0.9, cy + std::sin(a - 0.1) * r * 0.9);
  }
  strokeOutlined(cr, Rgb::hex(0xffe070), Rgb::hex(0xff6a10), r * 0.06, r * 0.05);
}

}  // namespace

// Each entry gives the picture's name, its width and height in pixels, and its painter. The table
// is built on the first call and lives until the program ends, so callers may keep the reference.
const std::vector<Picture>& weatherPictures() {
  static const std::vector<Picture> table = {
      {"Sprites/ame", 16, 64, rainStreak},        {"Sprites/konayuki", 48, 48, snowflake},
      {"Sprites/kaminari", 96, 192, thunderbolt}, {"Sprites/yukidama", 128, 160, snowman},
      {"Sprites/boxkzn", 128, 128, lavaBomb},     {"Sprites/spark", 64, 64, spark},
      {"Sprites/tanburu", 128, 128, tumbleweed},  {"Sprites/yashi", 96, 96, coconut},
  };
  return table;
}

}  // namespace artgen
