// The parts every insect drawing shares: tapering spikes for horns and jaws, and the house
// lighting of a body part with the gleam of rarer insects.
#include "tools/artgen/insect_parts.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Samples the curve at 25 points, sets each edge half a width off it, and joins the left edge, the
// tip and the reversed right edge into one loop.
std::vector<Point> spikeOutline(Point a, Point c, Point b, double w0, double w1,
                                const std::vector<Tooth>& teeth, double fork) {
  const int n = 24;
  auto at = [&](double t) {
    double u = 1 - t;
    return Point{u * u * a.x + 2 * u * t * c.x + t * t * b.x,
                 u * u * a.y + 2 * u * t * c.y + t * t * b.y};
  };
  auto dir = [&](double t) {
    Point d{2 * (1 - t) * (c.x - a.x) + 2 * t * (b.x - c.x),
            2 * (1 - t) * (c.y - a.y) + 2 * t * (b.y - c.y)};
    // The floor on the length keeps a zero-length tangent, as when the bend lies on the base, from
    // dividing by zero.
    double len = std::max(1e-9, std::hypot(d.x, d.y));
    return Point{d.x / len, d.y / len};
  };
  // The exponent holds the width back from a straight taper: going from 20 to 4, the middle is
  // about 13.3 wide where a straight taper gives 12.
  auto width = [&](double t) { return w0 + (w1 - w0) * std::pow(t, 1.25); };
  // The left of the direction of growth, in screen coordinates (y down).
  auto left = [&](double t) {
    Point d = dir(t);
    return Point{d.y, -d.x};
  };
  std::vector<Point> edge[2];
  for (int e = 0; e < 2; ++e) {
    int side = e == 0 ? 1 : -1;
    for (int k = 0; k <= n; ++k) {
      double t = double(k) / n;
      Point q = at(t), nrm = left(t);
      double h = width(t) / 2;
      edge[e].push_back({q.x + side * nrm.x * h, q.y + side * nrm.y * h});
      for (const Tooth& tooth : teeth) {
        double next = double(k + 1) / n;
        // Each tooth goes in after the last sample before it, which keeps the edge in order and
        // adds the tooth once. With n = 24 a tooth at 0.5 follows sample 11; one at exactly 0 is
        // not added.
        if (tooth.side != side || !(tooth.t > t && tooth.t <= next)) continue;
        Point tq = at(tooth.t), tn = left(tooth.t), td = dir(tooth.t);
        double th = width(tooth.t) / 2 + tooth.size;
        edge[e].push_back({tq.x + side * tn.x * th + td.x * tooth.size * 0.5,
                           tq.y + side * tn.y * th + td.y * tooth.size * 0.5});
      }
    }
  }
  std::vector<Point> outline = edge[0];
  // A fork of 10 puts the prongs 10 to either side and 6 ahead of the tip, with the notch 3.5
  // behind it.
  if (fork > 0) {
    Point d = dir(1), nrm = left(1);
    outline.push_back(
        {b.x + nrm.x * fork + d.x * fork * 0.6, b.y + nrm.y * fork + d.y * fork * 0.6});
    outline.push_back({b.x - d.x * fork * 0.35, b.y - d.y * fork * 0.35});
    outline.push_back(
        {b.x - nrm.x * fork + d.x * fork * 0.6, b.y - nrm.y * fork + d.y * fork * 0.6});
  } else {
    Point d = dir(1);
    outline.push_back({b.x + d.x * w1 * 0.5, b.y + d.y * w1 * 0.5});
  }
  outline.insert(outline.end(), edge[1].rbegin(), edge[1].rend());
  return outline;
}

