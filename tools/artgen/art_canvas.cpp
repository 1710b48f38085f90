/*
 * Supplies the drawing tools for generated pictures: colour arithmetic, a repeatable random
 * source, Cairo path and paint helpers, and a canvas that saves itself as PNG. The path helpers
 * add a shape to the context's current path, and the paint helpers then fill or stroke it; some
 * keep the path for a further pass and others use it up, so the order of calls matters. A canvas
 * and inkBox() set the same round line style, which lets a drawing be measured with the outlines
 * it will have when painted.
 */
#include "tools/artgen/art_canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Rgb Rgb::scaled(double k) const {
  if (k <= 1) return {r * k, g * k, b * k};
  double t = std::min(k - 1, 1.0);
  return mixed({1, 1, 1}, t);
}

// Linear per channel: 0 gives this colour and 1 gives `o`. `t` is not clamped, so values outside
// that range overshoot.
Rgb Rgb::mixed(Rgb o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

Rgb Rgb::hueShifted(double degrees) const {
  double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn, h = 0;
  // A grey has no hue, and dividing by `d` would fail. Leaving h at 0 is harmless, as the
  // saturation passed on is then practically nothing.
  if (d > 1e-9) {
    // The + 6 lifts a negative quotient into range: with red largest and (g - b) / d = -0.5, the
    // hue is 5.5 * 60 = 330.
    if (mx == r)
      h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (mx == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  // The sum may leave 0 to 360, since hsv() wraps it. The test on mx keeps black from dividing by
  // zero.
  return hsv(h + degrees, mx > 0 ? d / mx : 0, mx);
}

Rgb Rgb::hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb Rgb::hsv(double h, double s, double v) {
  // The inner fmod() keeps the sign of its argument, hence the added turn and the second fmod():
  // -30 becomes 330, then 5.5 in sixths of the circle.
  h = std::fmod(std::fmod(h, 360) + 360, 360) / 60;
  // `c` is the spread between the strongest and weakest channel, `x` the middle channel and `m`
  // the amount added to all three. At 5.5 with s and v at 1, x is 0.5 and the result is {1, 0,
  // 0.5}.
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2) - 1)), m = v - c;
  Rgb out = h < 1   ? Rgb{c, x, 0}
            : h < 2 ? Rgb{x, c, 0}
            : h < 3 ? Rgb{0, c, x}
            : h < 4 ? Rgb{0, x, c}
            : h < 5 ? Rgb{x, 0, c}
                    : Rgb{c, 0, x};
  return {out.r + m, out.g + m, out.b + m};
}

// Reading the key as unsigned char gives the same seed whether or not plain char is signed on the
// platform.
Seeded::Seeded(std::string_view key) : state_(1469598103934665603ull) {
  for (unsigned char ch : key) state_ = (state_ ^ ch) * 1099511628211ull;  // FNV-1a
}

// Each call advances the state, so adding or removing a draw changes every later value from the
// same source.
double Seeded::uniform() {
  // splitmix64: well mixed even from neighbouring seeds.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, which a double holds exactly, so the largest result is still below 1.
  return double(z >> 11) / double(1ull << 53);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::save(const std::filesystem::path& out, const std::string& resourcePath,
                  std::string* error) const {
  std::filesystem::path file = out / (resourcePath + ".png");
  // Kept in the same folder as the target, so the rename does not cross file systems.
  std::filesystem::path partial = file;
  partial += ".part";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  cairo_surface_flush(surface_);
  // Written beside, then renamed, so a reader never sees half a picture.
  cairo_status_t status = cairo_surface_write_to_png(surface_, partial.c_str());
  if (status == CAIRO_STATUS_SUCCESS) std::filesystem::rename(partial, file, ec);
  // A folder that could not be made shows up here as a failed write. `ec` still holds that cause
  // then, and is preferred over Cairo's more general status.
  if (status != CAIRO_STATUS_SUCCESS || ec) {
    if (error)
      *error = "cannot write " + file.string() + ": " +
               (ec ? ec.message() : std::string(cairo_status_to_string(status)));
    return false;
  }
  return true;
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A radius of zero would make the matrix singular and put the context into an error state, so it
  // is raised to a tiny value.
  cairo_scale(cr, std::max(rx, 1e-6), std::max(ry, 1e-6));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restoring the matrix leaves the path in place, so a later stroke has an even width instead of
  // one stretched with the ellipse.
  cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limited to half the shorter side: a 100 x 40 box asked for a radius of 30 gets 20.
  radius = std::max(0.0, std::min({radius, w / 2, h / 2}));
  // Only the corners are drawn, clockwise from the top right, because cairo_arc() joins each to
  // the last with a straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

void smoothPath(cairo_t* cr, const std::vector<Point>& p) {
  size_t n = p.size();
  if (n < 3) return polygonPath(cr, p);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // The segment runs from b to c, and the neighbours a and d set its slopes; adding n before
    // subtracting 1 avoids unsigned wrap-around. For the square (0,0), (6,0), (6,6), (0,6), the
    // segment from (6,0) to (6,6) gets control points (7,1) and (7,5), so it bulges outwards.
    const Point &a = p[(i + n - 1) % n], &b = p[i], &c = p[(i + 1) % n], &d = p[(i + 2) % n];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDegrees) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate: five points give ten corners 36 degrees apart.
    double a = (rotationDegrees + i * 180.0 / points) * M_PI / 180, r = i % 2 ? inner : outer;
    p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  polygonPath(cr, p);
}

void fillShine(cairo_t* cr, Rgb base, double cx, double cy, double radius, const Shine& s) {
  // The inner circle sits up and to the left of the centre, which is what places the light there.
  cairo_pattern_t* shine = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                       radius * s.inner, cx, cy, radius * s.outer);
  Rgb light = base.scaled(s.light), dark = base.scaled(s.dark);
  cairo_pattern_add_color_stop_rgb(shine, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shine, s.middle, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(shine, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, shine);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shine);
}

