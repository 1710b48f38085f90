// Plants of the battle areas, seen from above at a slant: crowns of trees, tufts, fronds,
// flowers and the plants of the water.
#include <cmath>
#include <string>
#include <tuple>

#include "tools/artgen/terrain_art.h"

namespace artgen {

namespace {

// A tree crown from above: a ring of round bumps about a full middle, darker underneath, lit
// on top, with smaller clumps of foliage over it.
void crown(cairo_t* cr, Seeded& rng, double cx, double cy, double r, Rgb leaf, double line) {
  int bumps = 9;
  // The middle disc has 0.72 r. Bumps sit 0.68 r out with radii of 0.3 to 0.38 r, so the crown's
  // edge wavers between about 0.98 r and 1.06 r, and a caller needs a little room beyond r.
  std::vector<std::pair<Point, double>> circles{{{cx, cy}, r * 0.72}};
  for (int i = 0; i < bumps; ++i) {
    double a = i * kTau / bumps + rng.between(-0.12, 0.12);
    circles.push_back(
        {{cx + std::cos(a) * r * 0.68, cy + std::sin(a) * r * 0.68}, r * rng.between(0.3, 0.38)});
  }
  // The circles are laid down twice, since stroking uses up the path. Both passes must use the
  // same circles for the outline to fit the fill.
  auto path = [&] {
    for (auto& [p, rr] : circles) ellipsePath(cr, p.x, p.y, rr, rr);
  };
  // The outline is stroked first at double width. The fill then covers its inner half and the arcs
  // where circles cross, leaving one contour of width `line` round the whole crown. Filling first
  // would leave those inner arcs visible.
  path();
  setColor(cr, outlineOf(leaf));
  cairo_set_line_width(cr, line * 2);
  cairo_stroke(cr);
  path();
  fillShine(cr, leaf, cx, cy, r, {.light = 1.35});
  // Drops any path still present, so the next shape does not join it.
  cairo_new_path(cr);
}

// Layers a shadow, a darker full crown and four small brighter ones, in that order. It calls
// rng.between 98 times: 18 for each of five crowns and 8 for placing the clumps. Changing that
// number also moves whatever a caller draws later from the same rng, such as the berries of bush.
void canopy(cairo_t* cr, Seeded& rng, double cx, double cy, double r, Rgb leaf) {
  dropShadow(cr, cx + r * 0.18, cy + r * 0.22, r * 1.05, r * 0.95, 0.4);
  crown(cr, rng, cx, cy, r, leaf.scaled(0.85), 1.4);
  for (int i = 0; i < 4; ++i) {
    // The angles 200, 250, 300 and 350 degrees all lie above the centre, since y grows downwards,
    // so the bright clumps gather on the upper side.
    double a = (200 + i * 50) * kTau / 360, d = r * rng.between(0.25, 0.45);
    double rr = r * rng.between(0.26, 0.34);
    crown(cr, rng, cx + std::cos(a) * d, cy + std::sin(a) * d, rr, leaf.scaled(1.08), 0.8);
  }
}

void flower(const Canvas& c) {
  cairo_t* cr = c.cr();
  Seeded rng("deco flower");
  const Rgb petals[] = {Rgb::hex(0xff8ab8), Rgb::hex(0xfff0f4), Rgb::hex(0xffd23a)};
  for (int i = 0; i < 6; ++i) {
    Saved keep(cr);
    cairo_translate(cr, W(c) / 2, H(c) / 2);
    cairo_rotate(cr, i * 60 * kDeg + 0.3);
    // Each leaf spans 0.08 to 0.42 of the width from the picture's centre, leaving a small gap in
    // the middle where the blossoms go.
    ellipsePath(cr, W(c) * 0.25, 0, W(c) * 0.17, W(c) * 0.07);
    fillOutlined(cr, Rgb::hex(0x5ab848), outlineOf(Rgb::hex(0x5ab848)), 1.5);
  }
  const double spots[][2] = {{0.36, 0.4}, {0.62, 0.38}, {0.5, 0.64}};
  for (int i = 0; i < 3; ++i) {
    double x = W(c) * spots[i][0], y = H(c) * spots[i][1], r = W(c) * 0.07;
    for (int k = 0; k < 5; ++k) {
      // The first petal points straight up. Neighbouring petal centres are about 1.18 r apart with
      // radii of 0.75 r, so the petals overlap into one blossom.
      double a = k * kTau / 5 - M_PI / 2;
      ellipsePath(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, r * 0.75);
    }
    fillOutlined(cr, petals[i], outlineOf(petals[i]), 1.2);
    // The petals leave a hole that reaches at most about 0.34 r from the centre, and this 0.55 r
    // disc covers it.
    ellipsePath(cr, x, y, r * 0.55, r * 0.55);
    fillOutlined(cr, Rgb::hex(0xffc21a), outlineOf(Rgb::hex(0xffc21a)), 1);
  }
  (void)rng;
}

void bush(const Canvas& c) {
  Seeded rng("deco bush");
  cairo_t* cr = c.cr();
  canopy(cr, rng, W(c) / 2, H(c) / 2, W(c) * 0.38, Rgb::hex(0x4aa040));
  for (int i = 0; i < 7; ++i) {
    // Berries stay within 0.3 of the width, inside the crown's 0.38, so none hangs in the air.
    // They are scattered freely and may overlap.
    double a = rng.between(0, kTau), d = W(c) * rng.between(0.05, 0.3);
    ellipsePath(cr, W(c) / 2 + std::cos(a) * d, H(c) / 2 + std::sin(a) * d, 4, 4);
    fillOutlined(cr, Rgb::hex(0xe83a4a), outlineOf(Rgb::hex(0xe83a4a)), 1);
  }
}

void grassTuft(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w / 2 + 6, h * 0.85, w * 0.36, h * 0.08, 0.35);
  Seeded rng("deco grass");
  for (int i = 0; i < 13; ++i) {
    // t runs from -1 for the leftmost blade to 1 for the rightmost. It sets both the foot and the
    // lean, so the blades spread like a fan from a narrower base.
    double t = (i - 6) / 6.0, x = w / 2 + t * w * 0.2, top = h * rng.between(0.1, 0.35);
    double lean = t * w * 0.18 + rng.between(-5, 5);
    Rgb g = Rgb::hex(0x5ab840).scaled(rng.between(0.8, 1.2));
    // A blade is 8 units wide at its foot and closes to a point at (x + lean, top); the two curves
    // are its left and right edges.
    cairo_move_to(cr, x - 4, h * 0.86);
    cairo_curve_to(cr, x - 2, h * 0.55, x + lean * 0.6, top + h * 0.2, x + lean, top);
    cairo_curve_to(cr, x + lean * 0.5 + 2, top + h * 0.25, x + 4, h * 0.55, x + 4, h * 0.86);
    cairo_close_path(cr);
    fillOutlined(cr, g, outlineOf(g), 1.2);
  }
}

void cactus(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  Rgb green = Rgb::hex(0x4aa860);
  dropShadow(cr, cx + 14, h * 0.9, w * 0.36, h * 0.06, 0.4);
  auto column = [&](double x, double y0, double y1, double r) {
    // The corner radius equals half the width, which makes the ends of the column full half
    // circles.
    roundedRectPath(cr, x - r, y0, 2 * r, y1 - y0, r);
    shadePath(cr, green, x, (y0 + y1) / 2, r * 1.5, outlineOf(green), 2);
    // Three ribs, kept short of the rounded ends so that they do not stick out past the outline.
    for (double k : {-0.45, 0.0, 0.45}) {
      cairo_move_to(cr, x + k * r, y0 + r * 0.6);
      cairo_line_to(cr, x + k * r, y1 - r * 0.3);
    }
    setColor(cr, green.scaled(0.7), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  };
  // Arms and their joining bars come before the trunk. Each bar runs inwards as far as cx, and the
  // trunk, 0.13 w to either side, then covers that end so the arm seems to grow out of it.
  column(cx - w * 0.27, h * 0.3, h * 0.55, w * 0.08);
  roundedRectPath(cr, cx - w * 0.3, h * 0.47, w * 0.3, w * 0.15, w * 0.07);
  shadePath(cr, green, cx - w * 0.15, h * 0.5, w * 0.15, outlineOf(green), 2);
  column(cx + w * 0.27, h * 0.38, h * 0.62, w * 0.075);
  roundedRectPath(cr, cx, h * 0.55, w * 0.3, w * 0.14, w * 0.07);
  shadePath(cr, green, cx + w * 0.15, h * 0.58, w * 0.15, outlineOf(green), 2);
  column(cx, h * 0.12, h * 0.88, w * 0.13);
  ellipsePath(cr, cx, h * 0.13, w * 0.07, w * 0.05);
  fillOutlined(cr, Rgb::hex(0xff6a9a), outlineOf(Rgb::hex(0xff6a9a)), 1.2);
}

// Drawn from the current origin, so callers translate to the plant's middle and rotate first. The
// outline goes out along one edge, round the tip and back along the other as a single closed path.
void frond(cairo_t* cr, double length, double width, Rgb leaf, int leaflets) {
  // A spine with leaflets either side, pointing along +x.
  cairo_move_to(cr, 0, 0);
  for (int i = 1; i <= leaflets; ++i) {
    // The sine makes the width zero at both ends, and the last factor moves the fullest part
    // towards the base. Halfway along, the sine is 1 and wv is 0.85 of width.
    double t = double(i) / leaflets, x = length * t,
           wv = width * std::sin(t * M_PI) * (1 - t * 0.3);
    // Each leaflet is a point at full width half a step back, followed by a notch at a quarter of
    // the width. With 12 leaflets, number 6 has its point at 11/24 of the length and its notch at
    // 1/2.
    cairo_line_to(cr, x - length / leaflets * 0.5, -wv);
    cairo_line_to(cr, x, -wv * 0.25);
  }
  cairo_line_to(cr, length * 1.02, 0);
  // Walks back in reverse with notch and point swapped, mirroring the first edge. The formula for
  // wv must stay the same in both loops or the frond becomes lopsided.
  for (int i = leaflets; i >= 1; --i) {
    double t = double(i) / leaflets, x = length * t,
           wv = width * std::sin(t * M_PI) * (1 - t * 0.3);
    cairo_line_to(cr, x, wv * 0.25);
    cairo_line_to(cr, x - length / leaflets * 0.5, wv);
  }
  cairo_close_path(cr);
  shadePath(cr, leaf, length * 0.5, 0, length * 0.5, outlineOf(leaf), 1.3);
  // The spine is stroked after the leaf is filled, since the fill would hide it.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, length, 0);
  setColor(cr, leaf.scaled(0.6));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void palm(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.46;
  dropShadow(cr, cx + r * 0.2, cy + r * 0.25, r * 0.95, r * 0.85, 0.35);
  Seeded rng("deco palm");
  // The lower layer is darker and longer, and the upper one lighter and shorter. Its 25 degree
  // turn is about half of the 51.4 degree step, so the upper fronds fall into the gaps of the
  // lower ones, give or take the 6 degree jitter.
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < 7; ++i) {
      Saved keep(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, (i * 360.0 / 7 + layer * 25 + rng.between(-6, 6)) * kDeg);
      frond(cr, r * (layer ? 0.78 : 0.98), r * 0.22, Rgb::hex(layer ? 0x5ac050 : 0x3a9a40), 9);
    }
  // Three nuts at 30, 150 and 270 degrees. They are drawn last and hide the middle, where the
  // fronds' bases meet.
  for (int i = 0; i < 3; ++i) {
    double a = (i * 120 + 30) * kDeg;
    double x = cx + std::cos(a) * r * 0.1, y = cy + std::sin(a) * r * 0.1;
    ellipsePath(cr, x, y, r * 0.1, r * 0.1);
    shadePath(cr, Rgb::hex(0x8a5028), x, y, r * 0.1, outlineOf(Rgb::hex(0x8a5028)), 1.4);
  }
}

void fern(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.46;
  dropShadow(cr, cx + 6, cy + 8, r * 0.8, r * 0.7, 0.3);
  for (int i = 0; i < 7; ++i) {
    Saved keep(cr);
    cairo_translate(cr, cx, cy);
    // The first frond points straight up. As seven is odd, the alternating brightness does not
    // come out even: fronds 6 and 0 are neighbours and both bright.
    cairo_rotate(cr, (i * 360.0 / 7 - 90) * kDeg);
    frond(cr, r * 0.92, r * 0.16, Rgb::hex(0x4ab050).scaled(i % 2 ? 1 : 1.12), 12);
  }
}

void oak(const Canvas& c) {
  Seeded rng("deco oak");
  canopy(c.cr(), rng, W(c) / 2, H(c) / 2, W(c) * 0.42, Rgb::hex(0x3f9a3a));
}

void maple(const Canvas& c) {
  Seeded rng("deco maple");
  canopy(c.cr(), rng, W(c) / 2, H(c) / 2, W(c) * 0.42, Rgb::hex(0xe0602a));
  // A few leaves of another turn of colour.
  cairo_t* cr = c.cr();
  for (int i = 0; i < 10; ++i) {
    // The leaves fall in the middle half of the picture. Its corners are about 0.354 of the width
    // from the centre, still within the crown's 0.42.
    double x = W(c) * rng.between(0.25, 0.75), y = H(c) * rng.between(0.25, 0.75);
    starPath(cr, x, y, 7, 3.5, 5);
    fillOutlined(cr, Rgb::hex(0xf2b03a), outlineOf(Rgb::hex(0xf2b03a)), 1);
  }
}

void stump(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  Rgb bark = Rgb::hex(0x8a5a32), wood = Rgb::hex(0xe6c08a);
  dropShadow(cr, cx + 10, h * 0.78, w * 0.4, h * 0.12, 0.4);
  // Roots come before the trunk. They start 0.2 w from the middle while the trunk reaches 0.3 w,
  // so their inner ends are hidden.
  for (int side : {1, -1}) {
    cairo_move_to(cr, cx + side * w * 0.2, h * 0.6);
    cairo_curve_to(cr, cx + side * w * 0.35, h * 0.65, cx + side * w * 0.4, h * 0.75,
                   cx + side * w * 0.46, h * 0.78);
    strokeOutlined(cr, bark, outlineOf(bark), 9, 1.4);
  }
  cairo_move_to(cr, cx - w * 0.3, h * 0.38);
  cairo_line_to(cr, cx - w * 0.3, h * 0.68);
  cairo_curve_to(cr, cx - w * 0.2, h * 0.76, cx + w * 0.2, h * 0.76, cx + w * 0.3, h * 0.68);
  cairo_line_to(cr, cx + w * 0.3, h * 0.38);
  cairo_close_path(cr);
  shadePath(cr, bark, cx, h * 0.55, w * 0.35, outlineOf(bark), 2);
  // The cut face has the trunk's half width and is centred on its straight upper edge, so it hides
  // that edge and the two outlines meet at the sides.
  ellipsePath(cr, cx, h * 0.38, w * 0.3, h * 0.13);
  shadePath(cr, wood, cx, h * 0.38, w * 0.3, outlineOf(bark), 2);
  // Rings keep the proportions of the cut face at 72, 46 and 22 per cent, nudged slightly off
  // centre.
  for (double k : {0.72, 0.46, 0.22}) {
    ellipsePath(cr, cx + 2, h * 0.385, w * 0.3 * k, h * 0.13 * k);
    setColor(cr, wood.scaled(0.75), 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
  }
}

void mushroom(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w * 0.55, h * 0.82, w * 0.4, h * 0.1, 0.35);
  // Draws one mushroom with its measures as fractions of s; y lies a little below the cap's rim.
  // The stem starts at -0.2 s and the cap's underside dips to -0.075 s, so the cap must follow the
  // stem to hide its top.
  auto one = [&](double x, double y, double s) {
    Rgb stem = Rgb::hex(0xf4ead6), cap = Rgb::hex(0xe8402e);
    roundedRectPath(cr, x - s * 0.18, y - s * 0.2, s * 0.36, s * 0.6, s * 0.12);
    shadePath(cr, stem, x, y, s * 0.3, outlineOf(stem), 1.5);
    cairo_move_to(cr, x - s * 0.55, y - s * 0.15);
    cairo_curve_to(cr, x - s * 0.55, y - s * 0.75, x + s * 0.55, y - s * 0.75, x + s * 0.55,
                   y - s * 0.15);
    cairo_curve_to(cr, x + s * 0.3, y - s * 0.05, x - s * 0.3, y - s * 0.05, x - s * 0.55,
                   y - s * 0.15);
    cairo_close_path(cr);
    shadePath(cr, cap, x, y - s * 0.4, s * 0.55, outlineOf(cap), 1.6);
    for (auto [dx, dy, r] :
         {std::tuple{-0.25, -0.35, 0.09}, {0.12, -0.48, 0.11}, {0.3, -0.27, 0.07}}) {
      ellipsePath(cr, x + dx * s, y + dy * s, r * s, r * s * 0.8);
      setColor(cr, {1, 1, 1}, 0.95);
      cairo_fill(cr);
    }
  };
  // The smaller mushroom comes first so that the larger one, whose cap overlaps it, stands in
  // front.
  one(w * 0.66, h * 0.62, w * 0.42);
  one(w * 0.36, h * 0.5, w * 0.55);
}

void pineSnow(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  dropShadow(cr, cx + 16, h * 0.9, w * 0.4, h * 0.06, 0.4);
  // The trunk starts at 0.75 h, well inside the lowest tier that is drawn later, so only its foot
  // shows.
  roundedRectPath(cr, cx - w * 0.06, h * 0.75, w * 0.12, h * 0.15, 3);
  shadePath(cr, Rgb::hex(0x7a4a2a), cx, h * 0.8, w * 0.1, outlineOf(Rgb::hex(0x7a4a2a)), 1.5);
  Rgb needles = Rgb::hex(0x2f7a4a), snow = Rgb::hex(0xf4f8ff);
  for (int tier = 0; tier < 4; ++tier) {
    // Tiers start 0.17 h apart but are 0.3 h tall, so each covers the bottom 0.13 h of the one
    // above. The last runs from 0.56 h to 0.86 h with a half width of 0.44 w.
    double top = h * (0.05 + tier * 0.17), bottom = top + h * 0.3, half = w * (0.2 + tier * 0.08);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + half * 0.4, top + h * 0.1, cx + half * 0.8, bottom - h * 0.08,
                   cx + half, bottom);
    // The underside is higher in the middle than at the ends, so the branch tips seem to droop.
    cairo_curve_to(cr, cx + half * 0.3, bottom - h * 0.03, cx - half * 0.3, bottom - h * 0.03,
                   cx - half, bottom);
    cairo_curve_to(cr, cx - half * 0.8, bottom - h * 0.08, cx - half * 0.4, top + h * 0.1, cx, top);
    cairo_close_path(cr);
    shadePath(cr, needles, cx, (top + bottom) / 2, half, outlineOf(needles), 2);
    // Snow on the upper side of the tier.
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + half * 0.3, top + h * 0.07, cx + half * 0.5, top + h * 0.12,
                   cx + half * 0.55, top + h * 0.16);
    // The snow's lower edge ends at 0.65 of the half width on the left against 0.55 on the right,
    // which keeps the patch from looking symmetrical.
    cairo_curve_to(cr, cx + half * 0.2, top + h * 0.12, cx - half * 0.2, top + h * 0.14,
                   cx - half * 0.65, top + h * 0.17);
    cairo_curve_to(cr, cx - half * 0.5, top + h * 0.1, cx - half * 0.3, top + h * 0.06, cx, top);
    cairo_close_path(cr);
    fillOutlined(cr, snow, Rgb::hex(0xa8c0d8), 1.2);
  }
}

