// Decorations of the battle areas other than plants: rocks, sand, bones, water, fire, weather
// and ruins, with the house light from the top-left and a soft shadow to the bottom-right.
#include <cmath>
#include <string>
#include <tuple>

#include "tools/artgen/terrain_art.h"

namespace artgen {

namespace {

// A lumpy round outline: `lumps` bulges of random size about a circle.
std::vector<Point> lumpy(Seeded& rng, double cx, double cy, double rx, double ry, int lumps,
                         double rough) {
  std::vector<Point> points;
  for (int i = 0; i < lumps; ++i) {
    // The angles are evenly spaced and only the distance varies. It can shrink by `rough` but grow
    // by just half of that: for 0.3 the factor lies between 0.7 and 1.15, so the shape stays close
    // to the radii asked for.
    double a = i * kTau / lumps, k = rng.between(1 - rough, 1 + rough * 0.5);
    points.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return points;
}

// The centre and radius only place the shading; the shape comes from the outline alone, so callers
// pass the values they built it with.
void shaded(cairo_t* cr, const std::vector<Point>& outline, Rgb c, double cx, double cy, double r,
            double line = 2) {
  smoothPath(cr, outline);
  shadePath(cr, c, cx, cy, r, outlineOf(c), line);
}

// Builds a rock from back to front: shadow, body, lit top, specks and crack. The generator belongs
// to the caller and is moved on here, so whatever the caller draws from it afterwards depends on
// the number of sides.
void rockShape(cairo_t* cr, Seeded& rng, double cx, double cy, double r, Rgb stone, int sides) {
  dropShadow(cr, cx + r * 0.2, cy + r * 0.35, r * 1.05, r * 0.6, 0.4);
  std::vector<Point> outline;
  for (int i = 0; i < sides; ++i) {
    // The jitter of 0.15 either way is far below the step between corners, about 0.7 for 9 sides,
    // so the corners keep their order and the outline doesn't cross itself.
    double a = i * kTau / sides + rng.between(-0.15, 0.15), k = rng.between(0.8, 1.05);
    outline.push_back({cx + std::cos(a) * r * k, cy + std::sin(a) * r * k * 0.82});
  }
  polygonPath(cr, outline);
  shadePath(cr, stone, cx, cy, r, outlineOf(stone), 2.2);
  // The lit top face.
  std::vector<Point> top;
  // The top face is the rock's own outline, shrunk to about half and moved up and left, so it
  // follows the same corners. A corner at cx + r ends up at cx - 0.12 r + 0.55 r = cx + 0.43 r.
  for (const Point& p : outline)
    top.push_back({cx - r * 0.12 + (p.x - cx) * 0.55, cy - r * 0.18 + (p.y - cy) * 0.5});
  polygonPath(cr, top);
  setColor(cr, stone.scaled(1.3), 0.8);
  cairo_fill(cr);
  // The specks are kept within part of the radius, so that they fall on the stone and not on the
  // ground around it.
  for (int i = 0; i < 8; ++i) {
    ellipsePath(cr, cx + rng.between(-0.6, 0.6) * r, cy + rng.between(-0.4, 0.5) * r, 1.6, 1.3);
    setColor(cr, stone.scaled(0.6), 0.6);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx + r * 0.15, cy - r * 0.1);
  cairo_line_to(cr, cx + r * 0.3, cy + r * 0.15);
  cairo_line_to(cr, cx + r * 0.25, cy + r * 0.45);
  setColor(cr, outlineOf(stone), 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void rock(const Canvas& c) {
  Seeded rng("deco rock");
  rockShape(c.cr(), rng, W(c) / 2, H(c) / 2, W(c) * 0.36, Rgb::hex(0x9aa0a8), 7);
}

void boulder(const Canvas& c) {
  Seeded rng("deco boulder");
  cairo_t* cr = c.cr();
  // Must come before the moss: it paints the stone underneath and takes its numbers from the
  // generator first.
  rockShape(cr, rng, W(c) / 2, H(c) / 2, W(c) * 0.42, Rgb::hex(0x8a8478), 9);
  for (int i = 0; i < 3; ++i) {
    // Moss patches start only in the upper middle of the stone, away from its shaded lower side.
    double x = W(c) * rng.between(0.32, 0.6), y = H(c) * rng.between(0.28, 0.42),
           r = W(c) * rng.between(0.06, 0.1);
    shaded(cr, lumpy(rng, x, y, r * 1.3, r, 7, 0.3), Rgb::hex(0x6aa048), x, y, r, 1.2);
  }
}

void dune(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Rgb sand = Rgb::hex(0xf2d08a);
  // The two curves meet again at the starting point: the first climbs over the crest to the right,
  // the second returns along the bottom.
  cairo_move_to(cr, w * 0.04, h * 0.8);
  cairo_curve_to(cr, w * 0.25, h * 0.15, w * 0.55, h * 0.1, w * 0.96, h * 0.78);
  cairo_curve_to(cr, w * 0.7, h * 0.95, w * 0.3, h * 0.95, w * 0.04, h * 0.8);
  cairo_close_path(cr);
  shadePath(cr, sand, w * 0.45, h * 0.5, w * 0.45, outlineOf(sand).mixed(sand, 0.4), 2);
  // The ridge: light on the sun side, shade on the other.
  cairo_move_to(cr, w * 0.2, h * 0.62);
  cairo_curve_to(cr, w * 0.35, h * 0.25, w * 0.55, h * 0.2, w * 0.9, h * 0.74);
  cairo_curve_to(cr, w * 0.7, h * 0.7, w * 0.55, h * 0.55, w * 0.2, h * 0.62);
  cairo_close_path(cr);
  // A darker, partly transparent tone of the sand, so the shading of the dune beneath still shows
  // through.
  setColor(cr, sand.scaled(0.78), 0.7);
  cairo_fill(cr);
}

// Draws the outlined shaft, then two knobs at each end, then the shaft once more without an
// outline. `r` sets the thickness: for 9 the shaft is 10.8 wide and each knob has a radius of
// 6.75.
void bone(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
  Rgb b = Rgb::hex(0xf4ecd8);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeOutlined(cr, b, outlineOf(b), r * 1.2, 1.4);
  // The direction across the bone. For a level bone it is 90 degrees, which puts the two knobs of
  // an end straight above and below it, 0.55 r from the middle line.
  double a = std::atan2(y1 - y0, x1 - x0) + M_PI / 2;
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y1}})
    for (int s : {1, -1}) {
      ellipsePath(cr, x + std::cos(a) * r * 0.55 * s, y + std::sin(a) * r * 0.55 * s, r * 0.75,
                  r * 0.75);
      fillOutlined(cr, b, outlineOf(b), 1.4);
    }
  // The knobs' outlines run across the shaft; this plain stroke in the bone's colour covers them,
  // so that shaft and knobs look like one piece.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, b);
  cairo_set_line_width(cr, r * 1.2);
  cairo_stroke(cr);
}

void bones(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w / 2 + 6, h * 0.62, w * 0.4, h * 0.25, 0.3);
  // The first two bones cross, the second lying over the first; the third is a thinner one below
  // them.
  bone(cr, w * 0.18, h * 0.25, w * 0.8, h * 0.75, 9);
  bone(cr, w * 0.78, h * 0.22, w * 0.22, h * 0.78, 9);
  bone(cr, w * 0.55, h * 0.85, w * 0.85, h * 0.9, 5);
}

void iceRock(const Canvas& c) {
  Seeded rng("deco ice");
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.38;
  rockShape(cr, rng, cx, cy, r, Rgb::hex(0xa8dcf4), 6);
  // Glints lean to the upper left of the block, where the light comes from, and are drawn last so
  // that the rock's own shading doesn't dull them.
  for (int i = 0; i < 3; ++i) {
    double x = cx + rng.between(-0.4, 0.2) * r, y = cy + rng.between(-0.4, 0.1) * r;
    polygonPath(cr, {{x, y}, {x + r * 0.25, y - r * 0.1}, {x + r * 0.1, y + r * 0.2}});
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
  }
}

void puddle(const Canvas& c) {
  Seeded rng("deco puddle");
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2;
  auto outline = lumpy(rng, cx, cy, W(c) * 0.44, H(c) * 0.38, 10, 0.15);
  smoothPath(cr, outline);
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, W(c), H(c));
  // Both stops are slightly transparent, so a little of the ground shows through the water.
  cairo_pattern_add_color_stop_rgba(water, 0, 0.65, 0.85, 0.95, 0.9);
  cairo_pattern_add_color_stop_rgba(water, 1, 0.3, 0.55, 0.75, 0.9);
  cairo_set_source(cr, water);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(water);
  setColor(cr, Rgb::hex(0x4a6a7a), 0.7);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The glints step right and down from the upper left. On a picture of 192 by 128 their centres
  // are (67.2, 51.2), (86.4, 57.6) and (105.6, 64).
  for (int i = 0; i < 3; ++i) {
    ellipsePath(cr, cx - W(c) * (0.15 - i * 0.1), cy - H(c) * (0.1 - i * 0.05), W(c) * 0.1,
                H(c) * 0.03);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
  }
}