void shadePath(cairo_t* cr, Rgb base, double cx, double cy, double radius, Rgb outline,
               double lineWidth) {
  fillShine(cr, base, cx, cy, radius);
  setColor(cr, outline);
  cairo_set_line_width(cr, lineWidth);
  // Uses up the path that fillShine() kept.
  cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double alpha) {
  setColor(cr, fill, alpha);
  cairo_fill_preserve(cr);
  setColor(cr, outline, alpha);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void strokeOutlined(cairo_t* cr, Rgb fill, Rgb outline, double width, double outlineWidth) {
  setColor(cr, outline);
  // The line beneath is wider by the outline on both sides: a width of 10 with an outline of 2 is
  // stroked at 14, leaving 2 visible at each edge.
  cairo_set_line_width(cr, width + 2 * outlineWidth);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

Rgb outlineOf(Rgb c) { return c.scaled(0.45).mixed(palette::kInk, 0.35); }

void shadeOutlined(cairo_t* cr, Rgb fill, double cx, double cy, double r, double lineWidth) {
  shadePath(cr, fill, cx, cy, r, outlineOf(fill), lineWidth);
}

void highlight(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  ellipsePath(cr, x, y, rx, ry);
  setColor(cr, {1, 1, 1}, alpha);
  cairo_fill(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  // Starts at the lower tip, climbs the left side to the notch and returns down the mirrored right
  // side.
  cairo_move_to(cr, cx, cy + r * 0.9);
  cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.05, cx - r * 0.95, cy - r * 1.1, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.95, cy - r * 1.1, cx + r * 1.3, cy + r * 0.05, cx, cy + r * 0.9);
  cairo_close_path(cr);
}

void leafPath(cairo_t* cr, double cx, double cy, double length, double width, double angleDegrees) {
  // Undoes the move and the turn on return, while the path built under them stays.
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDegrees * M_PI / 180);
  cairo_move_to(cr, 0, length / 2);
  cairo_curve_to(cr, width, length * 0.2, width * 0.8, -length * 0.3, 0, -length / 2);
  cairo_curve_to(cr, -width * 0.8, -length * 0.3, -width, length * 0.2, 0, length / 2);
  cairo_close_path(cr);
}

void glow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  // The radii must not be zero, as they are not clamped here as in ellipsePath().
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(soft, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(soft, 0.6, c.r, c.g, c.b, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(soft, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, soft);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(soft);
}

void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  glow(cr, cx, cy, rx, ry, {0.1, 0.07, 0.05}, alpha);
}

void paintShadowed(cairo_t* cr, cairo_pattern_t* group, double dx, double dy, Rgb shadow,
                   double alpha, const std::function<void(cairo_t*)>& shadowClip) {
  {
    Saved keep(cr);
    if (shadowClip) {
      // The clip is set before the move, so its path is in the caller's coordinates and does not
      // shift with the shadow. It ends with this scope and so does not cut the group painted
      // afterwards.
      shadowClip(cr);
      cairo_clip(cr);
    }
    cairo_translate(cr, dx, dy);
    setColor(cr, shadow, alpha);
    // Only the group's alpha is used here, which gives its silhouette in the shadow colour.
    cairo_mask(cr, group);
  }
  cairo_set_source(cr, group);
  cairo_paint(cr);
  // Releases the caller's group, which must not be used after this call.
  cairo_pattern_destroy(group);
}

Box Box::united(const Box& o) const {
  // An empty box counts as nothing; otherwise a default one would stretch the union to the origin.
  // For {2, 2, 3, 3} and {4, 0, 4, 4} the result is {2, 0, 6, 5}.
  if (w <= 0 || h <= 0) return o;
  if (o.w <= 0 || o.h <= 0) return *this;
  double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  double x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Box inkBox(const std::function<void(cairo_t*)>& draw) {
  // Null extents make the recording unbounded, so ink at negative coordinates is measured too.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(rec);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_destroy(cr);
  Box box;
  cairo_recording_surface_ink_extents(rec, &box.x, &box.y, &box.w, &box.h);
  cairo_surface_destroy(rec);
  return box;
}

}  // namespace artgen
