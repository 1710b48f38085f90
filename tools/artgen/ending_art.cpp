#include "tools/artgen/ending_art.h"

#include <algorithm>
#include <string>

namespace artgen {
namespace {

// --- the area chips ---

// Each chip's own colour, one per area, round the colour wheel.
double chipHue(int n) {
  static const double kHue[10] = {0, 28, 50, 105, 160, 192, 222, 262, 296, 330};
  return kHue[std::clamp(n, 1, 10) - 1];
}
Rgb chipColour(int n) { return Rgb::hsv(chipHue(n), 0.7, 0.95); }

// The gem set in the middle of chip n: a shape of its own, so chips differ beyond colour.
void gemPath(cairo_t* cr, int n, double cx, double cy, double r) {
  switch (n) {
    case 1:
      ellipsePath(cr, cx, cy, r, r);
      break;
    case 2:
      polygonPath(cr, {{cx, cy - r * 1.1}, {cx + r, cy}, {cx, cy + r * 1.1}, {cx - r, cy}});
      break;
    case 3:
      polygonPath(
          cr, {{cx, cy - r * 1.05}, {cx + r * 1.05, cy + r * 0.8}, {cx - r * 1.05, cy + r * 0.8}});
      break;
    case 4:
      starPath(cr, cx, cy, r * 1.1, r * 0.5, 5);
      break;
    case 5: {
      std::vector<Point> hex;
      for (int i = 0; i < 6; ++i)
        hex.push_back({cx + std::cos(kTau * i / 6) * r, cy + std::sin(kTau * i / 6) * r});
      polygonPath(cr, hex);
      break;
    }
    case 6:
      heartPath(cr, cx, cy, r * 1.05);
      break;
    case 7:
      leafPath(cr, cx, cy, r * 2.2, r * 0.95, 35);
      break;
    case 8:  // a drop, point up
      cairo_move_to(cr, cx, cy - r * 1.15);
      cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.55, cx + r, cy - r * 0.05, cx + r, cy + r * 0.35);
      cairo_arc(cr, cx, cy + r * 0.35, r, 0, M_PI);
      cairo_curve_to(cr, cx - r, cy - r * 0.05, cx - r * 0.4, cy - r * 0.55, cx, cy - r * 1.15);
      cairo_close_path(cr);
      break;
    case 9:
      starPath(cr, cx, cy, r * 1.1, r * 0.62, 6);
      break;
    default:
      starPath(cr, cx, cy, r * 1.2, r * 0.55, 8, -90 + 22.5);
      break;
  }
}

// Four gold pins along each side of a body from (x0, y0) to (x1, y1).
void pins(cairo_t* cr, double x0, double y0, double x1, double y1, double len, double width) {
  const double s = (x1 - x0);
  for (int i = 0; i < 4; ++i) {
    double t = x0 + s * (0.2 + 0.2 * i) - width / 2;
    double u = y0 + (y1 - y0) * (0.2 + 0.2 * i) - width / 2;
    roundedRectPath(cr, t, y0 - len, width, len + 6, width * 0.3);
    roundedRectPath(cr, t, y1 - 6, width, len + 6, width * 0.3);
    roundedRectPath(cr, x0 - len, u, len + 6, width, width * 0.3);
    roundedRectPath(cr, x1 - 6, u, len + 6, width, width * 0.3);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fillShine(cr, palette::kGold, x0, y0, s);
  setColor(cr, palette::kGoldDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void drawChip(const Canvas& c, int n) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), m = w * 0.2, cx = w / 2, cy = h / 2;
  const Rgb colour = chipColour(n);
  dropShadow(cr, cx + w * 0.03, h * 0.9, w * 0.36, h * 0.05, 0.3);
  pins(cr, m, m, w - m, h - m, w * 0.12, w * 0.07);
  // The body: dark in the chip's own shade, then a lighter board with traces.
  const Rgb body = colour.scaled(0.5);
  roundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, w * 0.07);
  shadeOutlined(cr, body, cx - w * 0.1, cy - h * 0.1, w * 0.45, w * 0.025);
  const double im = m + w * 0.05;
  roundedRectPath(cr, im, im, w - 2 * im, h - 2 * im, w * 0.05);
  fillShine(cr, colour.scaled(0.6), cx - w * 0.12, cy - h * 0.12, w * 0.42);
  cairo_new_path(cr);
  Seeded rng("Sprites/chip/chip" + std::to_string(n));
  setColor(cr, colour.scaled(1.5), 0.8);
  cairo_set_line_width(cr, w * 0.014);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    const double a = kTau * i / 8 + rng.between(-0.2, 0.2);
    const double r0 = w * 0.17, r1 = w * rng.between(0.22, 0.26);
    const double x0 = cx + std::cos(a) * r0, y0 = cy + std::sin(a) * r0;
    const double x1 = cx + std::cos(a) * r1, y1 = cy + std::sin(a) * r1;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 + (i % 2 ? w * 0.04 : -w * 0.04), y1);
    cairo_stroke(cr);
    ellipsePath(cr, x1 + (i % 2 ? w * 0.04 : -w * 0.04), y1, w * 0.015, w * 0.015);
    cairo_fill(cr);
  }
  // The gem in a gold setting, at the chip's colour at its brightest so it reads against the
  // board, lit from the top-left; then the corner dot that shows which way up the chip goes.
  glow(cr, cx, cy, w * 0.24, h * 0.24, colour.scaled(1.5), 0.4);
  gemPath(cr, n, cx, cy, w * 0.17);
  fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.014);
  gemPath(cr, n, cx, cy, w * 0.14);
  shadeOutlined(cr, Rgb::hsv(chipHue(n), 0.9, 1.0), cx - w * 0.04, cy - h * 0.05, w * 0.2,
                w * 0.016);
  highlight(cr, cx - w * 0.045, cy - h * 0.05, w * 0.035, h * 0.022, 0.8);
  ellipsePath(cr, im + w * 0.05, im + w * 0.05, w * 0.022, w * 0.022);
  fillOutlined(cr, palette::kGold, palette::kGoldDark, 2);
}