void crystal(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w / 2 + 8, h * 0.88, w * 0.4, h * 0.06, 0.4);
  // Each row holds the middle, the height of the tip and the half width as fractions of the
  // canvas, then the lean in degrees. Positive values lean to the right. Later rows are painted
  // over earlier ones.
  const double prisms[][4] = {{0.3, 0.45, 0.1, -14},
                              {0.7, 0.5, 0.1, 18},
                              {0.5, 0.15, 0.14, 0},
                              {0.4, 0.6, 0.08, -30},
                              {0.62, 0.65, 0.07, 32}};
  for (int i = 0; i < 5; ++i) {
    double x = w * prisms[i][0], top = h * prisms[i][1], half = w * prisms[i][2];
    Saved keep(cr);
    // Moves the origin to the prism's foot, turns, and moves back, so the prism leans about its
    // foot while the points below keep plain canvas coordinates. The saved state ends with each
    // pass; otherwise the leans would add up.
    cairo_translate(cr, x, h * 0.88);
    cairo_rotate(cr, prisms[i][3] * kDeg);
    cairo_translate(cr, -x, -h * 0.88);
    // The hue falls by 25 degrees a prism, from 270 down to 170, which runs from violet to a
    // bluish green.
    Rgb gem = Rgb::hsv(270 - i * 25, 0.55, 0.95);
    // The shoulders lie one half width below the tip, so the point has 45-degree slopes however
    // thick the prism is.
    polygonPath(cr, {{x - half, h * 0.88},
                     {x - half, top + half},
                     {x, top},
                     {x + half, top + half},
                     {x + half, h * 0.88}});
    fillOutlined(cr, gem, outlineOf(gem), 1.6);
    // Darkens the right half only, from the tip down the middle line, which gives the prism two
    // faces.
    polygonPath(cr, {{x, top}, {x + half, top + half}, {x + half, h * 0.88}, {x, h * 0.88}});
    setColor(cr, gem.scaled(0.75), 0.8);
    cairo_fill(cr);
    polygonPath(cr, {{x - half * 0.6, top + half * 1.2},
                     {x - half * 0.2, top + half * 0.6},
                     {x - half * 0.2, h * 0.8},
                     {x - half * 0.6, h * 0.82}});
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
  }
}

