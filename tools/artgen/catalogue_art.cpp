/*
 * Paints the pictures under "Sprites/catalogue/" as cairo vector drawings and offers them as one
 * table of path, size and drawing function. Each drawing function takes its measures from the
 * canvas it is handed and paints from back to front, so later shapes cover earlier ones. The
 * cards, arrows, badge and ribbon are parametrised, and small lambdas in the table bind the
 * colour, side or window for each picture. The backgrounds scatter their details with a generator
 * seeded by a fixed string, and every number drawn moves on the ones after it.
 */
#include "tools/artgen/catalogue_art.h"

#include <algorithm>
#include <string>

namespace artgen {
namespace {

// A vertical wash from `top` to `bottom` over the whole canvas.
void wash(const Canvas& c, Rgb top, Rgb bottom) {
  cairo_t* cr = c.cr();
  // The gradient line runs from y = 0 to the full height, so each stop falls exactly on an edge of
  // the canvas at any size.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.height());
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, 0, 0, c.width(), c.height());
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this only gives up ours; without
  // it each call would leak a pattern.
  cairo_pattern_destroy(p);
}

// The encyclopedia: a forest floor seen in soft light, leaves crowding in from the edges.
void drawBookBackground(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  wash(c, Rgb::hex(0x4f8a45), Rgb::hex(0x2f5a32));
  glow(cr, w * 0.3, h * 0.12, w * 0.7, h * 0.3, Rgb::hex(0xe9f7b0), 0.35);
  Seeded rng("Sprites/catalogue/bg");
  for (int i = 0; i < 60; ++i) {
    // The three numbers are drawn in this order: x, y, then radius. Another draw put in between
    // would move all later specks and leaves, since they share one generator.
    double x = rng.between(0, w), y = rng.between(0, h), r = rng.between(1, 2.5);
    ellipsePath(cr, x, y, r, r);
    setColor(cr, Rgb::hex(0xf4ffd0), rng.between(0.15, 0.4));
    cairo_fill(cr);
  }
  for (int i = 0; i < 26; ++i) {
    // Leaves along the left and right edges, pointing inwards.
    bool left = i % 2 == 0;
    // The range passes 10 pixels beyond the top and the bottom, so some leaves are cut by the edge
    // and the border doesn't stop short of the corners.
    double y = rng.between(-10, h + 10), len = rng.between(40, 70);
    // The right side mirrors the left: on a canvas 360 wide the left leaves start between -12 and
    // 14, the right ones between 346 and 372.
    double x = left ? rng.between(-12, 14) : w - rng.between(-12, 14);
    // Both sides spread 40 degrees about their inward direction: 50 to 130 on the left, -130 to
    // -50 on the right.
    double angle = (left ? 90 : -90) + rng.between(-40, 40);
    Rgb leaf = Rgb::hsv(rng.between(90, 130), 0.55, rng.between(0.35, 0.6));
    leafPath(cr, x, y, len, len * 0.28, angle);
    fillOutlined(cr, leaf, outlineOf(leaf), 1.5, 0.9);
  }
}

// The skill list: a dusk sky with stars, the colour of training by lamplight.
void drawSkillBackground(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  wash(c, Rgb::hex(0x3d3f8f), Rgb::hex(0x24264f));
  glow(cr, w * 0.5, h * 0.05, w * 0.8, h * 0.25, Rgb::hex(0xf7c8ff), 0.25);
  Seeded rng("Sprites/catalogue/wazabg");
  for (int i = 0; i < 70; ++i) {
    double x = rng.between(0, w), y = rng.between(0, h), r = rng.between(1.2, 3.2);
    // About one in five becomes a four-pointed sparkle, the rest plain dots. For r = 2 the sparkle
    // gets radii of 4.4 and 1.2, the dot a radius of 1.2. Only the dots draw a random opacity, so
    // the branch taken also shifts the numbers that follow.
    if (rng.chance(0.2)) {
      starPath(cr, x, y, r * 2.2, r * 0.6, 4);
      setColor(cr, Rgb::hex(0xfff4c8), 0.7);
    } else {
      ellipsePath(cr, x, y, r * 0.6, r * 0.6);
      setColor(cr, kWhite, rng.between(0.2, 0.5));
    }
    // Fills whichever path the branch above has left, with the colour set there; both branches
    // must leave exactly one path and one source.
    cairo_fill(cr);
  }
}

// A parchment card with a coloured rim and a round window on its left for a face or a badge.
void drawCard(const Canvas& c, Rgb rim, double windowX, double windowR) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), edge = 6;
  // The card's shadow falls to the bottom-right.
  roundedRectPath(cr, edge + 3, edge + 4, w - 2 * edge, h - 2 * edge, 20);
  // The shadow reaches 5 pixels further right and 6 further down than the card body. At 330 by 170
  // the body ends at (322, 162) and the shadow at (327, 168), so the margin of 6 keeps both on the
  // canvas.
  setColor(cr, Rgb::hex(0x000000), 0.25);
  cairo_fill(cr);
  roundedRectPath(cr, edge, edge, w - 2 * edge - 2, h - 2 * edge - 2, 20);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, edge, 0, h - edge);
  cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.98, 0.9);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.95, 0.89, 0.76);
  cairo_set_source(cr, face);
  // Keeps the path after filling, so the rim is stroked along the very same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  setColor(cr, rim);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  roundedRectPath(cr, edge + 7, edge + 7, w - 2 * edge - 16, h - 2 * edge - 16, 14);
  setColor(cr, rim.scaled(1.5), 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The window: a sunken disc with a light ring, lit from the top-left.
  double cy = h / 2 - 1;
  // The centre is h / 2 - 1 because the body spans 6 to h - 8 and not the full height. For h = 170
  // that is 6 to 162, with its middle at 84. The disc is drawn after the rims and may cover the
  // inner line: with centre 77 and radius 68 it begins at x = 9, left of the line at 13.
  ellipsePath(cr, windowX, cy, windowR, windowR);
  // The small starting circle sits up and left of the centre but wholly inside the outer one; if
  // it reached outside, the gradient would no longer cover the whole disc.
  cairo_pattern_t* well = cairo_pattern_create_radial(windowX - windowR * 0.3, cy - windowR * 0.3,
                                                      windowR * 0.1, windowX, cy, windowR);
  cairo_pattern_add_color_stop_rgb(well, 0, 1, 1, 0.97);
  cairo_pattern_add_color_stop_rgb(well, 1, 0.82, 0.86, 0.74);
  cairo_set_source(cr, well);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(well);
  setColor(cr, rim.scaled(0.8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A small leaf sprig in the top-right corner.
  Rgb sprig = Rgb::hex(0x6cbf4a);
  // The two leaves share one anchor point and differ in length, angle and shade, which makes them
  // read as a single sprig.
  leafPath(cr, w - 30, 28, 22, 7, 60);
  fillOutlined(cr, sprig, outlineOf(sprig), 1.2);
  leafPath(cr, w - 30, 28, 18, 6, 140);
  fillOutlined(cr, sprig.scaled(0.85), outlineOf(sprig), 1.2);
}

// A round badge with a letter on it.
void drawLetterBadge(const Canvas& c, Rgb fill, const char* letter) {
  cairo_t* cr = c.cr();
  // Taken from the shorter side, so the badge stays a circle on a canvas that isn't square. The
  // 0.42 leaves room for the outline: 40.3 pixels of radius on a canvas of 96.
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.42;
  ellipsePath(cr, w / 2, h / 2, r, r);
  shadeOutlined(cr, fill, w / 2, h / 2, r, r * 0.1);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, r * 1.35);
  cairo_text_extents_t e;
  cairo_text_extents(cr, letter, &e);
  // Centres the inked box of the letter, not its advance width. With a bearing of 2 and a width of
  // 20 on a canvas of 96, x is 48 - 2 - 10 = 36, so the ink runs from 38 to 58, around 48.
  double x = w / 2 - e.x_bearing - e.width / 2, y = h / 2 - e.y_bearing - e.height / 2;
  cairo_move_to(cr, x, y);
  // The letter becomes a path instead of being shown directly, so that it can be filled and
  // outlined like any other shape.
  cairo_text_path(cr, letter);
  fillOutlined(cr, kWhite, outlineOf(fill), r * 0.06);
}

// The counter's mark: an open book with a beetle's outline on its pages.
void drawBook(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Rgb cover = Rgb::hex(0x3f9a5a), page = palette::kParchment;
  roundedRectPath(cr, w * 0.06, h * 0.22, w * 0.88, h * 0.62, w * 0.06);
  fillOutlined(cr, cover, outlineOf(cover), w * 0.03);
  // Draws the left page, then the right; `side` flips the sign of each horizontal offset from the
  // spine at w / 2.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, w / 2, h * 0.3);
    cairo_curve_to(cr, w / 2 + side * w * 0.15, h * 0.2, w / 2 + side * w * 0.3, h * 0.2,
                   w / 2 + side * w * 0.4, h * 0.26);
    cairo_line_to(cr, w / 2 + side * w * 0.4, h * 0.76);
    cairo_curve_to(cr, w / 2 + side * w * 0.3, h * 0.7, w / 2 + side * w * 0.15, h * 0.7, w / 2,
                   h * 0.8);
    cairo_close_path(cr);
    fillOutlined(cr, page, palette::kInk.mixed(page, 0.3), w * 0.02);
  }
  // A small beetle on the right page.
  ellipsePath(cr, w * 0.7, h * 0.53, w * 0.08, h * 0.11);
  fillOutlined(cr, Rgb::hex(0x6b4322), palette::kInk, w * 0.015);
  // The head comes after the body and overlaps it by a hundredth of the height, so no gap shows
  // between them.
  ellipsePath(cr, w * 0.7, h * 0.39, w * 0.045, h * 0.04);
  fillOutlined(cr, Rgb::hex(0x6b4322), palette::kInk, w * 0.015);
  // Lines of text on the left page.
  setColor(cr, palette::kInk, 0.45);
  cairo_set_line_width(cr, h * 0.025);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, w * 0.18, h * (0.38 + 0.09 * i));
    cairo_line_to(cr, w * 0.42, h * (0.38 + 0.09 * i));
  }
  // All four lines are separate pieces of one path, stroked together once the loop is done.
  cairo_stroke(cr);
}