// A socket waiting for its chip: a sunken frame with empty pin slots.
void drawEmptySocket(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), m = w * 0.2;
  const Rgb slate = Rgb::hex(0x55606e);
  roundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, w * 0.07);
  setColor(cr, slate.scaled(0.6), 0.55);
  cairo_fill_preserve(cr);
  setColor(cr, slate.scaled(1.5));
  cairo_set_line_width(cr, w * 0.025);
  const double dash[] = {w * 0.06, w * 0.04};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  setColor(cr, slate.scaled(1.3), 0.8);
  for (int i = 0; i < 4; ++i) {
    const double t = m + (w - 2 * m) * (0.2 + 0.2 * i) - w * 0.02;
    for (double edge : {m - w * 0.07, w - m + w * 0.03}) {
      roundedRectPath(cr, t, edge, w * 0.04, w * 0.04, w * 0.01);
      roundedRectPath(cr, edge, t, w * 0.04, w * 0.04, w * 0.01);
    }
  }
  cairo_fill(cr);
  // A faint question of a gem in the middle.
  ellipsePath(cr, w / 2, h / 2, w * 0.12, w * 0.12);
  setColor(cr, slate.scaled(1.6), 0.35);
  cairo_set_line_width(cr, w * 0.02);
  cairo_stroke(cr);
}

// The award's backdrop: warm rays from where the chip is shown, fading to a deep teal.
void drawChipBackdrop(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), cx = w / 2, cy = h * 0.3;
  cairo_pattern_t* sky = cairo_pattern_create_radial(cx, cy, 0, cx, cy, h * 0.85);
  cairo_pattern_add_color_stop_rgb(sky, 0, 1.0, 0.93, 0.62);
  cairo_pattern_add_color_stop_rgb(sky, 0.3, 0.98, 0.66, 0.32);
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.16, 0.42, 0.48);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.08, 0.22, 0.3);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // Rays, lighter every other one.
  const int rays = 24;
  for (int i = 0; i < rays; i += 2) {
    const double a0 = kTau * i / rays, a1 = kTau * (i + 1) / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * h * 1.5, cy + std::sin(a0) * h * 1.5);
    cairo_line_to(cr, cx + std::cos(a1) * h * 1.5, cy + std::sin(a1) * h * 1.5);
    cairo_close_path(cr);
  }
  setColor(cr, kWhite, 0.1);
  cairo_fill(cr);
  glow(cr, cx, cy, w * 0.42, w * 0.42, Rgb::hex(0xfff4c2), 0.8);
  // Sparkles, fewer near the middle where the chip sits.
  Seeded rng("Sprites/chip/bg");
  for (int i = 0; i < 36; ++i) {
    const double x = rng.between(0, w), y = rng.between(0, h);
    if (std::hypot(x - cx, y - cy) < w * 0.3) continue;
    const double r = rng.between(5, 13);
    starPath(cr, x, y, r, r * 0.28, 4, 0);
    setColor(cr, Rgb::hex(0xfff7d8), rng.between(0.45, 0.9));
    cairo_fill(cr);
  }
}

