// Skill badges: a round coloured badge, the colour telling the kind of skill (strikes warm,
// heals green, guards blue), and a white symbol for what it does.
#include "tools/artgen/skill_art.h"

#include <cmath>
#include <map>

namespace artgen {

namespace {

// The second fill beside white, used for accents such as sparkles, dots and speed lines.
const Rgb kCream = Rgb::hex(0xfff6e0);

// Symbols are drawn in a box from -1 to 1, y down.
using Symbol = void (*)(cairo_t*, Rgb badge);

// White shape with a thin dark edge, the look shared by every symbol.
void ink(cairo_t* cr, Rgb badge, Rgb fill = kWhite) {
  // Fills and then strokes the current path. The stroke consumes it, so a symbol can start its
  // next shape straight afterwards. The edge is a dark shade of the badge's own colour, and its
  // width is in symbol units, scaled up along with the shape.
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, badge.scaled(0.45));
  cairo_set_line_width(cr, 0.06);
  cairo_stroke(cr);
}

// Strokes the current path twice, a wide dark pass and then a narrower one in the fill colour,
// which leaves an edge of 0.06 on either side. A width of 0.1 has a dark pass of 0.22 under it.
void line(cairo_t* cr, Rgb badge, double width, Rgb fill = kWhite) {
  // cairo_stroke clears the path, so a copy is kept for the second pass. The copy belongs to this
  // function and is freed once it has been appended.
  cairo_path_t* path = cairo_copy_path(cr);
  setColor(cr, badge.scaled(0.45));
  cairo_set_line_width(cr, width + 0.12);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  setColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// `r` is the reach of an arm from the centre and `t` half its thickness, so t must be smaller than
// r. With 0.34 and 0.11 the cross is 0.68 across with arms 0.22 thick.
void plusPath(cairo_t* cr, double cx, double cy, double r, double t) {
  polygonPath(cr, {{cx - t, cy - r},
                   {cx + t, cy - r},
                   {cx + t, cy - t},
                   {cx + r, cy - t},
                   {cx + r, cy + t},
                   {cx + t, cy + t},
                   {cx + t, cy + r},
                   {cx - t, cy + r},
                   {cx - t, cy + t},
                   {cx - r, cy + t},
                   {cx - r, cy - t},
                   {cx - t, cy - t}});
}

// Four points with a small inner radius give the thin twinkle shape. It inks itself, so no path is
// left to draw.
void sparkleAt(cairo_t* cr, double x, double y, double r, Rgb badge) {
  starPath(cr, x, y, r, r * 0.28, 4);
  ink(cr, badge, kCream);
}

// A curved tapering horn, root at (x, y), pointing along `angle`.
void hornPath(cairo_t* cr, double x, double y, double angle, double length, double width) {
  // cairo's save and restore don't cover the path, so the horn stays current after the turn is
  // undone. The caller can ink it with the unrotated matrix.
  Saved keep(cr);
  cairo_translate(cr, x, y);
  // Degrees, with y down, so negative angles point upwards.
  cairo_rotate(cr, angle * kDeg);
  cairo_move_to(cr, 0, -width / 2);
  // The tip ends at -width * 0.9, off the axis, which gives the horn its bend; the second curve
  // returns to the other side of the root.
  cairo_curve_to(cr, length * 0.45, -width * 0.55, length * 0.8, -width * 0.4, length,
                 -width * 0.9);
  cairo_curve_to(cr, length * 0.75, width * 0.05, length * 0.4, width * 0.5, 0, width / 2);
  cairo_close_path(cr);
}

void shot(cairo_t* cr, Rgb b) {
  // A jet of water widening as it flies, with drops thrown off.
  cairo_move_to(cr, -0.85, 0.72);
  // The jet is about 0.18 wide at the lower left and about 0.32 at the upper right.
  cairo_curve_to(cr, -0.4, 0.2, 0.0, -0.15, 0.45, -0.35);
  cairo_line_to(cr, 0.62, -0.08);
  cairo_curve_to(cr, 0.15, 0.05, -0.3, 0.35, -0.72, 0.85);
  cairo_close_path(cr);
  ink(cr, b, Rgb::hex(0xd8f0ff));
  // x, y and radius of the drops.
  const double drops[][3] = {{0.7, -0.55, 0.22}, {0.25, -0.75, 0.15}, {0.85, 0.15, 0.14}};
  for (auto& d : drops) {
    double x = d[0], y = d[1], r = d[2];
    cairo_move_to(cr, x, y - r * 1.5);
    cairo_curve_to(cr, x + r * 0.5, y - r * 0.6, x + r, y - r * 0.1, x + r, y + r * 0.2);
    // With y down, the arc from 0 to pi runs through the bottom. It starts exactly where the curve
    // before it ended, so the side and the round base join without a corner line.
    cairo_arc(cr, x, y + r * 0.2, r, 0, M_PI);
    cairo_curve_to(cr, x - r, y - r * 0.1, x - r * 0.5, y - r * 0.6, x, y - r * 1.5);
    cairo_close_path(cr);
    ink(cr, b);
  }
}

// The speed lines are gathered into one path and stroked together, then the horn is inked over
// them.
void tackle(cairo_t* cr, Rgb b) {
  for (int i = 0; i < 3; ++i) {
    double y = -0.25 + i * 0.28;
    cairo_move_to(cr, -0.9 + i * 0.1, y + 0.25);
    cairo_line_to(cr, -0.35 + i * 0.05, y + 0.1);
  }
  line(cr, b, 0.1, kCream);
  hornPath(cr, -0.45, 0.45, -32, 1.45, 0.7);
  ink(cr, b);
}

void claw(cairo_t* cr, Rgb b) {
  // Three slashes 0.38 apart. The two curves of a slash share their end points, so it tapers to a
  // point at both ends.
  for (int i = -1; i <= 1; ++i) {
    double o = i * 0.38;
    cairo_move_to(cr, -0.55 + o, -0.75);
    cairo_curve_to(cr, -0.1 + o, -0.35, 0.15 + o, 0.2, 0.45 + o, 0.8);
    cairo_curve_to(cr, 0.0 + o, 0.35, -0.3 + o, -0.1, -0.55 + o, -0.75);
    cairo_close_path(cr);
    ink(cr, b);
  }
}

void shellPath(cairo_t* cr, double s) {
  cairo_move_to(cr, 0, -0.85 * s);
  cairo_curve_to(cr, 0.45 * s, -0.85 * s, 0.8 * s, -0.7 * s, 0.8 * s, -0.45 * s);
  cairo_curve_to(cr, 0.8 * s, 0.25 * s, 0.45 * s, 0.7 * s, 0, 0.9 * s);
  cairo_curve_to(cr, -0.45 * s, 0.7 * s, -0.8 * s, 0.25 * s, -0.8 * s, -0.45 * s);
  cairo_curve_to(cr, -0.8 * s, -0.7 * s, -0.45 * s, -0.85 * s, 0, -0.85 * s);
  cairo_close_path(cr);
}

void guard(cairo_t* cr, Rgb b) {
  shellPath(cr, 1);
  ink(cr, b);
  // Plates of armour, like wing cases.
  cairo_move_to(cr, 0, -0.8);
  cairo_line_to(cr, 0, 0.85);
  cairo_move_to(cr, -0.72, -0.3);
  cairo_curve_to(cr, -0.3, -0.45, 0.3, -0.45, 0.72, -0.3);
  // Lighter than the 0.45 used for outlines, so the seams stay weaker than the shell's edge.
  setColor(cr, b.scaled(0.7));
  cairo_set_line_width(cr, 0.08);
  cairo_stroke(cr);
  ellipsePath(cr, -0.35, -0.55, 0.15, 0.08);
  setColor(cr, b.scaled(1.5), 0.7);
  cairo_fill(cr);
}

void beam(cairo_t* cr, Rgb b) {
  // The beam opens from 0.44 to 0.84 in height; the disc drawn next covers its blunt left end.
  polygonPath(cr, {{-0.45, -0.22}, {0.95, -0.42}, {0.95, 0.42}, {-0.45, 0.22}});
  ink(cr, b, kCream);
  ellipsePath(cr, -0.5, 0, 0.38, 0.38);
  ink(cr, b);
  sparkleAt(cr, 0.45, -0.65, 0.22, b);
  sparkleAt(cr, 0.2, 0.66, 0.16, b);
}

void burst(cairo_t* cr, Rgb b) {
  starPath(cr, 0, 0, 0.75, 0.38, 8, -90);
  ink(cr, b);
  for (int i = 0; i < 4; ++i) {
    // Dots on the four diagonals. Centred 0.82 out with a radius of 0.1, they begin at 0.72, just
    // inside the star's outer radius of 0.75.
    double a = (45 + i * 90) * kDeg;
    ellipsePath(cr, std::cos(a) * 0.82, std::sin(a) * 0.82, 0.1, 0.1);
    ink(cr, b, kCream);
  }
}

void thrust(cairo_t* cr, Rgb b) {
  hornPath(cr, -0.8, 0.8, -45, 1.55, 0.55);
  ink(cr, b);
  for (int i = 0; i < 3; ++i) {
    // Rays at -85, -45 and -5 degrees, fanned around the horn's own direction. They start 0.3 from
    // their common centre, leaving a gap in the middle.
    double a = (-45 + (i - 1) * 40) * kDeg;
    cairo_move_to(cr, 0.42 + std::cos(a) * 0.3, -0.42 + std::sin(a) * 0.3);
    cairo_line_to(cr, 0.42 + std::cos(a) * 0.55, -0.42 + std::sin(a) * 0.55);
  }
  line(cr, b, 0.1);
}

void whirl(cairo_t* cr, Rgb b) {
  // A funnel of stacked swirls, wide at the top.
  for (int i = 0; i < 4; ++i) {
    // The half-widths run 0.85, 0.65, 0.45, 0.25 from top to bottom, and x alternates between
    // -0.05 and 0.1 so the funnel sways.
    double w = 0.85 - i * 0.2, y = -0.6 + i * 0.38, x = (i % 2 ? 0.1 : -0.05);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.6, y + 0.22, x + w * 0.6, y + 0.22, x + w, y);
    cairo_curve_to(cr, x + w * 0.5, y - 0.12, x - w * 0.3, y - 0.1, x - w * 0.4, y + 0.02);
    line(cr, b, 0.13);
  }
}

void blast(cairo_t* cr, Rgb b) {
  starPath(cr, 0, 0.05, 0.95, 0.55, 10, -90);
  ink(cr, b, Rgb::hex(0xffd24a));
  // The smaller star has fewer points and a different start angle, so its spikes don't simply
  // repeat those behind it.
  starPath(cr, 0, 0.05, 0.55, 0.32, 8, -70);
  ink(cr, b, kCream);
}

void pincer(cairo_t* cr, Rgb b) {
  for (int side : {1, -1}) {
    Saved keep(cr);
    // One jaw is described and then mirrored by a negative x scale. The save is inside the loop so
    // that each jaw starts from the unflipped matrix.
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0.2, 0.85);
    cairo_curve_to(cr, 0.95, 0.5, 0.95, -0.45, 0.15, -0.8);
    cairo_curve_to(cr, 0.55, -0.35, 0.55, 0.25, 0.22, 0.35);
    cairo_line_to(cr, 0.38, 0.05);  // a tooth
    cairo_line_to(cr, 0.12, 0.45);
    cairo_close_path(cr);
    ink(cr, b);
  }
  sparkleAt(cr, 0, -0.1, 0.22, b);
}