// A page arrow on a round green button, pointing right or left.
void drawArrow(const Canvas& c, bool right) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), r = std::min(w, h) * 0.44;
  Rgb fill = Rgb::hex(0x52b848);
  dropShadow(cr, w / 2 + 3, h / 2 + r * 0.9, r * 0.8, r * 0.18, 0.3);
  ellipsePath(cr, w / 2, h / 2, r, r);
  shadeOutlined(cr, fill, w / 2, h / 2, r, r * 0.08);
  double s = right ? 1 : -1;
  // The seven points run from the tail round the head and back. Only the horizontal offsets are
  // multiplied by `s`, so the left arrow is an exact mirror of the right one.
  polygonPath(cr, {{w / 2 - s * r * 0.35, h / 2 - r * 0.22},
                   {w / 2 + s * r * 0.05, h / 2 - r * 0.22},
                   {w / 2 + s * r * 0.05, h / 2 - r * 0.5},
                   {w / 2 + s * r * 0.55, h / 2},
                   {w / 2 + s * r * 0.05, h / 2 + r * 0.5},
                   {w / 2 + s * r * 0.05, h / 2 + r * 0.22},
                   {w / 2 - s * r * 0.35, h / 2 + r * 0.22}});
  fillOutlined(cr, kWhite, outlineOf(fill), r * 0.06);
  // Leaves `s` out on purpose of the light: it stays at the top-left on both buttons.
  highlight(cr, w / 2 - r * 0.4, h / 2 - r * 0.55, r * 0.25, r * 0.12, 0.5);
}

