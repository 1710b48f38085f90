#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace artgen {

struct Rgb {
  double r = 1, g = 1, b = 1;
  Rgb scaled(double k) const;  // darker below 1, lighter above (towards white)
  Rgb mixed(Rgb o, double t) const;
  static Rgb hex(std::uint32_t rgb);
  static Rgb hsv(double hueDegrees, double s, double v);
};

// A small deterministic random source: the same key always draws the same picture.
class Seeded {
 public:
  explicit Seeded(std::string_view key);
  double uniform();  // [0, 1)
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int pick(int n) { return static_cast<int>(uniform() * n) % n; }

 private:
  std::uint64_t state_;
};

// One image being drawn: a transparent ARGB Cairo surface written out as PNG.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Writes `<out>/<resourcePath>.png`, making folders; false with a message on failure.
  bool save(const std::filesystem::path& out, const std::string& resourcePath) const;

  void setColor(Rgb c, double alpha = 1) const;
  void ellipse(double cx, double cy, double rx, double ry) const;
  void roundedRect(double x, double y, double w, double h, double radius) const;
  // Fills the current path with a radial shine (light near the top-left) and outlines it.
  void shade(Rgb base, double cx, double cy, double radius, Rgb outline, double lineWidth) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace artgen
