// Butterflies and moths seen from above: hind wings, fore wings, then the body over them. The
// right wings are drawn and mirrored, so both sides always match.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/artgen/insect_parts.h"

namespace artgen {

namespace {

// Builds each wing as a list of points taken along joined cubic curves, then paints those lists
// with cairo. The wing builders turn a style into shapes for the right side only, and
// drawButterfly builds each shape once and paints it twice under a mirrored horizontal scale.
// drawWing fills the outline, clips to it for the pattern, and strokes the rim once the clip is
// gone. The body's axis is x = 0 and y grows downwards, so the head has negative y. The steps
// share cairo's current path, so a path left behind by one step would join the next fill or
// stroke.
struct Bezier {
  Point a, b, c, d;
  Point at(double t) const {
    double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
  }
};

// One wing: its whole outline, and the outer edge alone (for borders, spots and scallops).
struct Wing {
  std::vector<Point> outline;
  // Runs from the apex round to the rear corner; veins, border, dots and rainbow bands all take
  // their positions from it.
  std::vector<Point> edge;
  // On the hind wing this holds the outermost corner, where the edge begins.
  Point apex;
};

// Appends n points at t = 0, 1/n, up to (n-1)/n and leaves out the curve's end. The next curve
// starts there and supplies it, so joined curves give no doubled point. Whoever needs the last end
// must add it.
void sample(const Bezier& curve, int n, std::vector<Point>& out, double scallop = 0,
            int waves = 0) {
  for (int i = 0; i < n; ++i) {
    double t = double(i) / n;
    Point p = curve.at(t);
    if (scallop > 0) {
      Point q = curve.at(std::min(1.0, t + 0.01));
      // The floor on the length keeps the division below finite if the two samples coincide.
      double dx = q.x - p.x, dy = q.y - p.y, len = std::max(1e-9, std::hypot(dx, dy));
      // Notches between rounded lobes, pushed inwards (the right of travel, clockwise outline).
      double dip = scallop * (1 - std::fabs(std::sin(t * waves * M_PI)));
      // (-dy, dx) is the direction of travel turned a quarter: going straight down the right
      // wing's edge, (0, 1) becomes (-1, 0), towards the body. With 6 waves the dip is full at t =
      // 0, 1/6, 2/6 and so on, and zero halfway between.
      p = {p.x - dy / len * dip, p.y + dx / len * dip};
    }
    out.push_back(p);
  }
}

Point at(double x, double y, double k) { return {x * k, y * k}; }

// Goes clockwise from the root along the leading edge to the apex, down the outer edge to the
// tornus, and back to the body. The shape tables are fractions of S, so with a span of 1 a Pointed
// butterfly wing has S = 50 and its apex at (50, -40).
Wing foreWing(const InsectStyle& s) {
  double S = 50 * s.span * (s.moth ? 1.05 : 1);
  Point base{2, -8}, apex, tornus{S * 0.66, S * 0.02}, back{3, 0};
  Point lead1, lead2, edge1, edge2;
  switch (s.wing) {
    case WingShape::Pointed:
      apex = at(1.0, -0.8, S), lead1 = at(0.22, -0.5, S), lead2 = at(0.65, -0.82, S);
      edge1 = at(0.9, -0.45, S), edge2 = at(0.76, -0.1, S), tornus = at(0.62, 0, S);
      break;
    case WingShape::Hooked:
      apex = at(1.04, -0.84, S), lead1 = at(0.2, -0.5, S), lead2 = at(0.7, -0.88, S);
      edge1 = at(0.8, -0.6, S), edge2 = at(0.86, -0.15, S), tornus = at(0.68, 0.02, S);
      break;
    case WingShape::Narrow:
      apex = at(1.02, -0.56, S), lead1 = at(0.3, -0.38, S), lead2 = at(0.72, -0.56, S);
      edge1 = at(0.98, -0.38, S), edge2 = at(0.72, -0.16, S), tornus = at(0.5, -0.04, S);
      break;
    case WingShape::Round:
      apex = at(0.9, -0.74, S), lead1 = at(0.2, -0.46, S), lead2 = at(0.6, -0.8, S);
      edge1 = at(1.02, -0.56, S), edge2 = at(0.92, -0.1, S), tornus = at(0.7, 0.03, S);
      break;
  }
  // Stretches the tip sideways while root and tornus stay put. The square root eases the leading
  // edge into it: a reach of 1.44 moves the apex by 1.44 but lead2 by only 1.2.
  apex.x *= s.apexReach, edge1.x *= s.apexReach, lead2.x *= std::sqrt(s.apexReach);
  Wing w;
  w.apex = apex;
  double scallop = s.scalloped ? S * 0.025 : 0;
  sample({base, lead1, lead2, apex}, 24, w.outline);
  std::vector<Point> edge;
  sample({apex, edge1, edge2, tornus}, 32, edge, scallop, 6);
  w.edge = edge;
  // The border needs the tornus to reach the corner. The outline takes the shorter `edge` instead,
  // because its closing curve begins with that same point.
  w.edge.push_back(tornus);
  w.outline.insert(w.outline.end(), edge.begin(), edge.end());
  sample({tornus, at(0.45, 0.1, S), {S * 0.15, 2}, back}, 16, w.outline);
  return w;
}

Wing hindWing(const InsectStyle& s) {
  // hindSize scales the whole wing, while hindDrop stretches only the heights of the lower points.
  double S = 50 * s.span * s.hindSize * (s.moth ? 1.05 : 1);
  const double drop = s.hindDrop;
  Point base{3, -2}, outer = at(0.74, 0.12, S), bottom = at(0.32, 0.72 * drop, S), back{2, 12};
  Wing w;
  w.apex = outer;
  double scallop = s.scalloped ? S * 0.03 : 0;
  sample({base, at(0.35, -0.12, S), at(0.66, -0.05, S), outer}, 20, w.outline);
  std::vector<Point> edge;
  // With a tail, hindDrop no longer shapes the outer edge; it acts only on the last curve back to
  // the body.
  if (s.tail > 0) {
    // The edge runs out into a tail and back.
    Point before = at(0.46, 0.64, S), after = at(0.3, 0.74, S);
    double len = s.tail * S * 0.62;
    // For S = 50 and a tail of 1, len is 31 and the tip lies at (26, 66), well below `before` at
    // (23, 32) and `after` at (15, 37).
    Point tip{S * 0.4 + s.tail * S * 0.12, S * 0.7 + len};
    sample({outer, at(0.82, 0.38, S), at(0.62, 0.6, S), before}, 22, edge, scallop, 4);
    sample({before,
            {before.x + 1, before.y + len * 0.4},
            {tip.x + 4, tip.y - 5},
            {tip.x + 1.5, tip.y}},
           10, edge);
    // A small curve rounds the tip, from its outer side to its inner side, before the edge climbs
    // back.
    sample({{tip.x + 1.5, tip.y},
            {tip.x + 1, tip.y + 3.5},
            {tip.x - 4, tip.y + 3.5},
            {tip.x - 3, tip.y}},
           8, edge);
    sample(
        {{tip.x - 3, tip.y}, {tip.x - 3.5, tip.y - len * 0.5}, {after.x + 2, after.y + 3}, after},
        10, edge);
    // The closing curve must start where the tail ended, or the outline would jump.
    bottom = after;
  } else {
    sample({outer, at(0.84, 0.42 * drop, S), at(0.58, 0.74 * drop, S), bottom}, 28, edge, scallop,
           5);
  }
  w.edge = edge;
  w.outline.insert(w.outline.end(), edge.begin(), edge.end());
  sample({bottom, at(0.14, 0.72 * drop, S), at(0.04, 0.32 * drop, S), back}, 16, w.outline);
  return w;
}

Rgb inkOf(const InsectStyle& s) {
  Rgb ink = s.wingEdge.scaled(0.6).mixed(palette::kInk, 0.3);
  return s.gilded() ? ink.mixed(palette::kGoldDark, 0.6) : ink;
}

// Paints from the largest disc to the smallest, each covering the middle of the one before: for r
// = 10 the half widths are 10, 7.2 and 3.6, then a small highlight up and to the left.
void eyespot(cairo_t* cr, const InsectStyle& s, Point c, double r) {
  ellipsePath(cr, c.x, c.y, r, r * 0.92);
  setColor(cr, s.wingEdge);
  cairo_fill(cr);
  ellipsePath(cr, c.x, c.y, r * 0.72, r * 0.66);
  setColor(cr, s.eye);
  cairo_fill(cr);
  ellipsePath(cr, c.x, c.y, r * 0.36, r * 0.34);
  setColor(cr, s.wingEdge.scaled(0.6));
  cairo_fill(cr);
  ellipsePath(cr, c.x - r * 0.15, c.y - r * 0.15, r * 0.14, r * 0.14);
  setColor(cr, {1, 1, 1}, 0.9);
  cairo_fill(cr);
}

// The path stays open, so a stroke does not join the last point to the first. An empty list adds
// nothing.
void polyline(cairo_t* cr, const std::vector<Point>& points) {
  for (size_t i = 0; i < points.size(); ++i)
    (i ? cairo_line_to : cairo_move_to)(cr, points[i].x, points[i].y);
}

// The pattern of one wing, clipped to it. `fore` tells the fore wing from the hind wing.
void drawWingPattern(cairo_t* cr, const InsectStyle& s, const Wing& w, bool fore) {
  double S = 50 * s.span;
  // The seed depends only on the wing, the mark and the count, so the calls for the left and right
  // side start from the same seed, as do both frames.
  Seeded r(std::string(fore ? "fore" : "hind") + std::to_string(int(s.wingMark)) +
           std::to_string(s.marks));
  // Veins run from the root to the edge.
  for (size_t i = 2; i < w.edge.size(); i += 6) {
    Point e = w.edge[i];
    cairo_move_to(cr, 3, fore ? -5 : 2);
    cairo_curve_to(cr, e.x * 0.4, e.y * 0.5 + (fore ? -4 : 4), e.x * 0.8, e.y * 0.9, e.x, e.y);
  }
  // The veins are stroked as one path, so this translucent colour does not build up where they
  // crowd together at the root.
  setColor(cr, s.shell.scaled(0.55), 0.35);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);

