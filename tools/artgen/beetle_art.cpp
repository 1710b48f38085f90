// Beetles and stag beetles seen from above: legs, wing cases, thorax, head, then what the head
// carries (horns, a snout, jaws), all from the style's numbers.
#include <algorithm>
#include <cmath>

#include "tools/artgen/insect_parts.h"

namespace artgen {

namespace {

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point scaled(Point a, double k) { return {a.x * k, a.y * k}; }
// Zero degrees points right and positive angles turn towards the back, since y grows that way:
// polar(-90, 10) is (0, -10), ten units towards the head.
Point polar(double degrees, double length) {
  return {std::cos(degrees * kDeg) * length, std::sin(degrees * kDeg) * length};
}
// The body's midline is x = 0, so changing the sign of x is enough to get the other side.
Point mirrored(Point p) { return {-p.x, p.y}; }
std::vector<Point> mirrored(std::vector<Point> points) {
  for (Point& p : points) p.x = -p.x;
  return points;
}

// Where the parts of the body sit: wing cases (e), thorax (p) and head (h), centres and half sizes.
struct Layout {
  // The front of the insect is at smaller y. Sizes are halves, so the wing cases reach from ey -
  // eh to ey + eh.
  double ey, ew, eh;
  double py, pw, ph;
  double hy, hw, hh;
  bool stag;
};

// Works from back to front: the thorax is placed from the wing cases and the head from the thorax,
// so a change to an earlier part moves those ahead of it. With factors of 1, an oval beetle that
// is no stag gets ew 26, eh 30, py -17.5, ph 12.5 and hy -32.45.
Layout layoutOf(const InsectStyle& s) {
  Layout b{};
  b.stag = s.kind == InsectKind::Stag;
  b.ew = (b.stag ? 22 : 26) * s.width;
  b.eh = (b.stag ? 27 : 30) * s.length;
  switch (s.shape) {
    case BodyShape::Round:
      b.ew *= 1.22, b.eh *= 0.92;
      break;
    case BodyShape::Long:
      b.ew *= 0.78, b.eh *= 1.1;
      break;
    case BodyShape::Flat:
      b.ew *= 1.12;
      break;
    case BodyShape::Square:
      b.ew *= 1.06;
      break;
    default:
      break;
  }
  b.ey = 20;
  bool round = s.shape == BodyShape::Round;
  b.pw = b.ew * (b.stag ? (round ? 0.8 : 0.96) : round ? 0.64 : 0.82) * s.thorax;
  b.ph = b.stag ? 11 : round ? 8.5 : 12.5;
  // Moving forward by only 0.6 of its half length tucks the thorax 0.4 ph over the wing cases. In
  // the plain oval case it ends at y -5 while they begin at -10, so no gap opens.
  b.py = b.ey - b.eh - b.ph * 0.6;
  b.hw = (b.stag ? b.pw * (s.headShape == HeadShape::Wide ? 0.94 : 0.76) : b.pw * 0.5) * s.head;
  // The square root makes a big head grow more in width than in length: a factor of 1.44 widens it
  // by 1.44 but lengthens it by 1.2.
  b.hh = (b.stag ? 10.5 : 7) * std::sqrt(s.head);
  b.hy = b.py - b.ph - b.hh * 0.35;
  return b;
}

// A rounded outline between an ellipse (exponent 2) and a rectangle (larger), its halves free to
// differ, narrowing towards the back by `taper` and towards the front by `frontTaper`.
std::vector<Point> blob(double cx, double cy, double w, double h, double frontExp, double backExp,
                        double taper, double frontTaper) {
  std::vector<Point> points;
  const int n = 72;
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n, c = std::cos(t), s = std::sin(t);
    // A negative sine is the front half, as y grows towards the back.
    double e = s < 0 ? frontExp : backExp;
    // The sign is taken out before the power, because a negative base with a fractional exponent
    // gives NaN. An exponent of 2 leaves the plain sine; 4 lifts 0.707 at 45 degrees to 0.841,
    // which pushes the corner outwards.
    double y = h * (s < 0 ? -1 : 1) * std::pow(std::fabs(s), 2 / e);
    double x = w * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), 2 / e);
    double v = y / h;
    // v runs from -1 at the front to 1 at the back, so the width is cut by the whole of frontTaper
    // at one end and the whole of `taper` at the other. A taper of 0.62 leaves 38% of the width at
    // the back; a negative value widens that end.
    x *= 1 - taper * (v + 1) / 2 - frontTaper * (1 - v) / 2;
    points.push_back({cx + x, cy + y});
  }
  return points;
}