void reed(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  dropShadow(cr, w / 2 + 8, h * 0.92, w * 0.35, h * 0.05, 0.35);
  Seeded rng("deco reed");
  for (int i = 0; i < 5; ++i) {
    double x = w * (0.25 + 0.12 * i) + rng.between(-4, 4), top = h * rng.between(0.05, 0.25);
    double lean = rng.between(-10, 10);
    cairo_move_to(cr, x, h * 0.93);
    // The first control point is straight above the foot and the second straight below the tip, so
    // the stem leaves the ground upright, shifts sideways midway and ends upright again.
    cairo_curve_to(cr, x, h * 0.6, x + lean, top + h * 0.3, x + lean, top);
    strokeOutlined(cr, Rgb::hex(0x6aa040), outlineOf(Rgb::hex(0x6aa040)), 3, 1);
    // Stems 0, 2 and 4 carry a head. It can be drawn upright because the stem is nearly vertical
    // there, and it begins 0.05 h below the tip so that a bit of stem shows above it.
    if (i % 2 == 0) {
      roundedRectPath(cr, x + lean - 5, top + h * 0.05, 10, h * 0.17, 5);
      shadePath(cr, Rgb::hex(0x8a5030), x + lean, top + h * 0.13, 10, outlineOf(Rgb::hex(0x8a5030)),
                1.3);
    }
  }
  // Two mirrored leaves from the common foot, drawn last so they stand in front of the stems.
  for (int side : {1, -1}) {
    cairo_move_to(cr, w / 2, h * 0.93);
    cairo_curve_to(cr, w / 2 + side * w * 0.1, h * 0.6, w / 2 + side * w * 0.35, h * 0.45,
                   w / 2 + side * w * 0.42, h * 0.4);
    cairo_curve_to(cr, w / 2 + side * w * 0.3, h * 0.55, w / 2 + side * w * 0.12, h * 0.7,
                   w / 2 + side * 6, h * 0.93);
    cairo_close_path(cr);
    fillOutlined(cr, Rgb::hex(0x7ab848), outlineOf(Rgb::hex(0x7ab848)), 1.2);
  }
}