void lightFill(cairo_t* cr, Rgb base, double cx, double cy, double radius, bool metallic,
               double shimmer) {
  if (metallic) {
    // Shimmer: the hue walks across the part, dark to light along the light's direction.
    cairo_pattern_t* sheen =
        cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
    // The hue shift is split evenly: a shimmer of 60 runs from -30 at the top left to +30 at the
    // bottom right, with the plain base colour in the middle.
    Rgb a = base.hueShifted(-shimmer / 2).scaled(1.35), m = base,
        z = base.hueShifted(shimmer / 2).scaled(0.7);
    cairo_pattern_add_color_stop_rgb(sheen, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(sheen, 0.5, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(sheen, 1, z.r, z.g, z.b);
    cairo_set_source(cr, sheen);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sheen);
    return;
  }
  fillShine(cr, base, cx, cy, radius, {.light = 1.35, .middle = 0.5, .dark = 0.72, .outer = 1.15});
}

void gleam(cairo_t* cr, const InsectStyle& s, double cx, double cy, double rx, double ry) {
  // Clipping consumes the current path, and cairo_save does not store it, so a copy serves the rim
  // and the gold line and is put back for the caller at the end.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Every insect has a soft shine; rarer ones a crisp one and a lit rim.
  ellipsePath(cr, cx - rx * 0.38, cy - ry * 0.42, rx * 0.32, ry * 0.18);
  setColor(cr, {1, 1, 1}, s.glossy() ? 0.5 : 0.22);
  cairo_fill(cr);
  if (s.glossy()) {
    ellipsePath(cr, cx - rx * 0.5, cy - ry * 0.5, rx * 0.09, ry * 0.06);
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_append_path(cr, path);
    cairo_pattern_t* rim =
        cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx * 0.3, cy + ry * 0.3);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 1, 0);
    cairo_set_source(cr, rim);
    // The clip cuts off the outer half of the stroke, so about 1.6 units show inside the part.
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
  }
  if (s.gilded()) {
    cairo_append_path(cr, path);
    setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void drawCrown(cairo_t* cr, double cx, double cy, double width) {
  double w = width / 2, h = width * 0.42, band = width * 0.16;
  // Points alternate tall and short; the band sits under them.
  std::vector<Point> outline = {{cx - w, cy + band}};
  const int points = 5;
  for (int i = 0; i < points; ++i) {
    double x0 = cx - w + width * i / points, x1 = cx - w + width * (i + 1) / points;
    // Even points are tall, which gives three tall and two short: at a width of 100 they rise 42
    // and about 28.6 above the band's centre.
    double tall = (i % 2 == 0) ? h : h * 0.68;
    outline.push_back({x0, cy - band * 0.2});
    outline.push_back({(x0 + x1) / 2, cy - tall});
  }
  outline.push_back({cx + w, cy - band * 0.2});
  outline.push_back({cx + w, cy + band});
  polygonPath(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  shadePath(cr, palette::kGold, cx - w * 0.3, cy - h * 0.5, width * 0.7, palette::kGoldDark,
            std::max(0.9, width * 0.06));
  // Jewels: a red one in the band's middle, blue ones beside it, pearls on the tall points.
  const Rgb jewels[] = {Rgb::hex(0x3a7af0), Rgb::hex(0xe8344a), Rgb::hex(0x3a7af0)};
  for (int i = 0; i < 3; ++i) {
    double x = cx + (i - 1) * width * 0.32, r = width * (i == 1 ? 0.1 : 0.075);
    ellipsePath(cr, x, cy + band * 0.3, r, r);
    shadePath(cr, jewels[i], x, cy + band * 0.3, r, jewels[i].scaled(0.45), 0.6);
  }
  // Stepping by two lands on the tall points only, and i + 0.5 repeats their middle x from the
  // outline.
  for (int i = 0; i < points; i += 2) {
    double x = cx - w + width * (i + 0.5) / points, r = width * 0.055;
    ellipsePath(cr, x, cy - h, r, r);
    shadePath(cr, Rgb::hex(0xfff4d0), x, cy - h, r, palette::kGoldDark, 0.5);
  }
}

}  // namespace artgen
