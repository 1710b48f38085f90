#include "tools/artgen/card_art.h"

namespace artgen {
namespace {

// A round badge in `base` with a light rim, the ground of every fighting-type icon.
void badge(const Canvas& c, Rgb base) {
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.46;
  c.ellipse(w / 2, h / 2, r, r);
  c.shade(base, w / 2, h / 2, r, outlineOf(base), r * 0.08);
  c.ellipse(w / 2, h / 2, r * 0.8, r * 0.8);
  c.setColor(kWhite, 0.35);
  cairo_set_line_width(c.cr(), r * 0.05);
  cairo_stroke(c.cr());
}

// A blade pointing up-right with its guard and grip, `s` the half length, centred on (cx, cy).
void swordPath(cairo_t* cr, double cx, double cy, double s) {
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 45 * kDeg);
  polygonPath(cr, {{-s * 0.13, s * 0.35},
                   {-s * 0.13, -s * 0.8},
                   {0, -s},
                   {s * 0.13, -s * 0.8},
                   {s * 0.13, s * 0.35}});
  cairo_rectangle(cr, -s * 0.42, s * 0.35, s * 0.84, s * 0.14);
  cairo_rectangle(cr, -s * 0.09, s * 0.49, s * 0.18, s * 0.42);
  cairo_arc(cr, 0, s * 0.95, s * 0.12, 0, kTau);
}

// A shield, flat top and pointed bottom.
void shieldPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.7, cy - s * 0.75);
  cairo_line_to(cr, cx + s * 0.7, cy - s * 0.75);
  cairo_curve_to(cr, cx + s * 0.72, cy + s * 0.1, cx + s * 0.4, cy + s * 0.6, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.6, cx - s * 0.72, cy + s * 0.1, cx - s * 0.7,
                 cy - s * 0.75);
  cairo_close_path(cr);
}

void mark(const Canvas& c, Rgb fill,
          const std::function<void(cairo_t*, double, double, double)>& path, double size) {
  double w = c.width(), h = c.height();
  path(c.cr(), w / 2, h / 2, std::min(w, h) * size);
  fillOutlined(c.cr(), fill, outlineOf(fill), std::min(w, h) * 0.035);
}

void plainBadge(const Canvas& c) {
  badge(c, Rgb::hex(0x9aa58c));
  double w = c.width(), h = c.height();
  starPath(c.cr(), w / 2, h / 2, std::min(w, h) * 0.26, std::min(w, h) * 0.11, 5);
  fillOutlined(c.cr(), palette::kParchment, palette::kInk, std::min(w, h) * 0.02);
}

void swordBadge(const Canvas& c) {
  badge(c, Rgb::hex(0xd9534a));
  mark(c, Rgb::hex(0xeef2f6), swordPath, 0.3);
}

void heartBadge(const Canvas& c) {
  badge(c, Rgb::hex(0xe86fa8));
  mark(c, Rgb::hex(0xfff0f6), heartPath, 0.26);
}

void shieldBadge(const Canvas& c) {
  badge(c, Rgb::hex(0x4a86d9));
  mark(c, Rgb::hex(0xeaf2ff), shieldPath, 0.3);
}

// A plus, the mark of recovery: one outline, so its stroke does not cross its middle.
void plusPath(cairo_t* cr, double cx, double cy, double s) {
  const double a = s * 0.36;
  polygonPath(cr, {{cx - a, cy - s},
                   {cx + a, cy - s},
                   {cx + a, cy - a},
                   {cx + s, cy - a},
                   {cx + s, cy + a},
                   {cx + a, cy + a},
                   {cx + a, cy + s},
                   {cx - a, cy + s},
                   {cx - a, cy + a},
                   {cx - s, cy + a},
                   {cx - s, cy - a},
                   {cx - a, cy - a}});
}

// White marks, so a tint gives them any colour.
void whiteHeart(const Canvas& c) { mark(c, kWhite, heartPath, 0.4); }
void whiteSword(const Canvas& c) { mark(c, kWhite, swordPath, 0.42); }
void whitePlus(const Canvas& c) { mark(c, kWhite, plusPath, 0.4); }

// The parchment inside an insect card, laid over the card's own picture so that a tint of the
// card (a team member, the insect chosen) colours only its frame.
void cardBack(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRectPath(cr, 0, 0, w, h, w * 0.1);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, w * 0.3, h);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.975, 0.9);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.95, 0.9, 0.78);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  roundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, w * 0.1);
  setColor(cr, Rgb::hex(0xc9a878));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The frame of an insect card: light, so that the tint that marks a card shows in its own colour,
// with a soft outline in the house's warm dark.
void cardFrame(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), line = 4;
  roundedRectPath(cr, line / 2, line / 2, w - line, h - line, w * 0.13);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, w * 0.4, h);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.82, 0.82, 0.82);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  setColor(cr, Rgb::hex(0x5a4632));
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

}  // namespace

const std::vector<Picture>& cardPictures() {
  static const std::vector<Picture> table = {
      {"Sprites/_a1", 96, 96, plainBadge},        {"Sprites/icnsord", 96, 96, swordBadge},
      {"Sprites/icnhart", 96, 96, heartBadge},    {"Sprites/icnsild", 96, 96, shieldBadge},
      {"Sprites/harticn", 96, 96, whiteHeart},    {"Sprites/sord", 96, 96, whiteSword},
      {"Sprites/rcvicn", 96, 96, whitePlus},      {"Sprites/cardback", 224, 280, cardBack},
      {"Sprites/cardframe", 256, 312, cardFrame},
  };
  return table;
}

}  // namespace artgen