void lilypad(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = W(c) * 0.42;
  dropShadow(cr, cx + 5, cy + 6, r, r * 0.9, 0.3);
  // Starting at the centre makes cairo_arc add a straight line out to the rim, and closing the
  // path adds the one back. The arc covers 310 degrees, leaving a 50 degree notch near the top.
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, r, -60 * kDeg, 250 * kDeg);
  cairo_close_path(cr);
  Rgb pad = Rgb::hex(0x4ab848);
  shadePath(cr, pad, cx, cy, r, outlineOf(pad), 2);
  for (int i = 0; i < 7; ++i) {
    // Veins run from -40 to 200 degrees in steps of 40, inside the arc's -60 to 250, so none
    // crosses the notch. Changing the arc means checking this range again.
    double a = (-40 + i * 40) * kDeg;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85);
  }
  // One stroke for the seven veins keeps the see-through colour even at the centre, where they
  // meet.
  setColor(cr, pad.scaled(0.7), 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  double fx = cx - r * 0.25, fy = cy + r * 0.2;
  for (int i = 0; i < 8; ++i) {
    Saved keep(cr);
    cairo_translate(cr, fx, fy);
    cairo_rotate(cr, i * 45 * kDeg);
    ellipsePath(cr, r * 0.18, 0, r * 0.18, r * 0.08);
    fillOutlined(cr, Rgb::hex(0xffa8cc), outlineOf(Rgb::hex(0xffa8cc)), 1);
  }
  // The petals start at the blossom's very middle, and this dot covers the point where they meet.
  ellipsePath(cr, fx, fy, r * 0.08, r * 0.08);
  setColor(cr, Rgb::hex(0xffd23a));
  cairo_fill(cr);
}