std::vector<Point> wingCases(const InsectStyle& s, const Layout& b) {
  // Higher exponents square off the shoulders or the rear, and the taper narrows the rear. Oval
  // leaves the switch and takes the return below it.
  switch (s.shape) {
    case BodyShape::Round:
      return blob(0, b.ey, b.ew, b.eh, 2.6, 2, 0.05, 0);
    case BodyShape::Long:
      return blob(0, b.ey, b.ew, b.eh, 3.6, 2.4, 0.35, 0);
    case BodyShape::Square:
      return blob(0, b.ey, b.ew, b.eh, 4.2, 2.8, 0.12, 0);
    case BodyShape::Teardrop:
      return blob(0, b.ey, b.ew, b.eh, 3.4, 2.1, 0.62, 0);
    case BodyShape::Flat:
      return blob(0, b.ey, b.ew, b.eh, 2.8, 2.2, 0.08, 0);
    case BodyShape::Oval:
      break;
  }
  return blob(0, b.ey, b.ew, b.eh, 3.2, 2.3, 0.15, 0);
}

// Only the front tapers when the insect is no stag, so the thorax narrows towards the head and
// stays broad where it meets the wing cases. A stag's is nearly a rounded rectangle.
std::vector<Point> thoraxOf(const InsectStyle& s, const Layout& b) {
  if (b.stag) return blob(0, b.py, b.pw, b.ph, 3.6, 3.2, 0.05, 0.05);
  if (s.shape == BodyShape::Round) return blob(0, b.py, b.pw, b.ph, 2.2, 2.8, 0, 0.25);
  return blob(0, b.py, b.pw, b.ph, 2.6, 3.4, 0, 0.22);
}

std::vector<Point> headOf(const InsectStyle& s, const Layout& b) {
  // The head shape counts for stags alone; other beetles share one oval, and their horns tell them
  // apart.
  if (!b.stag) return blob(0, b.hy, b.hw, b.hh, 2.2, 2.6, 0, 0.3);
  switch (s.headShape) {
    case HeadShape::Wide:
      return blob(0, b.hy, b.hw, b.hh, 4.2, 3, 0.22, -0.08);
    case HeadShape::Square:
      return blob(0, b.hy, b.hw * 0.94, b.hh, 4, 3.4, 0.04, 0.1);
    case HeadShape::Eared:
      return blob(0, b.hy, b.hw, b.hh, 3, 2.4, 0.2, 0.12);
    case HeadShape::Plain:
      break;
  }
  return blob(0, b.hy, b.hw, b.hh, 3.4, 2.6, 0.1, 0.08);
}

// Outline colour of a part: a dark of its own colour, warmed; gold on gilded insects.
Rgb inkOf(const InsectStyle& s, Rgb c) {
  Rgb ink = c.scaled(0.35).mixed(palette::kInk, 0.4);
  return s.gilded() ? ink.mixed(palette::kGoldDark, 0.6) : ink;
}

// One leg, right side: thigh, shin and foot at angles (degrees, 0 pointing right, positive
// towards the back), `swing` degrees forward (negative) or back.
struct LegPose {
  // The joint where the leg leaves the body. The three angles are each measured from the same
  // axis, not from the segment before, so changing the thigh does not turn the shin.
  Point joint;
  double thigh, shin, foot;
};

// Works out each leg on the right side and mirrors the points just before drawing. `frame` changes
// nothing but the direction of the swing.
void drawLegs(cairo_t* cr, const InsectStyle& s, const Layout& b, int frame) {
  double len = 12.5 * s.legLength * (b.stag ? 1.05 : 1), spread = s.legSpread;
  // Front, middle and hind leg. A wider spread turns the front and hind thighs towards straight
  // sideways: with 10 they go from -28 and 30 to -18 and 20. The middle leg ignores it.
  LegPose poses[3] = {
      {{b.pw * 0.62, b.py + b.ph * 0.2}, -28 + spread, -72 + spread * 0.5, -88},
      {{b.ew * 0.45, b.ey - b.eh * 0.62}, 8, 28, 45},
      {{b.ew * 0.42, b.ey - b.eh * 0.3}, 30 - spread, 62 - spread * 0.5, 84},
  };
  Rgb fill = s.limbs, ink = inkOf(s, s.limbs);
  double widths[3] = {4.2, 3.3, 1.9};
  double lengths[3] = {len * 0.95, len, len * 0.6};
  // Two passes, outline under fill, so the joints of a leg do not show seams.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 3; ++i) {
      for (int side : {1, -1}) {
        // Tripod gait: front and hind of one side step with the middle of the other.
        bool tripodA = (i == 1) == (side < 0);
        // In frame 1 the right front, right hind and left middle legs swing 13 degrees forward
        // while the other three swing 11 back; any other frame number swaps the two groups.
        double swing = (tripodA == (frame == 1)) ? -13 : 11;
        const LegPose& p = poses[i];
        // The sign depends on the leg: a positive bend curls the front leg towards the head and
        // the hind leg towards the tail, and the middle one only slightly back.
        double bend = s.legBend * (i == 0 ? -0.7 : i == 2 ? 0.7 : 0.3);
        // Shin and foot swing further than the thigh, so a step of -13 becomes -15.6 at the shin
        // and -16.9 at the foot before the bend is added.
        double angles[3] = {p.thigh + swing, p.shin + swing * 1.2 + bend,
                            p.foot + swing * 1.3 + bend * 1.4};
        Point at = p.joint;
        for (int seg = 0; seg < 3; ++seg) {
          // Swimming legs change just the shin and foot of the hind pair, which become longer here
          // and nearly twice as wide below.
          bool paddle = s.paddles && i == 2 && seg > 0;
          Point next = add(at, polar(angles[seg], lengths[seg] * (paddle ? 1.2 : 1)));
          Point a = side > 0 ? at : mirrored(at), z = side > 0 ? next : mirrored(next);
          cairo_move_to(cr, a.x, a.y);
          cairo_line_to(cr, z.x, z.y);
          double w = widths[seg] * (paddle ? 1.9 : 1) * (b.stag && i == 0 && seg == 1 ? 1.2 : 1);
          setColor(cr, pass == 0 ? ink : fill);
          // The ink pass is two units wider, which leaves a rim of one unit on either side of the
          // fill.
          cairo_set_line_width(cr, pass == 0 ? w + 2 : w);
          cairo_stroke(cr);
          // `at` stays in right-side coordinates; storing the mirrored point would flip every
          // second segment of a left leg.
          at = next;
        }
      }
    }
  }
}

