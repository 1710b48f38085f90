// The skill effects. They are seen for a fraction of a second at phone size, so each reads by
// shape and colour alone: hot yellow-orange blasts, white-pink claws, a steel-blue thrust, amber
// pincers, sandy whirlwinds, mint wind, a grey press, a violet drain, a gold boost, a cyan beam.
// Glows fade to nothing inside their pictures; outlines are the house's warm dark.
#include "tools/artgen/effect_art.h"

#include <cmath>

namespace artgen {

namespace {

// A radial fill from `inner` at the centre to `outer` (transparent) at radius r.
void radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, double innerAlpha, Rgb outer,
            double outerAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A ring of soft width around (cx, cy).
void ring(cairo_t* cr, double cx, double cy, double r, double width, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r - width, cx, cy, r + width);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r + width, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A jagged burst: `points` spikes between radii `inner` and `outer`, seeded by `key`.
void burstPath(cairo_t* cr, double cx, double cy, double inner, double outer, int points,
               const char* key) {
  Seeded rng(key);
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    double a = (i + rng.between(-0.25, 0.25)) * M_PI / points;
    double r = i % 2 ? inner * rng.between(0.85, 1.05) : outer * rng.between(0.8, 1.0);
    p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  polygonPath(cr, p);
}

// --- blast: four frames of one explosion, flash to smoke ---

const Rgb kBlastYellow = Rgb::hex(0xfff06a), kBlastOrange = Rgb::hex(0xff8a1e),
          kBlastRed = Rgb::hex(0xe8401c);

void blastFrame(const Canvas& c, int frame) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  switch (frame) {
    case 1:  // the flash: a small white-hot star
      glow(cr, cx, cy, r * 0.75, r * 0.75, kBlastYellow, 0.8);
      burstPath(cr, cx, cy, r * 0.28, r * 0.62, 8, "blast1");
      fillOutlined(cr, kBlastYellow, kBlastOrange, r * 0.05);
      radial(cr, cx, cy, r * 0.35, kWhite, 1, kBlastYellow, 0.2);
      break;
    case 2:  // the fireball at full size, outlined so it reads on any ground
      glow(cr, cx, cy, r, r, kBlastOrange, 0.7);
      burstPath(cr, cx, cy, r * 0.62, r * 0.94, 11, "blast2");
      fillOutlined(cr, kBlastRed, outlineOf(kBlastRed), r * 0.045);
      burstPath(cr, cx, cy, r * 0.45, r * 0.72, 9, "blast2in");
      setColor(cr, kBlastOrange);
      cairo_fill(cr);
      burstPath(cr, cx, cy, r * 0.25, r * 0.45, 7, "blast2core");
      setColor(cr, kBlastYellow);
      cairo_fill(cr);
      radial(cr, cx, cy, r * 0.26, kWhite, 1, kWhite, 0);
      break;
    case 3:  // breaking up: an orange ring of puffs around a dimming heart
      glow(cr, cx, cy, r * 0.95, r * 0.95, kBlastOrange, 0.35);
      for (int i = 0; i < 9; ++i) {
        double a = i * 40 * kDeg + 0.2, d = r * 0.66;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        ellipsePath(cr, x, y, r * 0.22, r * 0.22);
        fillOutlined(cr, kBlastOrange, outlineOf(kBlastOrange), r * 0.035, 0.9);
        highlight(cr, x - r * 0.06, y - r * 0.07, r * 0.08, r * 0.06, 0.6);
      }
      radial(cr, cx, cy, r * 0.5, kBlastYellow, 0.7, kBlastOrange, 0);
      break;
    default:  // smoke: grey puffs drifting apart, half transparent
      for (int i = 0; i < 8; ++i) {
        double a = i * 45 * kDeg + 0.4, d = r * 0.76;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        ellipsePath(cr, x, y, r * 0.19, r * 0.19);
        fillOutlined(cr, Rgb::hex(0xb8b0a8), Rgb::hex(0x8a7e74), r * 0.025, 0.55);
      }
      ring(cr, cx, cy, r * 0.76, r * 0.12, Rgb::hex(0xffc070), 0.3);
      break;
  }
}

// --- big blast: a fireworks shell bursting ---

const Rgb kFireworkPink = Rgb::hex(0xff4fa0), kFireworkGold = Rgb::hex(0xffd23a);

void bigBlastFrame(const Canvas& c, int frame) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  double reach = frame == 1 ? 0.55 : frame == 2 ? 0.92 : 0.98;
  double fade = frame == 3 ? 0.55 : 1;
  glow(cr, cx, cy, r * reach, r * reach, frame == 1 ? kFireworkGold : kFireworkPink, 0.55 * fade);
  // Rays of light in two colours, long and short by turns.
  for (int i = 0; i < 16; ++i) {
    double a = i * 22.5 * kDeg, len = r * reach * (i % 2 ? 0.72 : 1.0);
    double start = frame == 3 ? len * 0.55 : r * 0.12;
    Saved keep(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_move_to(cr, start, 0);
    cairo_line_to(cr, len * 0.92, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rgb ray = i % 2 ? kFireworkGold : kFireworkPink;
    setColor(cr, ray, fade);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    // A star at each ray's end.
    starPath(cr, len, 0, r * 0.07, r * 0.025, 4, 0);
    setColor(cr, kWhite, fade);
    cairo_fill(cr);
  }
  if (frame < 3) {
    burstPath(cr, cx, cy, r * 0.2 * reach, r * 0.42 * reach, 10, "bigblast");
    fillOutlined(cr, kFireworkGold, outlineOf(kFireworkGold), r * 0.025);
    radial(cr, cx, cy, r * 0.25 * reach, kWhite, 1, kWhite, 0);
  }
}

// --- claw: three tapered slashes, white-hot with a pink rim, slanting as a swipe leaves them ---

void claw(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Rgb rim = Rgb::hex(0xff4f86);
  glow(cr, w / 2, h / 2, w / 2, h / 2, Rgb::hex(0xffb0c8), 0.45);
  Saved keep(cr);
  // Sheared, so the marks lean like a swipe from the upper right.
  cairo_matrix_t lean;
  cairo_matrix_init(&lean, 1, 0, -0.45, 1, h * 0.45 * 0.5, 0);
  cairo_transform(cr, &lean);
  for (int i = 0; i < 3; ++i) {
    double off = (i - 1) * w * 0.2;
    // A crescent: out along one curve, back along a flatter one, sharp at both ends.
    auto crescent = [&](double bulge) {
      cairo_move_to(cr, w * 0.36 + off, h * 0.06);
      cairo_curve_to(cr, w * (0.36 + bulge) + off, h * 0.35, w * (0.28 + bulge) + off, h * 0.7,
                     w * 0.64 + off - w * 0.16, h * 0.94);
      cairo_curve_to(cr, w * 0.3 + off, h * 0.7, w * 0.38 + off, h * 0.35, w * 0.36 + off,
                     h * 0.06);
      cairo_close_path(cr);
    };
    crescent(0.3);
    fillOutlined(cr, Rgb::hex(0xffd6e4), rim, w * 0.03);
    crescent(0.14);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
}

// --- thrust: a steel-blue spear of light pointing up, speed lines behind ---

void thrust(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  glow(cr, cx, h * 0.4, w * 0.5, h * 0.42, Rgb::hex(0x9ad8ff), 0.5);
  Rgb steel = Rgb::hex(0x6ab4f0);
  polygonPath(cr, {{cx, h * 0.02},
                   {cx + w * 0.3, h * 0.34},
                   {cx + w * 0.12, h * 0.32},
                   {cx + w * 0.09, h * 0.96},
                   {cx - w * 0.09, h * 0.96},
                   {cx - w * 0.12, h * 0.32},
                   {cx - w * 0.3, h * 0.34}});
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(fill, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(fill, 0.35, steel.r, steel.g, steel.b, 1);
  cairo_pattern_add_color_stop_rgba(fill, 1, steel.r, steel.g, steel.b, 0.2);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColor(cr, outlineOf(steel), 0.9);
  cairo_set_line_width(cr, w * 0.04);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {-0.34, 0.34}) {
    cairo_move_to(cr, cx + w * x, h * 0.5);
    cairo_line_to(cr, cx + w * x, h * 0.85);
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
  }
}

// --- pincer: the right jaw, a mandible rising from the bottom middle and hooking in to the left
// at its tip, teeth along its inner edge ---

void pincer(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Rgb amber = Rgb::hex(0xd9822b);
  cairo_move_to(cr, w * 0.78, h * 0.97);
  cairo_curve_to(cr, w * 0.98, h * 0.55, w * 0.8, h * 0.1, w * 0.1, h * 0.04);
  cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.58, h * 0.55, w * 0.36, h * 0.97);
  cairo_close_path(cr);
  shadeOutlined(cr, amber, w * 0.65, h * 0.5, w * 0.55, w * 0.06);
  for (double t : {0.3, 0.48, 0.66}) {
    double x = w * (0.47 + 0.12 * (t - 0.3)), y = h * t;
    polygonPath(cr,
                {{x, y - h * 0.04}, {x - w * 0.2, y + h * 0.005}, {x + w * 0.02, y + h * 0.045}});
    fillOutlined(cr, Rgb::hex(0xfff0d0), outlineOf(amber), w * 0.03);
  }
  highlight(cr, w * 0.74, h * 0.45, w * 0.06, h * 0.12, 0.5);
}

// --- whirlwind part: a little sandy tornado ---

void whirl(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  glow(cr, cx, h / 2, w * 0.5, h * 0.5, Rgb::hex(0xf0d8a0), 0.45);
  Rgb sand = Rgb::hex(0xe0b060);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Stacked swirls, wide at the top, narrow at the foot.
  for (int i = 0; i < 5; ++i) {
    double y = h * (0.18 + i * 0.16), rx = w * (0.42 - i * 0.07), ry = h * 0.07;
    double sx = (i % 2 ? 1 : -1) * w * 0.03;
    // The path is made in the squashed frame; the stroke is drawn in the plain one.
    cairo_save(cr);
    cairo_translate(cr, cx + sx, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0.2, 2 * M_PI - 0.6);
    cairo_restore(cr);
    strokeOutlined(cr, i % 2 ? sand.scaled(1.3) : sand, outlineOf(sand), h * 0.045, h * 0.018);
  }
  // A leaf caught in it.
  leafPath(cr, cx + w * 0.25, h * 0.3, w * 0.22, w * 0.07, 60);
  fillOutlined(cr, Rgb::hex(0x7cc850), outlineOf(Rgb::hex(0x7cc850)), w * 0.02);
}

// --- wind gust: mint crescents sweeping round ---

void gust(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Rgb mint = Rgb::hex(0x8ff0d0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    double y = h * (0.25 + i * 0.25), len = w * (0.85 - i * 0.12);
    cairo_move_to(cr, w * 0.06 + i * w * 0.05, y);
    cairo_curve_to(cr, w * 0.3, y - h * 0.18, len * 0.7, y + h * 0.12, len, y - h * 0.05);
    // A curl at the end, as wind is drawn.
    cairo_arc_negative(cr, len - h * 0.09, y - h * 0.05, h * 0.09, 0, -M_PI * 1.3);
    strokeOutlined(cr, i == 1 ? kWhite : mint, Rgb::hex(0x2f9a86), h * 0.07, h * 0.025);
  }
}

// --- press: a heavy iron weight with a ring on top and a shadow to show it hangs ---

void press(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Rgb iron = Rgb::hex(0x7c8494);
  ellipsePath(cr, w / 2, h * 0.16, w * 0.14, h * 0.11);
  cairo_set_line_width(cr, w * 0.05);
  setColor(cr, outlineOf(iron));
  cairo_stroke(cr);
  polygonPath(
      cr, {{w * 0.26, h * 0.26}, {w * 0.74, h * 0.26}, {w * 0.95, h * 0.92}, {w * 0.05, h * 0.92}});
  shadeOutlined(cr, iron, w * 0.45, h * 0.55, w * 0.5, w * 0.04);
  // A stamped "t" for weight, and a bright bevel along the top.
  Saved keep(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.36);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "t", &ext);
  cairo_move_to(cr, w / 2 - ext.width / 2 - ext.x_bearing,
                h * 0.62 - ext.height / 2 - ext.y_bearing);
  setColor(cr, Rgb::hex(0xe8ecf4));
  cairo_show_text(cr, "t");
  cairo_move_to(cr, w * 0.3, h * 0.31);
  cairo_line_to(cr, w * 0.7, h * 0.31);
  setColor(cr, kWhite, 0.6);
  cairo_set_line_width(cr, h * 0.03);
  cairo_stroke(cr);
}

// --- drain: a violet vortex with fangs, and its drops of stolen life ---

void drain(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  Rgb violet = Rgb::hex(0x9a3ad8), magenta = Rgb::hex(0xff5ad0);
  glow(cr, cx, cy, r, r, magenta, 0.45);
  ellipsePath(cr, cx, cy, r * 0.6, r * 0.6);
  shadeOutlined(cr, violet, cx, cy, r * 0.6, r * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    Saved keep(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * 120 * kDeg);
    cairo_move_to(cr, r * 0.05, 0);
    cairo_curve_to(cr, r * 0.2, -r * 0.3, r * 0.45, -r * 0.25, r * 0.52, r * 0.05);
    setColor(cr, magenta.scaled(1.3));
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
  }
  // Two fangs biting down from the top.
  for (double x : {-0.18, 0.18}) {
    polygonPath(cr, {{cx + r * (x - 0.1), cy - r * 0.55},
                     {cx + r * (x + 0.1), cy - r * 0.55},
                     {cx + r * x, cy - r * 0.2}});
    fillOutlined(cr, kWhite, outlineOf(violet), r * 0.03);
  }
  radial(cr, cx, cy, r * 0.18, kWhite, 0.9, magenta, 0);
}

void drainDrop(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  glow(cr, cx, cy, r, r, Rgb::hex(0xff6ad8), 0.7);
  heartPath(cr, cx, cy, r * 0.5);
  fillOutlined(cr, Rgb::hex(0xff7ae0), Rgb::hex(0x9a2a80), r * 0.08);
  highlight(cr, cx - r * 0.18, cy - r * 0.16, r * 0.12, r * 0.09, 0.8);
}

// --- fireworks: the flying bomb (orange, as thrown) and the spark (white, tinted in play) ---

void fireworkBomb(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  glow(cr, cx, cy, r, r, Rgb::hex(0xffa030), 0.7);
  starPath(cr, cx, cy, r * 0.7, r * 0.3, 5);
  fillOutlined(cr, kFireworkGold, Rgb::hex(0xc05010), r * 0.07);
  radial(cr, cx, cy, r * 0.3, kWhite, 1, kWhite, 0);
}

void fireworkSpark(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  glow(cr, cx, cy, r, r, kWhite, 0.6);
  starPath(cr, cx, cy, r * 0.9, r * 0.2, 4);
  setColor(cr, kWhite);
  cairo_fill(cr);
  radial(cr, cx, cy, r * 0.35, kWhite, 1, kWhite, 0.3);
}

// --- boost: a gold ring of light, its soft inner glow, and the rising spark ---

void auraRing(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  ring(cr, cx, cy, r * 0.78, r * 0.2, Rgb::hex(0xffe066), 0.9);
  ring(cr, cx, cy, r * 0.78, r * 0.06, kWhite, 1);
  // Sparkles on the ring, unevenly spaced so the spin shows.
  for (int i = 0; i < 5; ++i) {
    double a = (i * 72 + (i % 2) * 20) * kDeg;
    starPath(cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78, r * 0.16, r * 0.04, 4);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
}

// The glow spins with the ring, so it carries nothing that has an up: soft light and petals.
void auraGlow(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  radial(cr, cx, cy, r, Rgb::hex(0xfff4b0), 0.75, Rgb::hex(0xffc830), 0);
  for (int i = 0; i < 6; ++i) {
    Saved keep(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * 60 * kDeg);
    ellipsePath(cr, 0, -r * 0.42, r * 0.1, r * 0.3);
    setColor(cr, kWhite, 0.55);
    cairo_fill(cr);
  }
  radial(cr, cx, cy, r * 0.3, kWhite, 0.9, kWhite, 0);
}

void riseSpark(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.88, 0.4, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.78, 0.2, 0);
  cairo_set_source(cr, p);
  roundedRectPath(cr, cx - w * 0.3, h * 0.02, w * 0.6, h * 0.96, w * 0.3);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// --- beam: the aiming ray of a charged beam, and its charging orb ---

void beam(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(across, 0, 0.3, 0.9, 1, 0);
  cairo_pattern_add_color_stop_rgba(across, 0.3, 0.3, 0.9, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(across, 0.7, 0.3, 0.9, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(across, 1, 0.3, 0.9, 1, 0);
  cairo_set_source(cr, across);
  roundedRectPath(cr, 0, 0, w, h, w / 2);
  cairo_fill(cr);
  cairo_pattern_destroy(across);
}

void charge(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  Rgb cyan = Rgb::hex(0x4ae0ff);
  glow(cr, cx, cy, r, r, cyan, 0.6);
  for (int i = 0; i < 4; ++i) {
    Saved keep(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * 90 * kDeg);
    cairo_arc(cr, 0, 0, r * 0.62, 0, 55 * kDeg);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, r * 0.08);
    cairo_stroke(cr);
  }
  ellipsePath(cr, cx, cy, r * 0.36, r * 0.36);
  fillOutlined(cr, cyan, Rgb::hex(0x1a7aa8), r * 0.05);
  radial(cr, cx, cy, r * 0.3, kWhite, 1, kWhite, 0);
}

// --- flowing shot: a spinning green-gold star with a soft glow (it spins, so it is round) ---

void shot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2;
  Rgb lime = Rgb::hex(0x9aee4a);
  glow(cr, cx, cy, r, r, lime, 0.6);
  starPath(cr, cx, cy, r * 0.66, r * 0.3, 6);
  fillOutlined(cr, lime, outlineOf(lime), r * 0.06);
  starPath(cr, cx, cy, r * 0.4, r * 0.18, 6, -60);
  setColor(cr, Rgb::hex(0xfff68a));
  cairo_fill(cr);
  radial(cr, cx, cy, r * 0.2, kWhite, 1, kWhite, 0);
}

Picture frame(const std::string& name, int size, void (*draw)(const Canvas&, int), int n) {
  return {"Sprites/fx/" + name + std::to_string(n), size, size,
          [draw, n](const Canvas& c) { draw(c, n); }};
}

}  // namespace

const std::vector<Picture>& effectPictures() {
  static const std::vector<Picture> table = [] {
    std::vector<Picture> t = {
        {"Sprites/fx/claw", 128, 96, claw},        {"Sprites/fx/thrust", 64, 160, thrust},
        {"Sprites/fx/pincer", 64, 112, pincer},    {"Sprites/fx/whirl", 96, 112, whirl},
        {"Sprites/fx/gust", 160, 96, gust},        {"Sprites/fx/press", 128, 112, press},
        {"Sprites/fx/drain", 128, 128, drain},     {"Sprites/fx/drainp", 40, 40, drainDrop},
        {"Sprites/fx/bomb", 64, 64, fireworkBomb}, {"Sprites/fx/spark", 48, 48, fireworkSpark},
        {"Sprites/fx/aura", 128, 128, auraRing},   {"Sprites/fx/auraglow", 128, 128, auraGlow},
        {"Sprites/fx/rise", 24, 96, riseSpark},    {"Sprites/fx/beam", 40, 256, beam},
        {"Sprites/fx/charge", 96, 96, charge},     {"Sprites/fx/shot", 96, 96, shot},
    };
    for (int n = 1; n <= 4; ++n) t.push_back(frame("blast", 128, blastFrame, n));
    for (int n = 1; n <= 3; ++n) t.push_back(frame("bigblast", 256, bigBlastFrame, n));
    return t;
  }();
  return table;
}

}  // namespace artgen
