#include "tools/artgen/savebroken_art.h"

#include <cmath>

namespace artgen {
namespace {

const Rgb kCard = palette::kParchment;
const Rgb kShell = Rgb::hex(0x9a4424);
const Rgb kCrack = Rgb::hex(0x6b4322);

// One half of the record card: the card's rounded outline cut along the zigzag tear.
void cardHalf(cairo_t* cr, double x, double y, double w, double h, const std::vector<Point>& tear,
              bool left) {
  cairo_new_path(cr);
  if (left) {
    cairo_move_to(cr, tear.front().x, y);
    cairo_line_to(cr, x + 14, y);
    cairo_curve_to(cr, x, y, x, y, x, y + 14);
    cairo_line_to(cr, x, y + h - 14);
    cairo_curve_to(cr, x, y + h, x, y + h, x + 14, y + h);
    cairo_line_to(cr, tear.back().x, y + h);
    for (auto it = tear.rbegin(); it != tear.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  } else {
    cairo_move_to(cr, tear.front().x, y);
    cairo_line_to(cr, x + w - 14, y);
    cairo_curve_to(cr, x + w, y, x + w, y, x + w, y + 14);
    cairo_line_to(cr, x + w, y + h - 14);
    cairo_curve_to(cr, x + w, y + h, x + w, y + h, x + w - 14, y + h);
    cairo_line_to(cr, tear.back().x, y + h);
    for (auto it = tear.rbegin(); it != tear.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  }
  cairo_close_path(cr);
}

// The lines written on the card, clipped to the current path.
void cardLines(cairo_t* cr, double x, double y, double w) {
  setColor(cr, Rgb::hex(0xb9a07a));
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    double ly = y + 38 + i * 24;
    cairo_move_to(cr, x + 22, ly);
    cairo_line_to(cr, x + w - (i == 3 ? 60 : 22), ly);
  }
  cairo_stroke(cr);
}

void drawTornCard(cairo_t* cr) {
  const double x = 28, y = 30, w = 150, h = 150;
  // The tear from top to bottom, a little right of the middle.
  const std::vector<Point> tear = {{x + 80, y},      {x + 70, y + 30},  {x + 90, y + 55},
                                   {x + 72, y + 82}, {x + 92, y + 110}, {x + 78, y + 130},
                                   {x + 86, y + h}};
  for (bool left : {true, false}) {
    Saved keep(cr);
    // The halves lean apart, each about its outer bottom corner.
    double px = left ? x : x + w, py = y + h;
    cairo_translate(cr, px, py);
    cairo_rotate(cr, (left ? -7 : 8) * kDeg);
    cairo_translate(cr, -px + (left ? -4 : 6), -py);
    cardHalf(cr, x + 5, y + 6, w, h, tear, left);  // its shadow
    setColor(cr, Rgb::hex(0x1e3a2a), 0.35);
    cairo_fill(cr);
    cardHalf(cr, x, y, w, h, tear, left);
    fillShine(cr, kCard, x + 30, y + 30, w * 1.1, {1.08, 0.6, 0.92, 0.05, 1.2});
    {
      Saved clip(cr);
      cairo_clip_preserve(cr);
      cardLines(cr, x, y, w);
    }
    cardHalf(cr, x, y, w, h, tear, left);
    setColor(cr, outlineOf(kCard));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  // A leaf stamp on the card's corner: the game's mark on a record.
  leafPath(cr, x + 28, y + 122, 34, 12, -35);
  shadeOutlined(cr, Rgb::hex(0x4caf3f), x + 24, y + 114, 18, 3);
  // The crack's dark line between the halves.
  cairo_move_to(cr, tear.front().x + 2, tear.front().y - 2);
  for (const Point& p : tear) cairo_line_to(cr, p.x + 2, p.y);
  setColor(cr, kCrack, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// A small beetle seen from the front, looking up at the card with worried eyes.
void drawWorriedBeetle(cairo_t* cr, double cx, double cy, double s) {
  Rgb dark = outlineOf(kShell);
  dropShadow(cr, cx + s * 0.1, cy + s * 0.95, s * 0.9, s * 0.18, 0.3);
  // Legs.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      double ay = cy + s * (0.1 + i * 0.25);
      cairo_move_to(cr, cx + side * s * 0.6, ay);
      cairo_line_to(cr, cx + side * s * (0.95 + i * 0.05), ay + s * 0.25);
      cairo_line_to(cr, cx + side * s * (1.0 + i * 0.08), ay + s * 0.55);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      strokeOutlined(cr, kShell.scaled(0.55), dark, s * 0.12, s * 0.05);
    }
  // The horn, leaning back in surprise.
  cairo_move_to(cr, cx - s * 0.1, cy - s * 0.5);
  cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.95, cx - s * 0.3, cy - s * 1.2, cx - s * 0.42,
                 cy - s * 1.25);
  cairo_line_to(cr, cx - s * 0.22, cy - s * 1.0);
  cairo_curve_to(cr, cx - s * 0.05, cy - s * 1.1, cx + s * 0.1, cy - s * 0.9, cx + s * 0.12,
                 cy - s * 0.5);
  cairo_close_path(cr);
  shadeOutlined(cr, kShell.scaled(0.8), cx - s * 0.2, cy - s * 1.0, s * 0.3, s * 0.06);
  // Body and head.
  ellipsePath(cr, cx, cy + s * 0.3, s * 0.7, s * 0.6);
  shadeOutlined(cr, kShell, cx - s * 0.2, cy + s * 0.05, s * 0.8, s * 0.07);
  ellipsePath(cr, cx, cy - s * 0.3, s * 0.48, s * 0.36);
  shadeOutlined(cr, kShell.scaled(0.9), cx - s * 0.15, cy - s * 0.45, s * 0.5, s * 0.07);
  highlight(cr, cx - s * 0.3, cy + s * 0.05, s * 0.12, s * 0.2, 0.45);
  // Eyes looking up and to the left, brows raised.
  for (int side : {-1, 1}) {
    double ex = cx + side * s * 0.2, ey = cy - s * 0.3;
    ellipsePath(cr, ex, ey, s * 0.13, s * 0.15);
    fillOutlined(cr, kWhite, dark, s * 0.04);
    ellipsePath(cr, ex - s * 0.04, ey - s * 0.05, s * 0.06, s * 0.07);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    cairo_move_to(cr, ex - s * 0.12, ey - s * 0.2 - side * s * 0.05);
    cairo_line_to(cr, ex + s * 0.12, ey - s * 0.2 + side * s * 0.05);
    setColor(cr, dark);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
  }
  // A drop of worry beside the head.
  double dx = cx + s * 0.75, dy = cy - s * 0.75;
  cairo_move_to(cr, dx, dy - s * 0.25);
  cairo_curve_to(cr, dx + s * 0.18, dy, dx + s * 0.14, dy + s * 0.14, dx, dy + s * 0.14);
  cairo_curve_to(cr, dx - s * 0.14, dy + s * 0.14, dx - s * 0.18, dy, dx, dy - s * 0.25);
  cairo_close_path(cr);
  shadeOutlined(cr, Rgb::hex(0x7fd0f0), dx - s * 0.05, dy - s * 0.05, s * 0.2, s * 0.04);
}

void drawPanelPicture(const Canvas& c) {
  cairo_t* cr = c.cr();
  glow(cr, W(c) * 0.45, H(c) * 0.55, W(c) * 0.45, H(c) * 0.45, palette::kGold, 0.25);
  drawTornCard(cr);
  drawWorriedBeetle(cr, 196, 138, 26);
}

// Dusk over the fen: a deep green sky, darker water, and reeds in silhouette along the bottom.
void drawBackdrop(const Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H(c));
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.16, 0.32, 0.27);
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.22, 0.42, 0.33);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.12, 0.25, 0.2);
  cairo_rectangle(cr, 0, 0, W(c), H(c));
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  Seeded rnd("Sprites/savebroken_back");
  // Fireflies: soft spots of light drifting over the water.
  for (int i = 0; i < 26; ++i) {
    double x = rnd.between(20, W(c) - 20), y = rnd.between(60, H(c) * 0.8);
    glow(cr, x, y, 14, 14, Rgb::hex(0xe8f59a), rnd.between(0.2, 0.45));
  }
  // Reeds and leaves at the bottom.
  Rgb reed = Rgb::hex(0x17352a);
  for (int i = 0; i < 22; ++i) {
    double x = rnd.between(0, W(c)), len = rnd.between(140, 300), lean = rnd.between(-18, 18);
    leafPath(cr, x, H(c) - len * 0.4, len, rnd.between(10, 22), lean);
    setColor(cr, reed.scaled(rnd.between(0.8, 1.2)));
    cairo_fill(cr);
  }
}

}  // namespace

const std::vector<Picture>& savebrokenPictures() {
  static const std::vector<Picture> table = {
      {"Sprites/savebroken", 240, 200, drawPanelPicture},
      {"Sprites/savebroken_back", 720, 1280, drawBackdrop},
  };
  return table;
}

}  // namespace artgen