void strokeLimb(cairo_t* cr, const InsectStyle& s, double width) {
  strokeOutlined(cr, s.limbs, inkOf(s, s.limbs), width, 0.9);
}

void drawFeelers(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  for (int side : {1, -1}) {
    Saved keep(cr);
    // Flipping x lets the same right-side numbers draw both feelers.
    cairo_scale(cr, side, 1);
    if (s.hornKind == Horn::Feelers) {
      // Long banded feelers swept back past the body.
      double reach = 0.5 + 0.9 * s.hornLength;
      // The end lies at 0.5 + 0.9 * hornLength half lengths behind the middle of the wing cases: a
      // length of 1 gives 1.4, well past their rear end.
      cairo_move_to(cr, b.hw * 0.5, b.hy - b.hh * 0.6);
      cairo_curve_to(cr, b.ew * 1.3, b.hy - 22, b.ew * 1.65, b.ey - b.eh * 0.2, b.ew * 1.25,
                     b.ey + b.eh * reach);
      // Stroking uses up the path, so a copy is kept for the bands to follow the very same curve.
      // The copy belongs to this function and has to be destroyed.
      cairo_path_t* path = cairo_copy_path(cr);
      strokeLimb(cr, s, 2.4);
      cairo_append_path(cr, path);
      cairo_path_destroy(path);
      // Equal dashes and gaps, drawn with a pen slightly thinner than the limb, so the limb colour
      // shows between the bands. The dash setting goes away when `keep` restores the context.
      double dash[] = {3.5, 3.5};
      cairo_set_dash(cr, dash, 2, 0);
      setColor(cr, s.marking == Marking::Plain ? s.limbs.scaled(1.6) : s.mark, 0.9);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      continue;
    }
    // On a snout the feelers spring from about halfway along it, and the snout is drawn over their
    // roots later. Otherwise they start at the side of the head.
    Point root = s.hornKind == Horn::Snout ? Point{1.5, b.hy - b.hh - 12 * s.hornLength}
                                           : Point{b.hw * 0.7, b.hy - b.hh * 0.55};
    Point elbow = add(root, b.stag ? polar(-15, 10) : polar(-50, 6));
    Point end = add(elbow, b.stag ? polar(-62, 8) : polar(-25, 6));
    cairo_move_to(cr, root.x, root.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, end.x, end.y);
    strokeLimb(cr, s, 1.5);
    // The club at the tip: a small fan of leaves.
    ellipsePath(cr, end.x + 1, end.y - 1.2, 2.6, 1.8);
    fillOutlined(cr, s.limbs.scaled(1.3), inkOf(s, s.limbs), 0.9);
  }
}