void powder(cairo_t* cr, Rgb b) {
  const double dots[][3] = {{-0.55, -0.55, 0.16}, {0.1, -0.7, 0.12},  {0.6, -0.35, 0.14},
                            {-0.2, -0.1, 0.11},   {0.35, 0.15, 0.17}, {-0.6, 0.35, 0.12},
                            {0.05, 0.6, 0.14},    {0.65, 0.6, 0.1}};
  // Entries are x, y and radius; the sparkles come afterwards so they lie over any dot they touch.
  for (auto& d : dots) {
    ellipsePath(cr, d[0], d[1], d[2], d[2]);
    ink(cr, b, kCream);
  }
  sparkleAt(cr, -0.25, -0.45, 0.3, b);
  sparkleAt(cr, 0.35, 0.45, 0.26, b);
}

void wind(cairo_t* cr, Rgb b) {
  // Entries are y, length factor and x shift. The middle row, for example, starts at -0.7, runs
  // straight to 0.675 and then curls up and back.
  const double rows[][3] = {{-0.45, 0.75, 0.0}, {0.0, 0.95, 0.2}, {0.45, 0.6, -0.1}};
  for (auto& r : rows) {
    double y = r[0], w = r[1], x = r[2];
    cairo_move_to(cr, -0.9 + x, y);
    cairo_line_to(cr, x + w * 0.5, y);
    cairo_curve_to(cr, x + w * 0.95, y, x + w * 0.95, y - 0.4, x + w * 0.6, y - 0.38);
    cairo_curve_to(cr, x + w * 0.4, y - 0.36, x + w * 0.42, y - 0.15, x + w * 0.55, y - 0.16);
    line(cr, b, 0.13);
  }
}