// Strokes one segment, then calls itself twice from the segment's end until depth reaches 0, where
// a round tip closes the branch. Depth 3 gives 1 + 2 + 4 + 8 = 15 segments and 8 tips. The angle
// is in radians, and depth must not be negative, since only exactly 0 stops the recursion.
void coralBranch(cairo_t* cr, Seeded& rng, double x, double y, double angle, double length,
                 double width, int depth, Rgb c) {
  double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, ex, ey);
  strokeOutlined(cr, c, outlineOf(c), width, 1.2);
  if (depth == 0) {
    ellipsePath(cr, ex, ey, width * 0.7, width * 0.7);
    fillOutlined(cr, c.scaled(1.2), outlineOf(c), 1);
    return;
  }
  // Each fork turns 0.3 to 0.6 radians to either side, about 17 to 34 degrees. The first side is
  // finished with its whole subtree before the second takes a number from rng.
  for (int k : {-1, 1})
    coralBranch(cr, rng, ex, ey, angle + k * rng.between(0.3, 0.6), length * 0.72, width * 0.75,
                depth - 1, c);
}

void coral(const Canvas& c) {
  cairo_t* cr = c.cr();
  Seeded rng("deco coral");
  dropShadow(cr, W(c) / 2 + 8, H(c) * 0.86, W(c) * 0.35, H(c) * 0.06, 0.35);
  // Three stems at -110, -90 and -70 degrees, so the outer ones lean away from the middle one.
  // With the 0.72 shrink over four segments, a branch is at most about 0.52 of the picture's
  // height long.
  for (int i = 0; i < 3; ++i)
    coralBranch(cr, rng, W(c) * (0.4 + i * 0.1), H(c) * 0.88, (-90 + (i - 1) * 20) * kDeg,
                H(c) * 0.2, 8, 3, i == 1 ? Rgb::hex(0xff7a6a) : Rgb::hex(0xff9a5a));
}