// What finishes a lit part of colour `c` (the current path): its gleam, then its ink outline.
void gleamOutlined(cairo_t* cr, const InsectStyle& s, Rgb c, double cx, double cy, double rx,
                   double ry, double lineWidth) {
  // The gleam goes first so the ink stays on top. The stroke needs the part's path still in place,
  // so neither the caller nor the gleam may clear it.
  gleam(cr, s, cx, cy, rx, ry);
  setColor(cr, inkOf(s, c));
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void fillPart(cairo_t* cr, const InsectStyle& s, const std::vector<Point>& outline, Rgb c,
              Point centre, double rx, double ry, bool metallic) {
  // The longer half size sets the reach of the light, so it covers the whole part whichever way
  // that is stretched.
  smoothPath(cr, outline);
  lightFill(cr, c, centre.x, centre.y, std::max(rx, ry), metallic, s.shimmer);
  gleamOutlined(cr, s, c, centre.x, centre.y, rx, ry, 1.5);
}

// Marks on the right wing case, mirrored onto the left; the caller clips to the wing cases.
void drawMarking(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  // The seed depends on the marking, the count and the width, not on the frame, so the pattern
  // does not jump between the two walking frames.
  Seeded r(std::string("marks") + std::to_string(int(s.marking)) + std::to_string(s.marks) +
           std::to_string(int(b.ew * 10)));
  Rgb m = s.mark;
  // Runs the drawing twice, once flipped. Random numbers must be drawn before the call, as the
  // spots and dots are, or the two halves would differ.
  auto both = [&](auto&& draw) {
    for (int side : {1, -1}) {
      Saved keep(cr);
      cairo_scale(cr, side, 1);
      draw();
    }
  };
  switch (s.marking) {
    case Marking::Plain:
      return;
    case Marking::Spots: {
      // A centre spot straddles the seam when the count is odd, as on a ladybird.
      if (s.marks % 2) {
        ellipsePath(cr, 0, b.ey - b.eh * 0.9, b.ew * 0.2, b.eh * 0.14);
        setColor(cr, m);
        cairo_fill(cr);
      }
      std::vector<std::pair<Point, double>> spots;
      // The remaining marks come in pairs: 7 makes one centre spot and 3 on each side, at -0.35,
      // 0.05 and 0.45 of the half length before the random shift. The columns alternate between
      // 0.35 and 0.65 of the half width.
      for (int i = 0; i < s.marks / 2; ++i) {
        double v = -0.55 + 1.2 * (i + 0.5) / std::max(1, s.marks / 2) + r.between(-0.08, 0.08);
        double u = 0.35 + 0.3 * ((i % 2) ? 1 : 0) + r.between(-0.08, 0.08);
        spots.push_back({{b.ew * u, b.ey + b.eh * v}, b.ew * r.between(0.15, 0.22)});
      }
      both([&] {
        for (auto& [p, radius] : spots) {
          ellipsePath(cr, p.x, p.y, radius, radius * 0.92);
          setColor(cr, m);
          cairo_fill(cr);
        }
      });
      return;
    }
    case Marking::Stripes:
      both([&] {
        for (int i = 0; i < s.marks; ++i) {
          // Stripes sit in the middle of equal slots: three of them start at 0.35, 0.55 and 0.75
          // of the half width. They draw in to 0.6 of that at the rear, following the narrowing
          // body.
          double x = b.ew * (0.25 + 0.6 * (i + 0.5) / s.marks);
          cairo_move_to(cr, x, b.ey - b.eh);
          cairo_curve_to(cr, x + 2, b.ey, x - 1, b.ey + b.eh * 0.5, x * 0.6, b.ey + b.eh);
          setColor(cr, m, 0.9);
          cairo_set_line_width(cr, b.ew * 0.11);
          cairo_stroke(cr);
        }
      });
      return;
    case Marking::Band:
      both([&] {
        // A zigzag that starts at the seam at -0.1, midway between its peaks at -0.22 and 0.02, so
        // the two halves join. It runs to 1.1 of the half width and the clip trims it at the edge.
        cairo_move_to(cr, 0, b.ey - b.eh * 0.1);
        for (int k = 1; k <= 6; ++k)
          cairo_line_to(cr, b.ew * 1.1 * k / 6, b.ey + (k % 2 ? -0.22 : 0.02) * b.eh);
        setColor(cr, m, 0.95);
        cairo_set_line_width(cr, b.eh * 0.18);
        cairo_stroke(cr);
      });
      return;
    case Marking::Speckle: {
      std::vector<std::pair<Point, double>> dots;
      // Four dots are added to the count, so even a count of 0 shows some.
      for (int i = 0; i < s.marks + 4; ++i)
        dots.push_back({{b.ew * r.between(0.1, 0.9), b.ey + b.eh * r.between(-0.85, 0.85)},
                        r.between(1.3, 2.8)});
      both([&] {
        for (auto& [p, radius] : dots) {
          ellipsePath(cr, p.x, p.y, radius, radius);
          setColor(cr, m, 0.95);
          cairo_fill(cr);
        }
      });
      return;
    }
    case Marking::Marbled: {
      std::vector<std::vector<Point>> blobs;
      for (int i = 0; i < s.marks; ++i) {
        Point c{b.ew * r.between(0.15, 0.8), b.ey + b.eh * r.between(-0.8, 0.8)};
        std::vector<Point> shape;
        double size = b.ew * r.between(0.14, 0.28);
        // Seven corners at even angles, each at its own distance from the centre, give an uneven
        // patch once they are smoothed.
        for (int k = 0; k < 7; ++k)
          shape.push_back(add(c, polar(k * 360.0 / 7, size * r.between(0.6, 1.2))));
        blobs.push_back(shape);
      }
      both([&] {
        for (auto& shape : blobs) {
          smoothPath(cr, shape);
          setColor(cr, m, 0.9);
          cairo_fill(cr);
        }
      });
      return;
    }
    case Marking::Border:
      // The line is centred on the outline and the clip hides its outer half, so a width of 0.28
      // shows as a border of 0.14 of the half width.
      smoothPath(cr, wingCases(s, b));
      setColor(cr, m);
      cairo_set_line_width(cr, b.ew * 0.28);
      cairo_stroke(cr);
      return;
  }
}

void drawWingCases(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  auto outline = wingCases(s, b);
  smoothPath(cr, outline);
  lightFill(cr, s.shell, 0, b.ey, std::max(b.ew, b.eh), s.metallic, s.shimmer);
  {
    Saved keep(cr);
    // The path is cleared after clipping, or the first mark would be added to the outline and
    // filled along with it.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    drawMarking(cr, s, b);
    // The seam between the two wing cases, with a lit edge beside it.
    cairo_move_to(cr, 0, b.ey - b.eh);
    cairo_line_to(cr, 0, b.ey + b.eh);
    setColor(cr, inkOf(s, s.shell), 0.85);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_move_to(cr, -1.6, b.ey - b.eh);
    cairo_line_to(cr, -1.6, b.ey + b.eh * 0.9);
    setColor(cr, {1, 1, 1}, 0.22);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (s.gilded()) {
      cairo_move_to(cr, 0, b.ey - b.eh);
      cairo_line_to(cr, 0, b.ey + b.eh);
      setColor(cr, palette::kGold);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  // Restoring the context brings back the clip but not the path, so the outline is laid again.
  // Inking it after the clip has ended shows the full width of the line.
  smoothPath(cr, outline);
  gleamOutlined(cr, s, s.shell, 0, b.ey, b.ew, b.eh, 1.6);
}

// A curved horn or jaw from `base` to `tip`, pulled towards `bend`, w0 wide at the root and w1 at
// the tip. `mirror` flips the points rather than the context, so the lit line below is not flipped
// with them.
void spike(cairo_t* cr, const InsectStyle& s, Point base, Point bend, Point tip, double w0,
           double w1, const std::vector<Tooth>& teeth = {}, double fork = 0, bool mirror = false) {
  if (s.armoured()) w0 *= 1.3, w1 *= 1.2;  // armour's weapons are stout
  auto outline = spikeOutline(base, bend, tip, w0, w1, teeth, fork);
  if (mirror) outline = mirrored(outline);
  Point mid = scaled(add(base, tip), 0.5);
  if (mirror) mid = mirrored(mid);
  double reach = std::hypot(tip.x - base.x, tip.y - base.y);
  polygonPath(cr, outline);
  lightFill(cr, s.horn, mid.x, mid.y, reach * 0.6, s.metallic, s.shimmer * 0.5);
  setColor(cr, inkOf(s, s.horn));
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  // A lit line along the horn's left edge, so it reads round.
  for (int k = 0; k <= 8; ++k) {
    // Follows the quadratic curve through base, bend and tip from t = 0.12 to 0.67, so the line
    // stops short of both the root and the point.
    double t = 0.12 + 0.55 * k / 8, u = 1 - t;
    Point q{u * u * base.x + 2 * u * t * bend.x + t * t * tip.x,
            u * u * base.y + 2 * u * t * bend.y + t * t * tip.y};
    if (mirror) q = mirrored(q);
    // The offset shrinks with the width along the horn. It is subtracted after the mirroring, so
    // the left and the right horn are both lit on their left.
    double off = (w0 + (w1 - w0) * t) * 0.22;
    if (k == 0)
      cairo_move_to(cr, q.x - off, q.y);
    else
      cairo_line_to(cr, q.x - off, q.y);
  }
  setColor(cr, {1, 1, 1}, s.glossy() ? 0.5 : 0.3);
  cairo_set_line_width(cr, std::max(0.8, w0 * 0.15));
  cairo_stroke(cr);
}

// Points standing out from the thorax's sides, drawn under it so their roots are hidden; a
// armoured thorax carries a second pair behind the first, like armour.
void drawThoraxSpines(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  // Armour guarantees two pairs even when the style asks for fewer. The positions below tell only
  // the first pair from the rest.
  int pairs = std::max(s.thoraxSpines, s.armoured() ? 2 : 0);
  for (int k = 0; k < pairs; ++k) {
    double y = b.py + b.ph * (k == 0 ? -0.35 : 0.4), reach = k == 0 ? 7.5 : 5.5;
    for (bool m : {false, true})
      spike(cr, s, {b.pw * 0.8, y}, {b.pw + reach * 0.6, y - reach * 0.1},
            {b.pw + reach, y - reach * 0.55}, 6, 0.8, {}, 0, m);
  }
}

// Pointed cheeks behind a stag beetle's eyes, drawn under the head.
void drawCheeks(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  if (!b.stag || s.headShape != HeadShape::Eared) return;
  // The root at 0.7 of the head's half width disappears under the head, while the tip at 1.35
  // stands clear of it and points forward.
  for (bool m : {false, true})
    spike(cr, s, {b.hw * 0.7, b.hy + b.hh * 0.2}, {b.hw * 1.15, b.hy + b.hh * 0.1},
          {b.hw * 1.35, b.hy - b.hh * 0.35}, 7, 1, {}, 0, m);
}

// Studs along the seam of armoured wing cases, as rivets on armour.
void drawStuds(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  if (!s.armoured()) return;
  for (int i = 0; i < 4; ++i) {
    // Four rows from -0.7 to 0.56 of the half length, with a stud on either side of the seam.
    double y = b.ey - b.eh * 0.7 + i * b.eh * 0.42;
    for (int side : {1, -1}) {
      double x = side * b.ew * 0.3;
      ellipsePath(cr, x, y, 2.3, 2.3);
      shadePath(cr, palette::kGold, x, y, 2.3, palette::kGoldDark, 0.8);
    }
  }
}

void drawThorax(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  // Spines come before the thorax so it covers their roots; the marks then go inside a clip, and
  // the ink outline closes the part.
  drawThoraxSpines(cr, s, b);
  auto outline = thoraxOf(s, b);
  smoothPath(cr, outline);
  lightFill(cr, s.fore, 0, b.py, b.pw, s.metallic, s.shimmer);
  if (s.thoraxMarks) {
    Saved keep(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    if (s.marking == Marking::Border) {
      smoothPath(cr, outline);
      setColor(cr, s.mark);
      // Half of this line falls outside the clip, so the visible border is a quarter of the
      // thorax's half length.
      cairo_set_line_width(cr, b.ph * 0.5);
      cairo_stroke(cr);
    } else {
      // Lengthwise bands, as on the thorax of a flower beetle; dark ones on a pale thorax.
      Rgb band = s.mark == s.fore ? s.horn : s.mark;
      // The ellipses are longer than the thorax, so the clip cuts their ends and they read as
      // bands. The middle one is blended 40% towards the thorax colour.
      for (double x : {-0.55, 0.0, 0.55}) {
        ellipsePath(cr, b.pw * x, b.py, b.pw * 0.12, b.ph * 1.2);
        setColor(cr, band.mixed(s.fore, x == 0 ? 0.4 : 0), 0.9);
        cairo_fill(cr);
      }
    }
  }
  if (s.marking == Marking::Spots && s.shape == BodyShape::Round) {
    // A ladybird's thorax: pale patches at the front corners.
    for (int side : {1, -1}) {
      ellipsePath(cr, side * b.pw * 0.62, b.py - b.ph * 0.05, b.pw * 0.2, b.ph * 0.42);
      setColor(cr, Rgb::hex(0xf5f0e6), 0.95);
      cairo_fill(cr);
    }
  }
  smoothPath(cr, outline);
  gleamOutlined(cr, s, s.fore, 0, b.py, b.pw, b.ph, 1.5);
}

// Horns grow towards smaller y from `front`, the head's leading edge. hornLength scales their
// reach, and hornBend shifts tips sideways by 10 units for each 1.
void drawHorns(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  double hl = s.hornLength, bend = s.hornBend * 10, front = b.hy - b.hh;
  switch (s.hornKind) {
    case Horn::None:
    case Horn::Feelers:
      return;
    case Horn::Rhino:
      spike(cr, s, {0, b.py - b.ph * 0.6}, {0, b.py - b.ph - 3}, {0, b.py - b.ph - 7}, 6, 1, {},
            1.8);
      // The middle of the horn leans against the bend while its tip leans with it, which gives a
      // hook. The minimum of 8.5 keeps the root stout on a narrow head.
      spike(cr, s, {0, b.hy - b.hh * 0.1}, {-bend * 0.6, front - 15 * hl}, {bend, front - 32 * hl},
            std::max(b.hw * 1.1, 8.5), 2, {}, 5);
      return;
    case Horn::Long: {
      // The head horn below, the longer thorax horn above, their points meeting like tongs.
      spike(cr, s, {0, b.hy}, {-5 - bend * 0.8, front - 24 * hl},
            {-2 - bend * 0.5, front - 36 * hl}, std::max(b.hw, 8.0), 2,
            {{0.45, 2.4, -1}, {0.62, 2.2, -1}});
      // This horn bows to the right and the head horn to the left, which leaves a gap between
      // them. It reaches 45 units at a length of 1 against 36 for the other.
      Point tb{0, b.py - b.ph * 0.4}, tc{6 + bend * 0.8, front - 30 * hl},
          tt{2 + bend * 0.5, front - 45 * hl};
      spike(cr, s, tb, tc, tt, b.pw * 0.46, 3, {{0.3, 2.6, 1}, {0.32, 2.6, -1}}, 2.6);
      // The brush of hair under the thorax horn, seen through.
      cairo_move_to(cr, tb.x + 0.5, b.py - b.ph * 1.3);
      cairo_curve_to(cr, tc.x * 0.8, tc.y + 8, tc.x * 0.8, tc.y + 4, tt.x + 0.6, tt.y + 10);
      setColor(cr, Rgb::hex(0xd6a85a), 0.85);
      cairo_set_line_width(cr, 2.6);
      cairo_stroke(cr);
      return;
    }
    case Horn::Trident: {
      // Scales the outer pair's length alone; the middle horn keeps to hornLength.
      double side = s.sideHorn;
      for (bool m : {false, true})
        spike(cr, s, {b.pw * 0.55, b.py - b.ph * 0.5}, {b.pw * 0.9, b.hy - 14 * side * hl},
              {b.pw * 0.3, front - 30 * side * hl}, 8, 1.6, {{0.5, 1.8, 1}}, 0, m);
      spike(cr, s, {0, b.hy}, {bend * 0.5, front - 16 * hl}, {bend, front - 30 * hl},
            std::max(b.hw, 8.0), 2, {{0.55, 2.2, 1}, {0.55, 2.2, -1}}, 3);
      return;
    }
    case Horn::Five:
      // Two mirrored pairs on the thorax, then one horn on the head, make the five.
      for (bool m : {false, true}) {
        spike(cr, s, {b.pw * 0.8, b.py}, {b.pw + 6, b.py - 3}, {b.pw + 12, b.py - 11}, 5.5, 1, {},
              0, m);
        spike(cr, s, {b.pw * 0.35, b.py - b.ph * 0.6}, {b.pw * 0.5, b.py - b.ph - 6},
              {b.pw * 0.3, b.py - b.ph - 14 * hl}, 5, 1, {}, 0, m);
      }
      spike(cr, s, {0, b.hy}, {0, front - 12 * hl}, {bend * 0.5, front - 24 * hl}, b.hw * 0.85, 1.4,
            {}, 3);
      return;
    case Horn::Short:
      for (int side : {1, -1}) {
        ellipsePath(cr, side * b.pw * 0.3, b.py - b.ph * 0.45, 3.2, 2.6);
        lightFill(cr, s.horn, side * b.pw * 0.3, b.py - b.ph * 0.45, 3.2);
        setColor(cr, inkOf(s, s.horn));
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
      }
      spike(cr, s, {0, b.hy}, {0, front - 5}, {bend * 0.3, front - 11 * hl}, b.hw * 0.75, 1.2);
      return;
    case Horn::Broad:
      for (bool m : {false, true})
        spike(cr, s, {b.pw * 0.6, b.py - b.ph * 0.55}, {b.pw * 0.62, b.py - b.ph - 3},
              {b.pw * 0.5, b.py - b.ph - 7}, 5, 0.6, {}, 0, m);
      // A tip 6.5 wide with a fork of 5 gives a blade that ends broad instead of in a point.
      spike(cr, s, {0, b.hy + b.hh * 0.2}, {0, front - 10 * hl}, {0, front - 19 * hl}, b.hw * 1.3,
            6.5, {}, 5);
      return;
    case Horn::Snout:
      // Root and tip are almost equally wide, 0.72 and 0.6 of the head, so this reads as a tube.
      spike(cr, s, {0, b.hy - b.hh * 0.4}, {0, front - 12 * hl}, {0, front - 26 * hl}, b.hw * 0.72,
            b.hw * 0.6);
      return;
  }
}

// The jaws of a stag beetle, right one drawn and mirrored.
void drawJaws(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  double L = 40 * s.jawLength, hw = b.hw, front = b.hy - b.hh;
  Point base{hw * 0.55, b.hy - b.hh * 0.7};
  // A head half width of 17 gives a root of 9; the clamp keeps small heads from getting
  // thread-like jaws and stops the growth at 1.4 times, or 12.6, before jawWidth is applied.
  double w0 = 9 * std::clamp(hw / 17, 0.85, 1.4) * s.jawWidth;
  std::vector<Tooth> teeth;
  // Puts each tooth in the middle of an equal slot: 3 teeth from 0.2 to 0.8 land at 0.3, 0.5 and
  // 0.7. A count of 0 or less adds none, which the `s.teeth - 1` below relies on.
  auto sawTeeth = [&](int n, double from, double to, double size) {
    for (int i = 0; i < n; ++i) teeth.push_back({from + (to - from) * (i + 0.5) / n, size, 1});
  };
  Point bend, tip;
  double fork = 0;
  switch (s.jaw) {
    case Jaw::Curved:
      bend = {hw * 0.55 + L * 0.55, front - L * 0.45};
      tip = {hw * 0.08, front - L * 0.85};
      teeth.push_back({0.45, 3.6, 1});
      sawTeeth(s.teeth - 1, 0.55, 0.8, 1.8);
      break;
    case Jaw::Saw:
      bend = {hw * 0.5 + L * 0.22, front - L * 0.5};
      tip = {hw * 0.28, front - L};
      sawTeeth(std::max(3, s.teeth), 0.2, 0.88, 2.2);
      break;
    case Jaw::Short:
      // Short, yet standing clear of the head they grow under.
      L *= 0.6;
      // L and w0 are changed before the bend and tip are worked out, as both points are measured
      // in L.
      w0 *= 1.15;
      bend = {hw * 0.6 + L * 0.5, front - L * 0.45};
      tip = {hw * 0.1, front - L * 0.98};
      teeth.push_back({0.5, 3, 1});
      break;
    case Jaw::Crossing:
      bend = {hw * 0.6 + L * 0.58, front - L * 0.5};
      // The tip lies beyond the midline, so the jaw and its mirror image cross. The mirrored one
      // is drawn second and lies on top.
      tip = {-hw * 0.38, front - L * 0.92};
      sawTeeth(std::max(1, s.teeth), 0.35, 0.6, 2.4);
      break;
    case Jaw::Forked:
      bend = {hw * 0.55 + L * 0.45, front - L * 0.55};
      tip = {hw * 0.28, front - L * 0.95};
      sawTeeth(s.teeth, 0.3, 0.75, 2);
      fork = 4.5;
      break;
    case Jaw::Antler: {
      bend = {hw * 0.55 + L * 0.5, front - L * 0.5};
      tip = {hw * 0.2, front - L * 0.9};
      teeth.push_back({0.3, 2.4, 1});
      fork = 3.2;
      // The branch standing up from the middle, drawn first so the jaw covers its root.
      double t = 0.55;
      Point q{(1 - t) * (1 - t) * base.x + 2 * (1 - t) * t * bend.x + t * t * tip.x,
              (1 - t) * (1 - t) * base.y + 2 * (1 - t) * t * bend.y + t * t * tip.y};
      for (bool m : {false, true})
        spike(cr, s, q, {q.x + 3, q.y - 7 * s.jawLength}, {q.x - 1, q.y - 13 * s.jawLength}, 4.5,
              0.8, {}, 0, m);
      break;
    }
    case Jaw::Straight:
      L *= 1.15;
      w0 *= 0.85;
      bend = {hw * 0.55 + L * 0.1, front - L * 0.6};
      tip = {hw * 0.12, front - L * 1.12};
      sawTeeth(3, 0.68, 0.9, 1.8);
      teeth.push_back({0.25, 2.2, 1});
      break;
  }
  for (bool m : {false, true}) spike(cr, s, base, bend, tip, w0, 1.2, teeth, fork, m);
}

void drawEyes(cairo_t* cr, const InsectStyle& s, const Layout& b) {
  double r = b.stag ? 2.6 : 2.1;
  for (int side : {1, -1}) {
    // Only the eye's place is mirrored. The glint below is always shifted up and to the left, so
    // both eyes catch the same light.
    double x = side * b.hw * (b.stag ? 0.9 : 0.78), y = b.hy + (b.stag ? b.hh * 0.15 : -b.hh * 0.1);
    ellipsePath(cr, x, y, r, r * 1.1);
    fillOutlined(cr, Rgb::hex(0x221a20), inkOf(s, s.fore), 0.8);
    ellipsePath(cr, x - r * 0.35, y - r * 0.4, r * 0.38, r * 0.38);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
  }
}

}  // namespace

void drawBeetle(cairo_t* cr, const InsectStyle& s, int frame) {
  // One layout is shared by the calls below, which paint from the bottom up, so their order
  // decides what hides what. Legs and feelers go under the body, and `frame` reaches nothing but
  // the legs.
  Layout b = layoutOf(s);
  drawLegs(cr, s, b, frame);
  drawFeelers(cr, s, b);
  drawWingCases(cr, s, b);
  drawStuds(cr, s, b);
  drawThorax(cr, s, b);
  // Jaws go before the head, which hides their roots; horns come after it because they stand on
  // top.
  if (b.stag) drawJaws(cr, s, b);
  drawCheeks(cr, s, b);
  auto head = headOf(s, b);
  // A stag beetle's head a shade darker than its thorax, so the two read as two parts.
  fillPart(cr, s, head, s.fore.scaled(b.stag ? 0.8 : 0.9), {0, b.hy}, b.hw, b.hh, s.metallic);
  if (b.stag && s.marking == Marking::Border) {
    Saved keep(cr);
    smoothPath(cr, head);
    // Clipped to the head, the 3 unit line leaves a border of 1.5 inside the outline.
    cairo_clip(cr);
    smoothPath(cr, head);
    setColor(cr, s.mark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  drawEyes(cr, s, b);
  if (!b.stag) drawHorns(cr, s, b);
  // The crown comes last so nothing covers it, and its size never falls below 17 however narrow
  // the thorax is.
  if (s.crowned()) drawCrown(cr, 0, b.py + b.ph * 0.15, std::max(b.pw * 0.95, 17.0));
}

}  // namespace artgen