// --- the ending ---

// Where the rocket stands in the sky picture (pixels): the launch pad under it.
constexpr double kPadX = 490, kPadY = 890;

void hill(cairo_t* cr, double w, double y, double amp, double phase, double bottom) {
  cairo_move_to(cr, 0, bottom);
  for (int i = 0; i <= 24; ++i) {
    const double x = w * i / 24;
    cairo_line_to(cr, x, y + amp * std::sin(x / w * kTau * 1.3 + phase));
  }
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
}

void drawSky(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c);
  // Evening: deep blue overhead, violet, then a warm glow over the hills.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kPadY);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.09, 0.13, 0.33);
  cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.33, 0.25, 0.52);
  cairo_pattern_add_color_stop_rgb(sky, 0.78, 0.93, 0.52, 0.42);
  cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.82, 0.52);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // Stars, thinning out towards the glow.
  Seeded rng("Sprites/ending/sky");
  for (int i = 0; i < 90; ++i) {
    const double x = rng.between(0, w), y = rng.between(0, h * 0.5);
    const double fade = 1 - y / (h * 0.5);
    if (rng.chance(0.12)) {
      const double r = rng.between(6, 11);
      starPath(cr, x, y, r, r * 0.25, 4, 0);
    } else {
      const double r = rng.between(1.2, 2.8);
      ellipsePath(cr, x, y, r, r);
    }
    setColor(cr, Rgb::hex(0xfffbe8), 0.35 + 0.6 * fade * rng.uniform());
    cairo_fill(cr);
  }
  // A crescent moon, top left.
  glow(cr, 150, 190, 110, 110, Rgb::hex(0xfff2c0), 0.35);
  cairo_push_group(cr);
  ellipsePath(cr, 150, 190, 52, 52);
  fillShine(cr, Rgb::hex(0xfff0b8), 130, 170, 60);
  cairo_new_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  ellipsePath(cr, 176, 172, 46, 46);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // Far hills, then the meadow the rocket stands on.
  hill(cr, w, 790, 26, 0.8, h);
  fillOutlined(cr, Rgb::hex(0x5b4a86), Rgb::hex(0x3f3266), 3);
  hill(cr, w, 835, 18, 2.6, h);
  fillOutlined(cr, Rgb::hex(0x3f6a7a), Rgb::hex(0x2b4a58), 3);
  hill(cr, w, 872, 12, 4.0, h);
  cairo_pattern_t* meadow = cairo_pattern_create_linear(0, 860, 0, h);
  cairo_pattern_add_color_stop_rgb(meadow, 0, 0.49, 0.78, 0.36);
  cairo_pattern_add_color_stop_rgb(meadow, 1, 0.2, 0.47, 0.22);
  cairo_set_source(cr, meadow);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(meadow);
  setColor(cr, Rgb::hex(0x2e6a2a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Grass tufts and a few flowers.
  setColor(cr, Rgb::hex(0x2f7a2e), 0.8);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.between(0, w), y = rng.between(905, h - 10);
    for (double d : {-5.0, 0.0, 5.0}) {
      cairo_move_to(cr, x + d, y);
      cairo_line_to(cr, x + d * 1.8, y - rng.between(10, 20));
    }
  }
  cairo_stroke(cr);
  static const std::uint32_t kPetals[] = {0xffffff, 0xffd84a, 0xff8fb0};
  for (int i = 0; i < 18; ++i) {
    const double x = rng.between(20, w - 20), y = rng.between(920, h - 30);
    if (std::fabs(x - kPadX) < 140 && y < 960) continue;
    const Rgb petal = Rgb::hex(kPetals[rng.pick(3)]);
    for (int p = 0; p < 5; ++p) {
      const double a = kTau * p / 5;
      ellipsePath(cr, x + std::cos(a) * 6, y + std::sin(a) * 6, 5, 5);
    }
    fillOutlined(cr, petal, outlineOf(petal), 1.5);
    ellipsePath(cr, x, y, 3.5, 3.5);
    setColor(cr, Rgb::hex(0xf5a623));
    cairo_fill(cr);
  }
  // The launch pad: a stone disc with hazard stripes, and a little tower beside it.
  dropShadow(cr, kPadX + 8, kPadY + 14, 140, 26, 0.35);
  ellipsePath(cr, kPadX, kPadY + 6, 130, 24);
  fillOutlined(cr, Rgb::hex(0x8c8f99), Rgb::hex(0x4c505c), 3);
  ellipsePath(cr, kPadX, kPadY, 130, 22);
  fillShine(cr, Rgb::hex(0xc3c6cf), kPadX - 40, kPadY - 10, 150);
  setColor(cr, Rgb::hex(0x5d616d));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  {
    Saved keep(cr);
    ellipsePath(cr, kPadX, kPadY, 118, 17);
    cairo_clip(cr);
    for (int i = -8; i < 8; ++i) {
      const double x = kPadX + i * 30;
      polygonPath(
          cr, {{x, kPadY + 20}, {x + 14, kPadY + 20}, {x + 30, kPadY - 20}, {x + 16, kPadY - 20}});
      setColor(cr, i % 2 ? Rgb::hex(0xf5c542) : Rgb::hex(0x3a3a44), 0.55);
      cairo_fill(cr);
    }
  }
  const double tx = kPadX + 170;
  setColor(cr, Rgb::hex(0xc0392b));
  cairo_set_line_width(cr, 6);
  for (double x : {tx - 18, tx + 18}) {
    cairo_move_to(cr, x, kPadY + 4);
    cairo_line_to(cr, x, kPadY - 300);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 4);
  for (int i = 0; i < 6; ++i) {
    const double y = kPadY - i * 50;
    cairo_move_to(cr, tx - 18, y);
    cairo_line_to(cr, tx + 18, y - 50);
    cairo_move_to(cr, tx - 18, y - 50);
    cairo_line_to(cr, tx + 18, y);
  }
  cairo_stroke(cr);
  ellipsePath(cr, tx, kPadY - 306, 9, 9);
  fillOutlined(cr, Rgb::hex(0xffe25a), Rgb::hex(0xb08a10), 2);
}