  switch (s.wingMark) {
    case WingMark::Plain:
      break;
    case WingMark::Spots:
      for (int i = 0; i < s.marks; ++i) {
        // Braced values are evaluated left to right, which fixes x as the first draw and y as the
        // second. Reordering the draws would move the spots.
        Point c = fore ? Point{S * r.between(0.35, 0.8), -S * r.between(0.15, 0.6)}
                       : Point{S * r.between(0.25, 0.6), S * r.between(0.1, 0.45)};
        double rad = S * r.between(0.045, 0.08);
        ellipsePath(cr, c.x, c.y, rad, rad);
        setColor(cr, s.mark, 0.95);
        cairo_fill(cr);
      }
      break;
    case WingMark::Band:
      if (fore) {
        cairo_move_to(cr, S * 0.42, -S * 0.7);
        cairo_curve_to(cr, S * 0.6, -S * 0.45, S * 0.55, -S * 0.2, S * 0.62, S * 0.05);
      } else {
        cairo_move_to(cr, S * 0.1, S * 0.05);
        cairo_curve_to(cr, S * 0.3, S * 0.15, S * 0.45, S * 0.25, S * 0.6, S * 0.22);
      }
      setColor(cr, s.mark, 0.95);
      cairo_set_line_width(cr, S * 0.16);
      cairo_stroke(cr);
      break;
    case WingMark::Eyespots:
      // Hind wings always get the eyespot here, fore wings only on moths and tailed species.
      if (!fore)
        eyespot(cr, s, {S * 0.38 * s.hindSize, S * 0.32 * s.hindSize}, S * 0.13);
      else if (s.moth || s.tail > 0)
        eyespot(cr, s, {S * 0.55, -S * 0.42}, S * 0.1);
      break;
    case WingMark::Tips:
      if (fore) {
        // Centred on the apex itself, so the clip cuts away whatever falls beyond the wing.
        ellipsePath(cr, w.apex.x, w.apex.y, S * 0.36, S * 0.3);
        setColor(cr, s.mark, 0.95);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
          ellipsePath(cr, w.apex.x - S * (0.12 + 0.08 * i), w.apex.y + S * (0.06 + 0.06 * i),
                      S * 0.035, S * 0.035);
          setColor(cr, s.eye.mixed({1, 1, 1}, 0.5), 0.9);
          cairo_fill(cr);
        }
      }
      break;
    case WingMark::Stripes:
      for (int i = 0; i < s.marks; ++i) {
        // 0.85 * i is computed first as a double, so no integer division occurs. With 4 marks and
        // S = 50 the stripes start at about 9, 19.6, 30.3 and 40.9. With no marks the loop, and
        // its division, never runs.
        double x = S * (0.18 + 0.85 * i / s.marks);
        cairo_move_to(cr, x, -S);
        cairo_line_to(cr, x + S * 0.2, S);
      }
      setColor(cr, s.mark, 0.92);
      cairo_set_line_width(cr, S * 0.075);
      cairo_stroke(cr);
      if (!fore) {
        ellipsePath(cr, S * 0.3, S * 0.6 * s.hindSize, S * 0.07, S * 0.05);
        setColor(cr, s.eye);
        cairo_fill(cr);
      }
      break;
    case WingMark::Panels:
      for (int i = 0; i < 5; ++i) {
        // Scoped to one pass, so each rotation starts afresh instead of adding to the last. The
        // fore wing's panels lie at -70 to -14 degrees, the hind wing's at -5 to 51.
        Saved keep(cr);
        double angle = fore ? -70 + i * 14 : -5 + i * 14;
        cairo_rotate(cr, angle * M_PI / 180);
        ellipsePath(cr, S * (fore ? 0.55 : 0.42), 0, S * 0.16, S * 0.055);
        setColor(cr, s.mark, 0.92);
        cairo_fill(cr);
      }
      break;
    case WingMark::Rainbow: {
      // Shimmering bands that follow the wing's edge, as the wing shrunk towards its root.
      const std::uint32_t bands[] = {0x48e070, 0xf0902a, 0x40b0f0, 0x48e070};
      for (int i = 0; i < 4; ++i) {
        double k = 0.86 - 0.17 * i;
        std::vector<Point> ring;
        // Shrinks towards (3, 0), not the origin: at k = 0.86 an edge point (43, -20) goes to
        // (37.4, -17.2). The later bands use 0.69, 0.52 and 0.35.
        for (const Point& p : w.edge) ring.push_back({3 + (p.x - 3) * k, p.y * k});
        polyline(cr, ring);
        setColor(cr, Rgb::hex(bands[i]), 0.92);
        cairo_set_line_width(cr, S * (i == 1 ? 0.05 : 0.075));
        cairo_stroke(cr);
      }
      break;
    }
    case WingMark::Windows:
      for (int i = 0; i < (fore ? 3 : 1); ++i) {
        Point c =
            fore ? Point{S * (0.4 + 0.15 * i), -S * (0.3 + 0.1 * i)} : Point{S * 0.38, S * 0.28};
        std::vector<Point> pane = {{c.x - S * 0.1, c.y + S * 0.05},
                                   {c.x + S * 0.06, c.y - S * 0.1},
                                   {c.x + S * 0.08, c.y + S * 0.07}};
        polygonPath(cr, pane);
        fillOutlined(cr, Rgb::hex(0xf4f2e8), s.wingEdge, 0.9, 0.8);
      }
      break;
  }
  // The dark border along the outer edge, with pale dots inside it on most species.
  polyline(cr, w.edge);
  setColor(cr, s.wingEdge);
  // The stroke is centred on the edge and the clip hides its outer half, so about half this width
  // shows. It comes after the marks and covers their ends.
  cairo_set_line_width(cr, S * (s.wingMark == WingMark::Plain ? 0.2 : 0.12));
  cairo_stroke(cr);
  if (s.wingMark != WingMark::Rainbow && s.wingMark != WingMark::Plain) {
    // Written as i + 2 < size because size() - 2 would wrap round on a very short edge.
    for (size_t i = 3; i + 2 < w.edge.size(); i += 5) {
      Point p = w.edge[i];
      double k = 0.9;
      // The same pull towards (3, 0) as the rainbow bands, here by a tenth.
      ellipsePath(cr, p.x * k + 3 * (1 - k), p.y * k, S * 0.022, S * 0.022);
      setColor(cr, s.wingEdge.scaled(2.0), 0.85);
      cairo_fill(cr);
    }
  }
}