void press(cairo_t* cr, Rgb b) {
  // Block, arrow and plate are stacked with small gaps: the block ends at -0.2, the arrow spans
  // -0.15 to 0.55, and the plate starts at 0.65.
  roundedRectPath(cr, -0.6, -0.9, 1.2, 0.7, 0.12);
  ink(cr, b, kCream);
  polygonPath(cr, {{-0.18, -0.15},
                   {0.18, -0.15},
                   {0.18, 0.15},
                   {0.4, 0.15},
                   {0, 0.55},
                   {-0.4, 0.15},
                   {-0.18, 0.15}});
  ink(cr, b);
  roundedRectPath(cr, -0.9, 0.65, 1.8, 0.2, 0.08);
  ink(cr, b);
}

void bomb(cairo_t* cr, Rgb b) {
  ellipsePath(cr, -0.1, 0.2, 0.62, 0.62);
  // A fixed dark fill, so the bomb looks the same whatever the badge's colour; only its edge
  // follows the badge.
  ink(cr, b, Rgb::hex(0x3a3440));
  ellipsePath(cr, -0.3, 0.0, 0.16, 0.1);
  setColor(cr, kWhite, 0.6);
  cairo_fill(cr);
  roundedRectPath(cr, 0.15, -0.48, 0.3, 0.22, 0.05);
  ink(cr, b, Rgb::hex(0x6a6070));
  cairo_move_to(cr, 0.32, -0.5);
  cairo_curve_to(cr, 0.4, -0.75, 0.55, -0.75, 0.62, -0.68);
  line(cr, b, 0.07, Rgb::hex(0xd8b080));
  // The spark is centred just beyond the fuse's end and drawn last, so it hides the cut end.
  starPath(cr, 0.68, -0.72, 0.3, 0.12, 6);
  ink(cr, b, Rgb::hex(0xffd24a));
}

