#pragma once
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace artgen {

inline constexpr double kDeg = M_PI / 180;  // degrees to radians
inline constexpr double kTau = 2 * M_PI;

struct Rgb {
  double r = 1, g = 1, b = 1;
  Rgb scaled(double k) const;  // darker below 1, lighter above (towards white)
  Rgb mixed(Rgb o, double t) const;
  Rgb hueShifted(double degrees) const;
  static Rgb hex(std::uint32_t rgb);
  static Rgb hsv(double hueDegrees, double s, double v);
  bool operator==(const Rgb&) const = default;
};

// The house colours every family shares, so pictures drawn by different files sit together.
namespace palette {
inline const Rgb kGold = Rgb::hex(0xf5c542);
inline const Rgb kGoldDark = Rgb::hex(0x9a6a08);
inline const Rgb kWood = Rgb::hex(0xb9824a);
inline const Rgb kWoodDark = Rgb::hex(0x6b4322);
inline const Rgb kParchment = Rgb::hex(0xfff3d6);
inline const Rgb kInk = Rgb::hex(0x3a2a1e);  // outlines are a warm dark, never pure black
}  // namespace palette

inline const Rgb kWhite{1, 1, 1};

// A small deterministic random source: the same key always draws the same picture.
class Seeded {
 public:
  explicit Seeded(std::string_view key);
  double uniform();  // [0, 1)
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int pick(int n) { return static_cast<int>(uniform() * n) % n; }
  bool chance(double p) { return uniform() < p; }

 private:
  std::uint64_t state_;
};

struct Point {
  double x = 0, y = 0;
};

// Path and paint helpers on any Cairo context (a canvas, or a recording used to measure).
void setColor(cairo_t* cr, Rgb c, double alpha = 1);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void polygonPath(cairo_t* cr, const std::vector<Point>& points);
// A closed curve through the points (Catmull-Rom turned into Béziers): soft organic outlines.
void smoothPath(cairo_t* cr, const std::vector<Point>& points);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDegrees = -90);
// The house lighting of a round part: `light` (how much lighter, above 1) near the top-left, the
// base colour at `middle` of the way out and `dark` at the rim, over `inner` to `outer` radii.
struct Shine {
  double light = 1.45, middle = 0.55, dark = 0.7, inner = 0.05, outer = 1.1;
};
// Fills the current path with a radial shine about (cx, cy), keeping the path.
void fillShine(cairo_t* cr, Rgb base, double cx, double cy, double radius, const Shine& shine = {});
// Fills the current path with a radial shine (light near the top-left) and outlines it.
void shadePath(cairo_t* cr, Rgb base, double cx, double cy, double radius, Rgb outline,
               double lineWidth);
// Fills the current path flat and outlines it, keeping nothing.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double alpha = 1);
// Strokes the current path twice, outline under fill, so a line reads as a soft-edged limb.
void strokeOutlined(cairo_t* cr, Rgb fill, Rgb outline, double width, double outlineWidth);
// The dark a coloured shape is outlined with: its own colour, deepened and warmed.
Rgb outlineOf(Rgb c);
// shadePath with the shape's own outline colour.
void shadeOutlined(cairo_t* cr, Rgb fill, double cx, double cy, double r, double lineWidth);
// A white shine spot, as on anything glossy lit from the top-left.
void highlight(cairo_t* cr, double x, double y, double rx, double ry, double alpha);
// A heart, point down, about `r` from its middle.
void heartPath(cairo_t* cr, double cx, double cy, double r);
// A leaf `length` long and about `width` wide each side, stalk down, turned by `angleDegrees`.
void leafPath(cairo_t* cr, double cx, double cy, double length, double width, double angleDegrees);
// A soft shadow ellipse under a thing standing on the ground.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A soft elliptical glow fading to nothing at its rim (never cut off square by the canvas).
void glow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha);

// Paints `group` (from cairo_pop_group, then released) over its own silhouette in `shadow`
// moved by (dx, dy), as if lit from the top-left; `shadowClip`, when given, makes the path that
// the shadow is kept inside.
void paintShadowed(cairo_t* cr, cairo_pattern_t* group, double dx, double dy, Rgb shadow,
                   double alpha, const std::function<void(cairo_t*)>& shadowClip = {});

// Saves the context's state for a scope.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

// The box that `draw` inks, measured on a recording surface (x, y, width, height).
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  Box united(const Box& o) const;
};
Box inkBox(const std::function<void(cairo_t*)>& draw);

// One image being drawn: a transparent ARGB Cairo surface written out as PNG.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Writes `<out>/<resourcePath>.png`, making folders; false with the reason in `error`.
  bool save(const std::filesystem::path& out, const std::string& resourcePath,
            std::string* error = nullptr) const;

  void setColor(Rgb c, double alpha = 1) const { artgen::setColor(cr_, c, alpha); }
  void ellipse(double cx, double cy, double rx, double ry) const {
    ellipsePath(cr_, cx, cy, rx, ry);
  }
  void roundedRect(double x, double y, double w, double h, double radius) const {
    roundedRectPath(cr_, x, y, w, h, radius);
  }
  void shade(Rgb base, double cx, double cy, double radius, Rgb outline, double lineWidth) const {
    shadePath(cr_, base, cx, cy, radius, outline, lineWidth);
  }

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The canvas's size, as the drawing code measures with it.
inline double W(const Canvas& c) { return c.width(); }
inline double H(const Canvas& c) { return c.height(); }

// A single picture at a resource path ("Sprites/spark"), drawn into a canvas of its size.
struct Picture {
  std::string path;
  int width, height;
  std::function<void(const Canvas&)> draw;
};

}  // namespace artgen