void drawRocket(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), cx = w / 2;
  const Rgb red = Rgb::hex(0xe8453a), white = Rgb::hex(0xf4f1ea), blue = Rgb::hex(0x3a8ee0);
  // Fins behind the body.
  for (int side : {-1, 1}) {
    polygonPath(cr, {{cx + side * w * 0.18, h * 0.58},
                     {cx + side * w * 0.46, h * 0.8},
                     {cx + side * w * 0.46, h * 0.95},
                     {cx + side * w * 0.16, h * 0.86}});
    shadeOutlined(cr, red, cx + side * w * 0.3, h * 0.75, w * 0.3, w * 0.025);
  }
  // The nozzle.
  polygonPath(cr, {{cx - w * 0.14, h * 0.86},
                   {cx + w * 0.14, h * 0.86},
                   {cx + w * 0.2, h * 0.97},
                   {cx - w * 0.2, h * 0.97}});
  shadeOutlined(cr, Rgb::hex(0x7d8594), cx, h * 0.9, w * 0.2, w * 0.02);
  // The body: a tall rounded capsule with a pointed top.
  cairo_move_to(cr, cx, h * 0.03);
  cairo_curve_to(cr, cx + w * 0.22, h * 0.12, cx + w * 0.27, h * 0.3, cx + w * 0.26, h * 0.5);
  cairo_curve_to(cr, cx + w * 0.26, h * 0.7, cx + w * 0.22, h * 0.84, cx + w * 0.16, h * 0.88);
  cairo_line_to(cr, cx - w * 0.16, h * 0.88);
  cairo_curve_to(cr, cx - w * 0.22, h * 0.84, cx - w * 0.26, h * 0.7, cx - w * 0.26, h * 0.5);
  cairo_curve_to(cr, cx - w * 0.27, h * 0.3, cx - w * 0.22, h * 0.12, cx, h * 0.03);
  cairo_close_path(cr);
  shadeOutlined(cr, white, cx - w * 0.1, h * 0.35, w * 0.5, w * 0.025);
  // The red nose and belt, kept inside the body.
  {
    Saved keep(cr);
    cairo_move_to(cr, cx, h * 0.03);
    cairo_curve_to(cr, cx + w * 0.22, h * 0.12, cx + w * 0.27, h * 0.3, cx + w * 0.26, h * 0.5);
    cairo_curve_to(cr, cx + w * 0.26, h * 0.7, cx + w * 0.22, h * 0.84, cx + w * 0.16, h * 0.88);
    cairo_line_to(cr, cx - w * 0.16, h * 0.88);
    cairo_curve_to(cr, cx - w * 0.22, h * 0.84, cx - w * 0.26, h * 0.7, cx - w * 0.26, h * 0.5);
    cairo_curve_to(cr, cx - w * 0.27, h * 0.3, cx - w * 0.22, h * 0.12, cx, h * 0.03);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.2);
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.05);
    fillShine(cr, red, cx - w * 0.1, h * 0.1, w * 0.4);
    cairo_new_path(cr);
    setColor(cr, red.scaled(0.6));
    cairo_set_line_width(cr, w * 0.015);
    cairo_move_to(cr, 0, h * 0.2);
    cairo_line_to(cr, w, h * 0.2);
    cairo_stroke(cr);
    // A soft shade down the right side.
    cairo_rectangle(cr, cx + w * 0.12, 0, w * 0.2, h);
    setColor(cr, Rgb::hex(0x6a5a80), 0.16);
    cairo_fill(cr);
  }
  // The porthole, with a star of the chips it runs on.
  ellipsePath(cr, cx, h * 0.4, w * 0.14, w * 0.14);
  fillOutlined(cr, Rgb::hex(0xb7bdc8), Rgb::hex(0x5d6472), w * 0.02);
  ellipsePath(cr, cx, h * 0.4, w * 0.1, w * 0.1);
  fillShine(cr, blue, cx - w * 0.03, h * 0.38, w * 0.14);
  cairo_new_path(cr);
  highlight(cr, cx - w * 0.035, h * 0.385, w * 0.035, w * 0.022, 0.8);
  starPath(cr, cx, h * 0.575, w * 0.07, w * 0.03, 5);
  fillOutlined(cr, palette::kGold, palette::kGoldDark, w * 0.012);
  // Middle fin, seen edge-on.
  roundedRectPath(cr, cx - w * 0.035, h * 0.7, w * 0.07, h * 0.24, w * 0.03);
  shadeOutlined(cr, red, cx, h * 0.8, w * 0.1, w * 0.02);
}