void shieldPath(cairo_t* cr) {
  // Starts at the top middle, goes down the right side and comes back up the left with x negated;
  // the halves must be changed together.
  cairo_move_to(cr, 0, -0.9);
  cairo_curve_to(cr, 0.3, -0.7, 0.6, -0.68, 0.8, -0.7);
  cairo_curve_to(cr, 0.85, 0.05, 0.55, 0.6, 0, 0.92);
  cairo_curve_to(cr, -0.55, 0.6, -0.85, 0.05, -0.8, -0.7);
  cairo_curve_to(cr, -0.6, -0.68, -0.3, -0.7, 0, -0.9);
  cairo_close_path(cr);
}

void shield(cairo_t* cr, Rgb b) {
  shieldPath(cr);
  ink(cr, b);
  heartPath(cr, 0, 0, 0.42);
  ink(cr, b, Rgb::hex(0xff6a8a));
}

void impact(cairo_t* cr, Rgb b) {
  // The star goes first, so the horn appears to strike in front of it.
  starPath(cr, 0.3, -0.3, 0.65, 0.32, 8, -80);
  ink(cr, b, Rgb::hex(0xffd24a));
  hornPath(cr, -0.8, 0.65, -42, 1.15, 0.55);
  ink(cr, b);
}

void heal(cairo_t* cr, Rgb b) {
  leafPath(cr, -0.2, 0.1, 1.5, 0.8, -30);
  ink(cr, b, Rgb::hex(0xd8f8c0));
  cairo_move_to(cr, -0.55, 0.7);
  cairo_curve_to(cr, -0.3, 0.2, -0.1, -0.1, 0.15, -0.45);
  // A plain stroke instead of line(), so the leaf's vein has no dark edge and stays subordinate to
  // the outline.
  setColor(cr, b.scaled(0.6));
  cairo_set_line_width(cr, 0.07);
  cairo_stroke(cr);
  plusPath(cr, 0.5, 0.45, 0.34, 0.11);
  ink(cr, b);
}