void seaweed(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.3 + 0.2 * i), top = h * (0.05 + 0.1 * (i % 2));
    Rgb g = Rgb::hex(0x3a9a5a).scaled(1 + 0.1 * i);
    cairo_move_to(cr, x, h * 0.98);
    for (int k = 1; k <= 6; ++k) {
      // Six equal steps from the foot up to `top`, which k = 6 hits exactly.
      double y = h * 0.98 - (h * 0.98 - top) * k / 6;
      // Adding i shifts the wave, so neighbouring strands do not sway in step.
      cairo_line_to(cr, x + std::sin(k * 1.3 + i) * w * 0.1, y);
    }
    strokeOutlined(cr, g, outlineOf(g), w * 0.09 - i, 1.2);
  }
}

}  // namespace

// Built once on the first call and kept until the program ends. The shapes scale mostly with the
// picture, but some measures are fixed, such as the berries' radius of 4 and the reed heads' width
// of 10, so changing a size here also changes proportions.
const std::vector<Picture>& plantPictures() {
  static const std::vector<Picture> table = {
      deco("flower", 128, 128, flower),     deco("bush", 160, 160, bush),
      deco("grass", 128, 128, grassTuft),   deco("cactus", 128, 192, cactus),
      deco("palm", 256, 256, palm),         deco("fern", 160, 160, fern),
      deco("oak", 256, 256, oak),           deco("stump", 128, 128, stump),
      deco("mushroom", 128, 128, mushroom), deco("pine_snow", 192, 256, pineSnow),
      deco("reed", 128, 192, reed),         deco("lilypad", 128, 128, lilypad),
      deco("maple", 256, 256, maple),       deco("coral", 160, 160, coral),
      deco("seaweed", 96, 192, seaweed),
  };
  return table;
}

}  // namespace artgen