void lava(const Canvas& c) {
  Seeded rng("deco lava");
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2;
  // Comes before the pool, so the light appears around its rim and the molten surface covers the
  // rest.
  glow(cr, cx, cy, W(c) * 0.5, H(c) * 0.5, Rgb::hex(0xff7a1a), 0.55);
  auto outline = lumpy(rng, cx, cy, W(c) * 0.42, H(c) * 0.36, 11, 0.18);
  smoothPath(cr, outline);
  cairo_pattern_t* hot = cairo_pattern_create_radial(cx, cy, 0, cx, cy, W(c) * 0.42);
  cairo_pattern_add_color_stop_rgb(hot, 0, 1, 0.9, 0.4);
  cairo_pattern_add_color_stop_rgb(hot, 1, 0.95, 0.35, 0.05);
  cairo_set_source(cr, hot);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hot);
  setColor(cr, Rgb::hex(0x3a2a2a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Crusts of cooled rock, kept nearer the middle than the pool's rim. Each lump has its own
  // random outline of about 10 by 7 pixels.
  for (int i = 0; i < 5; ++i) {
    double x = cx + rng.between(-0.3, 0.3) * W(c), y = cy + rng.between(-0.2, 0.2) * H(c);
    shaded(cr, lumpy(rng, x, y, 10, 7, 6, 0.3), Rgb::hex(0x4a3a36), x, y, 10, 1.5);
  }
}

void volcano(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  Rgb rockC = Rgb::hex(0x6a5048);
  dropShadow(cr, cx + 18, h * 0.86, w * 0.46, h * 0.1, 0.4);
  cairo_move_to(cr, w * 0.04, h * 0.86);
  cairo_curve_to(cr, w * 0.2, h * 0.7, w * 0.32, h * 0.42, w * 0.38, h * 0.34);
  cairo_line_to(cr, w * 0.62, h * 0.34);
  cairo_curve_to(cr, w * 0.68, h * 0.42, w * 0.8, h * 0.7, w * 0.96, h * 0.86);
  cairo_curve_to(cr, w * 0.7, h * 0.94, w * 0.3, h * 0.94, w * 0.04, h * 0.86);
  cairo_close_path(cr);
  shadePath(cr, rockC, cx, h * 0.6, w * 0.45, outlineOf(rockC), 2.5);
  // Lava running down from the crater.
  for (auto [x0, x1] : {std::pair{0.44, 0.3}, {0.56, 0.7}, {0.5, 0.52}}) {
    cairo_move_to(cr, w * x0, h * 0.36);
    cairo_curve_to(cr, w * x0, h * 0.5, w * x1, h * 0.6, w * x1, h * 0.78);
    strokeOutlined(cr, Rgb::hex(0xffb030), Rgb::hex(0xe84a10), 5, 2);
  }
  // The crater's mouth is as wide as the flat top, from 0.38 to 0.62 of the width. It reaches from
  // 0.30 to 0.38 of the height and is painted after the streams, so it hides their upper ends at
  // 0.36.
  ellipsePath(cr, cx, h * 0.34, w * 0.12, h * 0.04);
  fillOutlined(cr, Rgb::hex(0xffd040), Rgb::hex(0xa83a10), 2);
  Seeded rng("deco volcano");
  // Smoke puffs rise, grow and drift right: their heights go 0.26, 0.20, 0.14, 0.08 while their
  // radii go from 0.05 to 0.11 of the width.
  for (int i = 0; i < 4; ++i) {
    double x = cx + rng.between(-0.06, 0.1) * w + i * 8, y = h * (0.26 - i * 0.06),
           r = w * (0.05 + i * 0.02);
    shaded(cr, lumpy(rng, x, y, r, r * 0.8, 7, 0.2), Rgb::hex(0x9a949a), x, y, r, 1.5);
  }
}

void cloud(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // The puffs are painted opaque into a group, which is laid down once with a single opacity at
  // the end. Painting each one transparent would show the overlaps as darker or denser patches.
  cairo_push_group(cr);
  const double puffs[][3] = {{0.25, 0.6, 0.2},
                             {0.45, 0.45, 0.28},
                             {0.68, 0.52, 0.24},
                             {0.82, 0.65, 0.14},
                             {0.5, 0.7, 0.2}};
  for (auto& p : puffs) {
    // Both radii are taken from the width, so a puff keeps its shape whatever the canvas's height;
    // only its position uses the height.
    ellipsePath(cr, w * p[0], h * p[1], w * p[2], w * p[2] * 0.8);
    cairo_pattern_t* puff = cairo_pattern_create_radial(
        w * p[0] - w * p[2] * 0.3, h * p[1] - w * p[2] * 0.3, 0, w * p[0], h * p[1], w * p[2]);
    cairo_pattern_add_color_stop_rgb(puff, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(puff, 1, 0.86, 0.9, 0.96);
    cairo_set_source(cr, puff);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
  }
  // Ends the group opened above and makes it the source; the two calls must stay paired.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.85);
}

void pillar(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  Rgb stone = Rgb::hex(0xc8c0b0);
  dropShadow(cr, cx + 16, h * 0.93, w * 0.45, h * 0.04, 0.4);
  roundedRectPath(cr, cx - w * 0.4, h * 0.85, w * 0.8, h * 0.09, 4);
  shadePath(cr, stone, cx, h * 0.9, w * 0.4, outlineOf(stone), 2);
  // The shaft, broken off at the top.
  cairo_move_to(cr, cx - w * 0.28, h * 0.86);
  cairo_line_to(cr, cx - w * 0.28, h * 0.12);
  cairo_line_to(cr, cx - w * 0.1, h * 0.08);
  cairo_line_to(cr, cx + w * 0.02, h * 0.14);
  cairo_line_to(cr, cx + w * 0.15, h * 0.06);
  cairo_line_to(cr, cx + w * 0.28, h * 0.1);
  cairo_line_to(cr, cx + w * 0.28, h * 0.86);
  cairo_close_path(cr);
  // Runs across the shaft, not down it: light on the left and dark on the right, which makes a
  // flat shape look round.
  cairo_pattern_t* round = cairo_pattern_create_linear(cx - w * 0.28, 0, cx + w * 0.28, 0);
  cairo_pattern_add_color_stop_rgb(round, 0, 0.92, 0.9, 0.85);
  cairo_pattern_add_color_stop_rgb(round, 0.4, 0.82, 0.78, 0.7);
  cairo_pattern_add_color_stop_rgb(round, 1, 0.55, 0.52, 0.47);
  cairo_set_source(cr, round);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(round);
  setColor(cr, outlineOf(stone));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The grooves begin at 0.15, just below the deepest notch of the broken top at 0.14, so none
  // sticks out into the air.
  for (double k : {-0.14, 0.0, 0.14}) {
    cairo_move_to(cr, cx + k * w, h * 0.15);
    cairo_line_to(cr, cx + k * w, h * 0.84);
  }
  setColor(cr, stone.scaled(0.6), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ellipsePath(cr, cx - w * 0.05, h * 0.45, w * 0.12, h * 0.03);
  setColor(cr, Rgb::hex(0x6a9a4a), 0.8);
  cairo_fill(cr);
}

void shell(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2, base = h * 0.82, r = w * 0.42;
  Rgb s = Rgb::hex(0xf8c8b0);
  dropShadow(cr, cx + 4, base, r * 0.9, r * 0.25, 0.3);
  cairo_move_to(cr, cx, base);
  // Cairo's angles grow clockwise on screen, so 200 to 340 degrees passes over the top. The arc
  // joins itself to the point set before it with a line, and closing the path adds the other
  // straight edge of the fan.
  cairo_arc(cr, cx, base, r, 200 * kDeg, 340 * kDeg);
  cairo_close_path(cr);
  shadePath(cr, s, cx, base - r * 0.5, r, outlineOf(s), 1.8);
  // The fan of 140 degrees is split into 8 parts of 17.5. The loop covers only the 7 inner ribs,
  // 217.5 to 322.5 degrees, because the two edges already have the outline.
  for (int i = 1; i < 8; ++i) {
    double a = (200 + i * 17.5) * kDeg;
    cairo_move_to(cr, cx, base);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.97, base + std::sin(a) * r * 0.97);
  }
  setColor(cr, s.scaled(0.7), 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // The hinge is drawn last to cover the point where all the ribs meet.
  roundedRectPath(cr, cx - r * 0.22, base - r * 0.08, r * 0.44, r * 0.18, 3);
  fillOutlined(cr, s.scaled(0.9), outlineOf(s), 1.4);
}

void bubble(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.44;
  ellipsePath(cr, cx, cy, r, r);
  // The gradient starts at half the radius. Inside that the first stop holds, so the middle stays
  // almost clear and the film thickens towards the rim.
  cairo_pattern_t* b = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(b, 0, 0.8, 0.95, 1, 0.1);
  cairo_pattern_add_color_stop_rgba(b, 1, 0.85, 0.97, 1, 0.55);
  cairo_set_source(cr, b);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(b);
  setColor(cr, {1, 1, 1}, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  ellipsePath(cr, cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.14);
  setColor(cr, {1, 1, 1}, 0.9);
  cairo_fill(cr);
}

// The light band of the water's surface, seen from below: whole waves across, so it tiles
// side by side.
void waterSurface(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // Adds one wavy line to the path without painting it. With a whole number of waves the sine at
  // step 256 equals that at step 0, so the left and right ends meet at the same height; a
  // fractional count would leave a visible seam.
  auto crest = [&](double y0, double amp, int waves, double phase) {
    for (int i = 0; i <= 256; ++i) {
      double x = w * i / 256, y = y0 + amp * std::sin(kTau * waves * i / 256 + phase);
      (i ? cairo_line_to : cairo_move_to)(cr, x, y);
    }
  };
  crest(h * 0.35, h * 0.12, 8, 0);
  // Carries the crest on down to both lower corners, turning the open line into a closed band to
  // fill.
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(band, 0, 0.85, 0.97, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(band, 0.5, 0.55, 0.85, 0.95, 0.45);
  // Fades to nothing at the lower edge, so the band blends into whatever lies below it.
  cairo_pattern_add_color_stop_rgba(band, 1, 0.4, 0.75, 0.9, 0);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  // Filling has used up the path, so the same crest is built again to be stroked as a bright line
  // along the band's upper edge.
  crest(h * 0.35, h * 0.12, 8, 0);
  setColor(cr, {1, 1, 1}, 0.85);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The phase shifts these waves against the first ones. It doesn't disturb the tiling, as that
  // rests only on 12 being a whole number.
  crest(h * 0.55, h * 0.08, 12, 1.3);
  setColor(cr, {1, 1, 1}, 0.4);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

}  // namespace

const std::vector<Picture>& decorationPictures() {
  // Runs the lambda once, on the first call, and keeps the result for the life of the program. The
  // plants are copied in first and the pictures of this table follow, so callers see one list in
  // that order.
  static const std::vector<Picture> table = [] {
    std::vector<Picture> all = plantPictures();
    std::vector<Picture> own = {
        deco("rock", 128, 128, rock),       deco("dune", 256, 160, dune),
        deco("bones", 160, 128, bones),     deco("ice_rock", 160, 160, iceRock),
        deco("puddle", 192, 128, puddle),   deco("boulder", 192, 192, boulder),
        deco("crystal", 128, 160, crystal), deco("lava", 192, 128, lava),
        deco("volcano", 256, 256, volcano), deco("cloud", 256, 128, cloud),
        deco("pillar", 128, 256, pillar),   deco("shell", 96, 96, shell),
        deco("bubble", 64, 64, bubble),     deco("suimen", 1024, 128, waterSurface),
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
  }();
  return table;
}

}  // namespace artgen