void fullheal(cairo_t* cr, Rgb b) {
  heartPath(cr, 0, 0.05, 0.85);
  ink(cr, b, Rgb::hex(0xff7a9a));
  plusPath(cr, 0, 0.02, 0.38, 0.12);
  ink(cr, b);
  sparkleAt(cr, 0.72, -0.7, 0.22, b);
  sparkleAt(cr, -0.78, -0.55, 0.16, b);
}

void share(cairo_t* cr, Rgb b) {
  heartPath(cr, -0.45, -0.3, 0.42);
  ink(cr, b);
  heartPath(cr, 0.5, 0.35, 0.36);
  ink(cr, b, Rgb::hex(0xffc0d0));
  cairo_move_to(cr, -0.1, 0.25);
  cairo_curve_to(cr, -0.05, 0.55, 0.05, 0.6, 0.12, 0.58);
  line(cr, b, 0.09);
  // The head overlaps the end of the shaft at (0.12, 0.58), which hides the joint.
  polygonPath(cr, {{0.08, 0.42}, {0.3, 0.6}, {0.05, 0.75}});
  ink(cr, b);
}

void zPath(cairo_t* cr, double x, double y, double s) {
  // An open path of three strokes meant for line(); `s` is half the letter's size.
  cairo_move_to(cr, x - s, y - s);
  cairo_line_to(cr, x + s, y - s);
  cairo_line_to(cr, x - s, y + s);
  cairo_line_to(cr, x + s, y + s);
}

void rest(cairo_t* cr, Rgb b) {
  // Without a new subpath, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.15, 0.15, 0.7, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 0.15, -0.05, 0.6, 2 * M_PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  ink(cr, b, Rgb::hex(0xfff0a8));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  zPath(cr, 0.5, -0.45, 0.17);
  line(cr, b, 0.08);
  zPath(cr, 0.78, -0.8, 0.11);
  line(cr, b, 0.06);
}

void drain(cairo_t* cr, Rgb b) {
  heartPath(cr, 0.35, 0.2, 0.55);
  ink(cr, b, Rgb::hex(0xff7aa8));
  cairo_move_to(cr, -0.8, -0.55);
  cairo_curve_to(cr, -0.5, -0.95, 0.1, -0.8, 0.0, -0.25);
  line(cr, b, 0.12);
  polygonPath(cr, {{-0.18, -0.35}, {0.2, -0.38}, {0.0, -0.05}});
  ink(cr, b);
  // Drops drawn in along the arrow.
  for (double t : {0.15, 0.45}) {
    // The drops follow a half-sine arch, lowered by 0.55: t = 0.15 gives about (-0.67, -0.16) and
    // t = 0.45 about (-0.40, -0.30).
    double x = -0.8 + t * 0.9, y = -0.6 - std::sin(t * M_PI) * 0.25;
    ellipsePath(cr, x, y + 0.55, 0.08, 0.1);
    ink(cr, b, Rgb::hex(0xff7aa8));
  }
}

