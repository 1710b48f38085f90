#include "tools/artgen/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

Rgb Rgb::scaled(double k) const {
  if (k <= 1) return {r * k, g * k, b * k};
  double t = std::min(k - 1, 1.0);
  return mixed({1, 1, 1}, t);
}

Rgb Rgb::mixed(Rgb o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

Rgb Rgb::hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb Rgb::hsv(double h, double s, double v) {
  h = std::fmod(std::fmod(h, 360) + 360, 360) / 60;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2) - 1)), m = v - c;
  Rgb out = h < 1   ? Rgb{c, x, 0}
            : h < 2 ? Rgb{x, c, 0}
            : h < 3 ? Rgb{0, c, x}
            : h < 4 ? Rgb{0, x, c}
            : h < 5 ? Rgb{x, 0, c}
                    : Rgb{c, 0, x};
  return {out.r + m, out.g + m, out.b + m};
}

Seeded::Seeded(std::string_view key) : state_(1469598103934665603ull) {
  for (unsigned char ch : key) state_ = (state_ ^ ch) * 1099511628211ull;  // FNV-1a
}

double Seeded::uniform() {
  // splitmix64: well mixed even from neighbouring seeds.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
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

bool Canvas::save(const std::filesystem::path& out, const std::string& resourcePath) const {
  std::filesystem::path file = out / (resourcePath + ".png");
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  cairo_surface_flush(surface_);
  cairo_status_t status = cairo_surface_write_to_png(surface_, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(),
                 cairo_status_to_string(status));
    return false;
  }
  return true;
}

void Canvas::setColor(Rgb c, double alpha) const {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) const {
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) const {
  radius = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr_, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr_, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
  cairo_close_path(cr_);
}

void Canvas::shade(Rgb base, double cx, double cy, double radius, Rgb outline,
                   double lineWidth) const {
  cairo_pattern_t* shine = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                       radius * 0.05, cx, cy, radius * 1.1);
  Rgb light = base.scaled(1.45), dark = base.scaled(0.7);
  cairo_pattern_add_color_stop_rgb(shine, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shine, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(shine, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr_, shine);
  cairo_fill_preserve(cr_);
  cairo_pattern_destroy(shine);
  setColor(outline);
  cairo_set_line_width(cr_, lineWidth);
  cairo_stroke(cr_);
}

}  // namespace artgen