// The hero, the player's first rhinoceros beetle, from the side and facing right: chestnut
// shell, the long forked horn raised, wings open for the hop to the rocket.
void drawHero(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c);
  const Rgb shell = Rgb::hex(0x9a4326), dark = Rgb::hex(0x3a1e14);
  dropShadow(cr, w * 0.48, h * 0.93, w * 0.32, h * 0.04, 0.3);
  // Wings behind the shell, raised up and back.
  for (double a : {-62.0, -40.0}) {
    leafPath(cr, w * 0.4, h * 0.46, w * 0.46, w * 0.11, a);
    setColor(cr, Rgb::hex(0xe4f3ff), 0.6);
    cairo_fill_preserve(cr);
    setColor(cr, Rgb::hex(0x86a6bc));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // Legs, jointed, under the body.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (double x : {0.3, 0.48, 0.64}) {
    cairo_move_to(cr, w * x, h * 0.68);
    cairo_line_to(cr, w * (x - 0.07), h * 0.8);
    cairo_line_to(cr, w * (x - 0.03), h * 0.9);
    strokeOutlined(cr, Rgb::hex(0x5a2e1c), dark, w * 0.032, w * 0.012);
  }
  // The shell: a high dome, then the thorax in front of it.
  cairo_move_to(cr, w * 0.1, h * 0.66);
  cairo_curve_to(cr, w * 0.08, h * 0.36, w * 0.56, h * 0.28, w * 0.66, h * 0.56);
  cairo_curve_to(cr, w * 0.66, h * 0.68, w * 0.5, h * 0.74, w * 0.34, h * 0.73);
  cairo_curve_to(cr, w * 0.2, h * 0.72, w * 0.11, h * 0.7, w * 0.1, h * 0.66);
  cairo_close_path(cr);
  shadeOutlined(cr, shell, w * 0.3, h * 0.42, w * 0.42, w * 0.022);
  cairo_move_to(cr, w * 0.14, h * 0.6);
  cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.5, h * 0.6, w * 0.64, h * 0.58);
  setColor(cr, dark, 0.5);
  cairo_set_line_width(cr, w * 0.012);
  cairo_stroke(cr);
  highlight(cr, w * 0.3, h * 0.42, w * 0.12, h * 0.04, 0.5);
  ellipsePath(cr, w * 0.7, h * 0.58, w * 0.12, h * 0.11);
  shadeOutlined(cr, shell.scaled(0.85), w * 0.67, h * 0.53, w * 0.14, w * 0.02);
  highlight(cr, w * 0.68, h * 0.52, w * 0.04, h * 0.022, 0.55);
  // The head and the great horn, curving up with a fork at its tip.
  cairo_move_to(cr, w * 0.76, h * 0.64);
  cairo_curve_to(cr, w * 0.86, h * 0.6, w * 0.91, h * 0.46, w * 0.9, h * 0.32);
  cairo_line_to(cr, w * 0.86, h * 0.25);
  cairo_line_to(cr, w * 0.92, h * 0.28);
  cairo_line_to(cr, w * 0.97, h * 0.21);
  cairo_curve_to(cr, w * 0.99, h * 0.36, w * 0.97, h * 0.56, w * 0.86, h * 0.7);
  cairo_close_path(cr);
  shadeOutlined(cr, shell.scaled(0.7), w * 0.88, h * 0.36, w * 0.2, w * 0.02);
  ellipsePath(cr, w * 0.82, h * 0.66, w * 0.07, h * 0.065);
  shadeOutlined(cr, shell.scaled(0.75), w * 0.8, h * 0.63, w * 0.08, w * 0.018);
  ellipsePath(cr, w * 0.835, h * 0.635, w * 0.026, w * 0.026);
  setColor(cr, Rgb::hex(0x1a1410));
  cairo_fill(cr);
  highlight(cr, w * 0.828, h * 0.628, w * 0.009, w * 0.009, 0.95);
}