void revive(cairo_t* cr, Rgb b) {
  ellipsePath(cr, 0, -0.72, 0.42, 0.14);
  cairo_set_line_width(cr, 0.1);
  setColor(cr, b.scaled(0.45));
  cairo_set_line_width(cr, 0.2);
  // The halo is edged the way line() does it, but preserving the path saves the copy. The 0.2 pass
  // under the 0.1 one leaves 0.05 of dark on either side.
  cairo_stroke_preserve(cr);
  setColor(cr, Rgb::hex(0xfff2a0));
  cairo_set_line_width(cr, 0.1);
  cairo_stroke(cr);
  for (int side : {1, -1}) {
    Saved keep(cr);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0.15, 0.1);
    cairo_curve_to(cr, 0.4, -0.5, 0.8, -0.6, 0.95, -0.4);
    cairo_curve_to(cr, 0.85, -0.25, 0.9, -0.1, 0.8, 0.05);
    cairo_curve_to(cr, 0.75, 0.2, 0.7, 0.3, 0.55, 0.35);
    cairo_curve_to(cr, 0.45, 0.45, 0.3, 0.45, 0.15, 0.1);
    cairo_close_path(cr);
    ink(cr, b);
  }
  heartPath(cr, 0, 0.25, 0.42);
  ink(cr, b, Rgb::hex(0xff7a9a));
}

void rage(cairo_t* cr, Rgb b) {
  // The four bulging veins of a temper.
  for (int i = 0; i < 4; ++i) {
    Saved keep(cr);
    // One vein is drawn in the upper right and turned by quarter turns into the other corners.
    // line() runs inside the saved state, so its copied path is appended under the same rotation.
    cairo_rotate(cr, i * 90 * kDeg);
    cairo_move_to(cr, 0.2, -0.75);
    cairo_curve_to(cr, 0.2, -0.3, 0.3, -0.2, 0.75, -0.2);
    line(cr, b, 0.24);
  }
}

void warcry(cairo_t* cr, Rgb b) {
  // A horn raised high, its call ringing out.
  hornPath(cr, -0.75, 0.8, -62, 1.2, 0.6);
  ink(cr, b);
  for (int i = 0; i < 3; ++i) {
    double r = 0.35 + i * 0.24;
    // Keeps the three arcs apart; otherwise the end of one would be joined to the start of the
    // next by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.3, -0.1, r, -60 * kDeg, 30 * kDeg);
  }
  line(cr, b, 0.11);
  sparkleAt(cr, -0.62, -0.62, 0.22, b);
}

// Stands in for an icon name that has no entry in badges().
void unknown(cairo_t* cr, Rgb b) {
  starPath(cr, 0, 0.05, 0.85, 0.4, 5);
  ink(cr, b);
}

// The colour is a hex value handed to Rgb::hex, and the symbol draws in the unit box and receives
// that colour for its edges.
struct Badge {
  std::uint32_t colour;
  Symbol symbol;
};