// A title ribbon with folded tails.
void drawRibbon(const Canvas& c, Rgb fill) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Rgb back = fill.scaled(0.7);
  // The tails go first because the body covers their inner ends. At a width of 440 the left tail
  // reaches x = 52.8, while the body already begins at 35.2.
  for (int side = -1; side <= 1; side += 2) {
    double x0 = side < 0 ? 4 : w - 4, x1 = side < 0 ? w * 0.12 : w * 0.88;
    polygonPath(cr, {{x0, h * 0.3},
                     {x1, h * 0.3},
                     {x1, h * 0.92},
                     {x0, h * 0.92},
                     {x0 - side * w * 0.04, h * 0.61}});
    fillOutlined(cr, back, outlineOf(back), 2.5);
  }
  roundedRectPath(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.7, h * 0.12);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, h * 0.08, 0, h * 0.78);
  Rgb top = fill.scaled(1.25);
  cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(face, 1, fill.r, fill.g, fill.b);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  setColor(cr, outlineOf(fill));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  roundedRectPath(cr, w * 0.1, h * 0.15, w * 0.8, h * 0.56, h * 0.1);
  setColor(cr, palette::kGold, 0.8);
  cairo_set_line_width(cr, 2);
  // Cairo copies the dash lengths during the call, so the temporary vector may be gone by the time
  // of the stroke.
  cairo_set_dash(cr, std::vector<double>{8, 6}.data(), 2, 0);
  cairo_stroke(cr);
  // Dashing is part of the context's state and would carry over to any later stroke, so it is
  // switched back to solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

const std::vector<Picture>& cataloguePictures() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. The numbers after each path are width and height in pixels; the window centres and
  // radii given to the cards are in the same pixels and must change with them.
  static const std::vector<Picture> table = {
      {"Sprites/catalogue/bg", 360, 640, drawBookBackground},
      {"Sprites/catalogue/wazabg", 360, 640, drawSkillBackground},
      // Sized as the scenes show them: the face window sits where the face is placed.
      {"Sprites/catalogue/card", 330, 170,
       [](const Canvas& c) { drawCard(c, Rgb::hex(0x4f9a3f), 77, 68); }},
      {"Sprites/catalogue/wazacard", 660, 136,
       [](const Canvas& c) { drawCard(c, Rgb::hex(0x7a5cc8), 70, 56); }},
      {"Sprites/catalogue/unknown", 96, 96,
       [](const Canvas& c) { drawLetterBadge(c, Rgb::hex(0x6f7f96), "?"); }},
      {"Sprites/catalogue/book", 96, 96, drawBook},
      {"Sprites/catalogue/next", 128, 128, [](const Canvas& c) { drawArrow(c, true); }},
      {"Sprites/catalogue/prev", 128, 128, [](const Canvas& c) { drawArrow(c, false); }},
      {"Sprites/catalogue/ribbon", 440, 96,
       [](const Canvas& c) { drawRibbon(c, Rgb::hex(0xd9574a)); }},
  };
  return table;
}

}  // namespace artgen