void drawWing(cairo_t* cr, const InsectStyle& s, const Wing& w, bool fore) {
  double S = 50 * s.span;
  smoothPath(cr, w.outline);
  // Wings are lit from the root outwards: the inner colour near the body.
  cairo_pattern_t* fill = cairo_pattern_create_radial(0, 0, S * 0.05, 0, 0, S * 1.1);
  Rgb inner = s.fore, outer = s.shell.scaled(fore ? 1.05 : 0.95);
  cairo_pattern_add_color_stop_rgb(fill, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(fill, 0.45, outer.r, outer.g, outer.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, outer.scaled(0.85).r, outer.scaled(0.85).g,
                                   outer.scaled(0.85).b);
  // The context keeps its own reference to the pattern, so it can be destroyed straight after the
  // fill.
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  {
    Saved keep(cr);
    cairo_clip_preserve(cr);
    // Clipping kept the outline as the current path; without this the first veins would be added
    // to it and the whole rim stroked with them.
    cairo_new_path(cr);
    drawWingPattern(cr, s, w, fore);
  }
  if (s.glossy()) {
    smoothPath(cr, w.outline);
    gleam(cr, s, w.apex.x * 0.6, w.apex.y * 0.6, S * 0.5, S * 0.5);
    cairo_new_path(cr);
  }
  // Drawn outside the clipped block, so the line keeps its full width on both sides of the edge.
  smoothPath(cr, w.outline);
  setColor(cr, inkOf(s));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

void drawBody(cairo_t* cr, const InsectStyle& s) {
  Rgb body = s.limbs, ink = body.scaled(0.5).mixed(palette::kInk, 0.5);
  // Widens abdomen and thorax but not the head, which is the same size on moths and butterflies.
  double fat = s.moth ? 1.35 : 1;
  // Feelers: clubbed on butterflies, combed on moths.
  for (int side : {1, -1}) {
    Saved keep(cr);
    cairo_scale(cr, side, 1);
    if (s.moth) {
      cairo_move_to(cr, 1.5, -17);
      cairo_curve_to(cr, 4, -26, 8, -32, 12, -35);
      cairo_path_t* spine = cairo_copy_path(cr);
      strokeOutlined(cr, body.scaled(1.5), ink, 1.4, 0.6);
      for (int k = 1; k < 8; ++k) {
        // Follows the feeler's curve approximately: the square root makes it rise steeply at
        // first, so t = 0.25 gives about (4.1, -26). Starting k at 1 and stopping at 7 leaves root
        // and tip bare.
        double t = k / 8.0, x = 1.5 + 10.5 * t, y = -17 - 18 * std::sqrt(t);
        cairo_move_to(cr, x - 3, y - 1);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + 2.5, y + 2);
      }
      setColor(cr, body.scaled(1.5));
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
      cairo_path_destroy(spine);
    } else {
      cairo_move_to(cr, 1.5, -17);
      cairo_curve_to(cr, 3, -28, 8, -36, 13, -41);
      strokeOutlined(cr, body, ink, 1.1, 0.5);
      ellipsePath(cr, 13.3, -41.5, 2.2, 2.6);
      fillOutlined(cr, body.scaled(1.4), ink, 0.7);
    }
  }
  // Abdomen, banded; thorax, furred; head with bright eyes.
  ellipsePath(cr, 0, 13, 3.6 * fat, 15);
  lightFill(cr, body, 0, 13, 15);
  setColor(cr, ink);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, -3 * fat, 6 + k * 5);
    cairo_curve_to(cr, -1, 7.5 + k * 5, 1, 7.5 + k * 5, 3 * fat, 6 + k * 5);
  }
  setColor(cr, body.scaled(1.8), 0.55);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Overlaps the top of the abdomen, and the head then overlaps the thorax, so this order hides
  // the joins.
  ellipsePath(cr, 0, -5, 5.2 * fat, 8);
  lightFill(cr, body.scaled(1.2), 0, -5, 8);
  setColor(cr, ink);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  ellipsePath(cr, 0, -14.5, 4, 3.6);
  lightFill(cr, body, 0, -14.5, 4);
  setColor(cr, ink);
  cairo_stroke(cr);
  for (int side : {1, -1}) {
    ellipsePath(cr, side * 2.8, -15.5, 1.6, 1.6);
    setColor(cr, s.eye.mixed(Rgb::hex(0x302028), 0.6));
    cairo_fill(cr);
    // The -0.5 is not multiplied by side, so both eyes catch the light from the left.
    ellipsePath(cr, side * 2.8 - 0.5, -16, 0.55, 0.55);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
}

}  // namespace

void drawButterfly(cairo_t* cr, const InsectStyle& s, int frame) {
  // On the second frame the wings are raised: seen from above they narrow towards the body.
  double raise = frame == 2 ? 0.48 : 1;
  Wing fore = foreWing(s), hind = hindWing(s);
  // Both hind wings are finished before either fore wing, so no hind wing covers a fore wing of
  // the other side.
  for (int side : {1, -1}) {
    Saved keep(cr);
    cairo_scale(cr, side * raise, 1);
    drawWing(cr, s, hind, false);
  }
  for (int side : {1, -1}) {
    Saved keep(cr);
    cairo_scale(cr, side * raise, 1);
    drawWing(cr, s, fore, true);
  }
  // Outside the scaled blocks, so the body keeps its width when the wings are raised, and it
  // covers the wing roots.
  drawBody(cr, s);
  if (s.crowned()) drawCrown(cr, 0, -8, 17);
}

}  // namespace artgen