// clang-format off
const std::map<std::string, Badge>& badges() {
  // Built on first use and looked up by icon name. A new skill needs a row here, or it falls back
  // to the plain star.
  static const std::map<std::string, Badge> table = {
    {"wz_shot", {0x3a9ae8, shot}},      {"wz_tackle", {0xe8553a, tackle}},
    {"wz_claw", {0xe0483a, claw}},      {"wz_guard", {0x4a7ac8, guard}},
    {"wz_beam", {0xa060e8, beam}},      {"wz_burst", {0xf0902a, burst}},
    {"wz_thrust", {0xd8503a, thrust}},  {"wz_whirl", {0x28b49a, whirl}},
    {"wz_blast", {0xf07a1a, blast}},    {"wz_pincer", {0xc8483a, pincer}},
    {"wz_powder", {0xd068c8, powder}},  {"wz_wind", {0x38c0b0, wind}},
    {"wz_press", {0xb85a34, press}},    {"wz_bomb", {0x9a2a2a, bomb}},
    {"wz_shield", {0x3a8ad8, shield}},  {"wz_impact", {0xe86a28, impact}},
    {"wz_heal", {0x4ab860, heal}},      {"wz_fullheal", {0x38c070, fullheal}},
    {"wz_share", {0xe86a9a, share}},    {"wz_rest", {0x5a6ad0, rest}},
    {"wz_drain", {0xa8489a, drain}},    {"wz_revive", {0xe8b030, revive}},
    {"wz_rage", {0xd02a3a, rage}},      {"wz_warcry", {0xe89a20, warcry}},
  };
  return table;
}
// clang-format on

}  // namespace

// Paints the disc and its rings first, then the symbol as a separate layer, then the gloss over
// both. The radius is taken from the shorter side, so the badge stays round on a canvas that isn't
// square.
void drawSkillIcon(const Canvas& canvas, const std::string& icon) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height(), cx = w / 2, cy = h / 2;
  double r = std::min(w, h) * 0.46;
  auto it = badges().find(icon);
  // The generator matters just for names missing from the table: seeding it with the name ties the
  // fallback hue to that name.
  Seeded rng(icon);
  Rgb colour =
      it != badges().end() ? Rgb::hex(it->second.colour) : Rgb::hsv(rng.between(0, 360), 0.6, 0.8);
  Symbol symbol = it != badges().end() ? it->second.symbol : unknown;

  dropShadow(cr, cx + r * 0.05, cy + r * 0.1, r * 1.02, r * 1.02, 0.35);
  ellipsePath(cr, cx, cy, r, r);
  // The stroke that follows has no path of its own and relies on the disc's path still being
  // current after this call.
  fillShine(cr, colour, cx, cy, r,
            {.light = 1.35, .middle = 0.6, .dark = 0.72, .inner = 0.1, .outer = 1.05});
  setColor(cr, colour.scaled(0.45));
  cairo_set_line_width(cr, r * 0.07);
  cairo_stroke(cr);
  ellipsePath(cr, cx, cy, r * 0.86, r * 0.86);
  setColor(cr, kWhite, 0.35);
  cairo_set_line_width(cr, r * 0.035);
  cairo_stroke(cr);

  // The symbol with a soft shadow down-right, as if lit from the top-left.
  cairo_push_group(cr);
  {
    // This inner scope has to end before cairo_pop_group, because saves made inside a group must
    // be restored inside it.
    Saved keep(cr);
    cairo_translate(cr, cx, cy);
    // Maps the symbol's box of -1 to 1 onto 0.6 of the radius. Its corners then lie about 0.85 r
    // from the centre, just within the ring at 0.86 r. On a 100 pixel badge r is 46 and the box is
    // 55.2 wide.
    cairo_scale(cr, r * 0.6, r * 0.6);
    symbol(cr, colour);
  }
  // The symbol is shadowed as one finished layer, so its pieces don't cast shadows on one another.
  paintShadowed(cr, cairo_pop_group(cr), r * 0.05, r * 0.07, colour.scaled(0.3), 0.45);

  // The gloss over the top half.
  Saved keep(cr);
  // The gloss ellipse reaches past the disc near the top, so it is clipped to just inside the
  // outline. The clip goes away with `keep` at the end of the function.
  ellipsePath(cr, cx, cy, r * 0.93, r * 0.93);
  cairo_clip(cr);
  ellipsePath(cr, cx, cy - r * 0.55, r * 0.8, r * 0.45);
  // Runs over the ellipse's exact height, from cy - r to cy - 0.1 r, so the white has faded to
  // nothing at its lower edge and leaves no visible border.
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r, 0, cy - r * 0.1);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
}

}  // namespace artgen