// The lift-off flame, its top at the nozzle: white-hot core, yellow, then orange at the tips.
void drawFlame(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c), cx = w / 2;
  struct Layer {
    double width, length;
    std::uint32_t colour;
  };
  for (const Layer& l :
       {Layer{0.48, 0.98, 0xff6a2a}, Layer{0.36, 0.78, 0xffb23a}, Layer{0.22, 0.55, 0xfff1a0}}) {
    cairo_move_to(cr, cx - w * l.width, 0);
    cairo_curve_to(cr, cx - w * l.width, h * l.length * 0.45, cx - w * l.width * 0.3,
                   h * l.length * 0.7, cx, h * l.length);
    cairo_curve_to(cr, cx + w * l.width * 0.3, h * l.length * 0.7, cx + w * l.width,
                   h * l.length * 0.45, cx + w * l.width, 0);
    cairo_close_path(cr);
    const Rgb col = Rgb::hex(l.colour);
    setColor(cr, col, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, col.scaled(0.85), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// A round puff of smoke, soft-edged, lit from the top-left.
void drawSmoke(const Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = W(c), h = H(c);
  static const double kLobes[][3] = {
      {0.5, 0.56, 0.3}, {0.32, 0.6, 0.2}, {0.68, 0.6, 0.21}, {0.42, 0.42, 0.2}, {0.6, 0.44, 0.18}};
  auto lobes = [&] {
    cairo_new_path(cr);
    for (const auto& l : kLobes) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, w * l[0], h * l[1], w * l[2], 0, kTau);
    }
  };
  // The outline first, twice as wide, then the fill over it: only the outer rim stays inked.
  lobes();
  setColor(cr, Rgb::hex(0xa8a2b4), 0.8);
  cairo_set_line_width(cr, w * 0.04);
  cairo_stroke(cr);
  lobes();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fillShine(cr, Rgb::hex(0xe6e2ea), w * 0.4, h * 0.4, w * 0.5, {1.15, 0.6, 0.8, 0.05, 1.1});
  cairo_new_path(cr);
}

}  // namespace

const std::vector<Picture>& endingPictures() {
  static const std::vector<Picture> table = [] {
    std::vector<Picture> t;
    for (int n = 1; n <= 10; ++n)
      t.push_back({"Sprites/chip/chip" + std::to_string(n), 256, 256,
                   [n](const Canvas& c) { drawChip(c, n); }});
    t.push_back({"Sprites/chip/empty", 256, 256, drawEmptySocket});
    t.push_back({"Sprites/chip/bg", 720, 1280, drawChipBackdrop});
    t.push_back({"Sprites/ending/sky", 720, 1280, drawSky});
    t.push_back({"Sprites/ending/rocket", 200, 320, drawRocket});
    t.push_back({"Sprites/ending/hero", 128, 128, drawHero});
    t.push_back({"Sprites/ending/flame", 96, 160, drawFlame});
    t.push_back({"Sprites/ending/smoke", 128, 128, drawSmoke});
    return t;
  }();
  return table;
}

}  // namespace artgen
