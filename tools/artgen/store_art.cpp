/*
 * Paints the shop's pictures with cairo: a plank wall with shelves and awning, a basket, a price
 * tag, a green button, a sign and a framed note. The table at the end pairs each path with a pixel
 * size and the function that paints it, and the functions read their width and height from the
 * canvas. They work from back to front, so a later shape hides what lies under it. The shelf
 * heights are fixed pixels and hold only for a wall of 720 x 1280.
 */
#include "tools/artgen/store_art.h"

#include <algorithm>

namespace artgen {
namespace {

// Where the scene stands its two rows of nuts: the shelf tops, in pixels from the top of the
// 720 x 1280 wall (the rows' middles are 330 and 70 above the screen's centre, the baskets sit
// 45 lower).
constexpr double kShelfTops[] = {355, 615};

// Nine stripes share the width, 80 pixels each on the 720 wall, and the odd count puts red at both
// ends. With y pointing down, the arc from 0 to pi runs from the stripe's right corner through the
// bottom to its left one. Its radius is half a stripe, so the cloth hangs to 150 + 40 = 190.
void drawAwning(cairo_t* cr, double w) {
  const double depth = 150, scallop = 30;
  const int stripes = 9;
  double sw = w / stripes;
  for (int i = 0; i < stripes; ++i) {
    Rgb fill = i % 2 == 0 ? Rgb::hex(0xe04a3f) : Rgb::hex(0xfff1dc);
    cairo_move_to(cr, i * sw, 0);
    cairo_line_to(cr, (i + 1) * sw, 0);
    cairo_line_to(cr, (i + 1) * sw, depth);
    cairo_arc(cr, (i + 0.5) * sw, depth, sw / 2, 0, M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, depth + scallop);
    Rgb top = fill.scaled(1.1), bottom = fill.scaled(0.82);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern, so ours is dropped here; without this
    // each stripe would leak one.
    cairo_pattern_destroy(p);
    setColor(cr, outlineOf(Rgb::hex(0xe04a3f)));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// The value top is the line where the board's upper face, 14 pixels high, meets the 26-pixel front
// edge below it. The brackets start 2 pixels inside that front edge and are drawn first, so the
// board hides their upper ends.
void drawShelf(cairo_t* cr, double w, double top) {
  // Brackets under the board, then the board's top and its front edge.
  for (double x : {70.0, w / 2, w - 70}) {
    polygonPath(cr,
                {{x - 10, top + 24}, {x + 10, top + 24}, {x + 10, top + 80}, {x - 10, top + 40}});
    fillOutlined(cr, palette::kWoodDark, palette::kWoodDark.scaled(0.6), 2);
  }
  dropShadow(cr, w / 2, top + 40, w * 0.48, 14, 0.35);
  cairo_rectangle(cr, 16, top - 14, w - 32, 14);
  fillOutlined(cr, palette::kWood.scaled(1.25), outlineOf(palette::kWood), 2);
  cairo_rectangle(cr, 12, top, w - 24, 26);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + 26);
  Rgb a = palette::kWood, b = palette::kWood.scaled(0.75);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, outlineOf(palette::kWood));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// The shop: warm plank wall, a striped awning over the sign, two shelves for the nuts.
void drawWall(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  // The planks take their draws from this one generator in turn, so an extra draw in the loop
  // changes everything after it.
  Seeded rng("Sprites/store/bg");
  const double plank = 80;
  for (int i = 0; i * plank < w; ++i) {
    Rgb wood = Rgb::hex(0xd6a46a).scaled(rng.between(0.9, 1.06));
    cairo_rectangle(cr, i * plank, 0, plank, h);
    setColor(cr, wood);
    cairo_fill(cr);
    // Grain and a knot or two.
    setColor(cr, wood.scaled(0.85), 0.6);
    cairo_set_line_width(cr, 1.5);
    // The three strands are stroked as one path, so the 0.6 alpha does not add up where they
    // cross. They start 12 to 68 pixels into the plank and bend by at most 6, which keeps them
    // inside its 80.
    for (int g = 0; g < 3; ++g) {
      double x = i * plank + rng.between(12, plank - 12);
      cairo_move_to(cr, x, 0);
      cairo_curve_to(cr, x + rng.between(-6, 6), h * 0.3, x + rng.between(-6, 6), h * 0.7, x, h);
    }
    cairo_stroke(cr);
    ellipsePath(cr, i * plank + rng.between(20, 60), rng.between(200, h - 100), 6, 9);
    setColor(cr, wood.scaled(0.7), 0.7);
    cairo_fill(cr);
    // The seam goes on the plank's left edge because the next plank's fill would cover half of a
    // line on the right edge.
    cairo_move_to(cr, i * plank, 0);
    cairo_line_to(cr, i * plank, h);
    setColor(cr, outlineOf(wood), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // Light from the top-left over the wall.
  glow(cr, w * 0.2, h * 0.2, w * 0.8, h * 0.45, Rgb::hex(0xfff2c8), 0.3);
  for (double top : kShelfTops) drawShelf(cr, w, top);
  // The floor.
  cairo_rectangle(cr, 0, h - 130, w, 130);
  setColor(cr, Rgb::hex(0x8a5a34));
  cairo_fill(cr);
  cairo_move_to(cr, 0, h - 130);
  cairo_line_to(cr, w, h - 130);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Comes last, to cover the upper ends of the planks and seams.
  drawAwning(cr, w);
}

// A woven basket seen from the front, its opening an ellipse on top.
void drawBasket(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Rgb straw = Rgb::hex(0xd9a24e), dark = outlineOf(straw);
  dropShadow(cr, w / 2, h * 0.9, w * 0.42, h * 0.08, 0.35);
  cairo_move_to(cr, w * 0.06, h * 0.3);
  cairo_line_to(cr, w * 0.94, h * 0.3);
  cairo_curve_to(cr, w * 0.92, h * 0.7, w * 0.8, h * 0.9, w * 0.5, h * 0.9);
  cairo_curve_to(cr, w * 0.2, h * 0.9, w * 0.08, h * 0.7, w * 0.06, h * 0.3);
  cairo_close_path(cr);
  fillShine(cr, straw, w * 0.35, h * 0.4, w * 0.6);
  setColor(cr, dark);
  cairo_set_line_width(cr, 2.5);
  // The path is kept because cairo_clip below turns it into the clip region, and then clears it.
  cairo_stroke_preserve(cr);
  // The weave, clipped to the body.
  cairo_save(cr);
  cairo_clip(cr);
  setColor(cr, dark, 0.45);
  cairo_set_line_width(cr, 2);
  for (double y = h * 0.42; y < h; y += h * 0.14) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  for (double x = w * 0.1; x < w; x += w * 0.09) {
    // The uprights lean towards the middle: on a 160-pixel basket the one at x 16 aims for 80 - 64
    // * 0.75 = 32.
    cairo_move_to(cr, x, h * 0.3);
    cairo_line_to(cr, w / 2 + (x - w / 2) * 0.75, h);
  }
  cairo_stroke(cr);
  // Lifts the clip, which would cut off the opening where it rises above the body.
  cairo_restore(cr);
  ellipsePath(cr, w / 2, h * 0.3, w * 0.44, h * 0.12);
  fillOutlined(cr, straw.scaled(0.62), dark, 2.5);
  ellipsePath(cr, w / 2, h * 0.3, w * 0.44, h * 0.12);
  setColor(cr, straw.scaled(1.2));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// A price tag: a paper label with a clipped corner and a string hole, for a dark price on it.
void drawTag(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Rgb paper = Rgb::hex(0xfff7e2);
  polygonPath(cr, {{w * 0.14, 4}, {w - 6, 4}, {w - 6, h - 6}, {w * 0.14, h - 6}, {4, h / 2}});
  cairo_save(cr);
  cairo_translate(cr, 3, 3);
  setColor(cr, Rgb::hex(0x000000), 0.25);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  polygonPath(cr, {{w * 0.14, 4}, {w - 6, 4}, {w - 6, h - 6}, {w * 0.14, h - 6}, {4, h / 2}});
  fillOutlined(cr, paper, Rgb::hex(0x9a6a3a), 2.5);
  // The hole is painted, not cut out. Its fill is the tan that the wall's planks start from, so on
  // another background it would show as a tan dot.
  ellipsePath(cr, w * 0.12, h / 2, 4, 4);
  fillOutlined(cr, Rgb::hex(0xd6a46a), Rgb::hex(0x6b4322), 1.5);
}

// The free-coin button: green and raised, a play mark on its left.
void drawVideoButton(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), edge = 6;
  Rgb green = Rgb::hex(0x3fb54a);
  // The dark slab goes under the face. At height 100 it runs from 12 to 94 and the face from 6 to
  // 85, so 9 pixels stay visible below as the button's side.
  roundedRectPath(cr, edge, edge * 2, w - 2 * edge, h - 3 * edge, h * 0.3);
  setColor(cr, green.scaled(0.6));
  cairo_fill(cr);
  roundedRectPath(cr, edge, edge, w - 2 * edge, h - 3.5 * edge, h * 0.3);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, edge, 0, h - 2.5 * edge);
  Rgb top = green.scaled(1.3);
  cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(face, 1, green.r, green.g, green.b);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  setColor(cr, outlineOf(green));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  double cx = h * 0.55, cy = h * 0.45, r = h * 0.28;
  ellipsePath(cr, cx, cy, r, r);
  fillOutlined(cr, kWhite, outlineOf(green), 2);
  // The triangle reaches 0.3 r to the left and 0.5 r to the right, which puts its centroid almost
  // on the disc's centre.
  polygonPath(cr,
              {{cx - r * 0.3, cy - r * 0.45}, {cx + r * 0.5, cy}, {cx - r * 0.3, cy + r * 0.45}});
  setColor(cr, green.scaled(0.85));
  cairo_fill(cr);
  highlight(cr, w * 0.3, h * 0.2, w * 0.18, h * 0.06, 0.4);
}

// The shop's sign: a wooden board with two nails.
void drawSign(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  Rgb wood = palette::kWood;
  // The shadow is the board's own shape moved 4 across and 6 down, so it shows on the right and at
  // the bottom.
  roundedRectPath(cr, 8, 10, w - 14, h - 16, 14);
  setColor(cr, Rgb::hex(0x000000), 0.25);
  cairo_fill(cr);
  roundedRectPath(cr, 4, 4, w - 14, h - 16, 14);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 4, 0, h - 12);
  Rgb top = wood.scaled(1.2), bottom = wood.scaled(0.85);
  cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (double x : {24.0, w - 34}) {
    ellipsePath(cr, x, h / 2 - 6, 6, 6);
    fillOutlined(cr, Rgb::hex(0xc8ccd2), Rgb::hex(0x5a5f66), 1.5);
  }
}

// A parchment note pinned in a thin wooden frame, for the shop's words and its free-coin offer.
void drawNote(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  roundedRectPath(cr, 8, 10, w - 12, h - 14, 18);
  setColor(cr, Rgb::hex(0x000000), 0.25);
  cairo_fill(cr);
  roundedRectPath(cr, 4, 4, w - 12, h - 14, 18);
  fillOutlined(cr, palette::kWood, palette::kWoodDark, 3);
  // The insets are fixed pixels, so both note sizes get the same frame: the wood ends at w - 8 and
  // the paper at w - 18, leaving 10 pixels of wood, as on the other sides.
  roundedRectPath(cr, 14, 14, w - 32, h - 34, 12);
  cairo_pattern_t* paper = cairo_pattern_create_linear(0, 14, 0, h - 20);
  cairo_pattern_add_color_stop_rgb(paper, 0, 1.0, 0.98, 0.92);
  cairo_pattern_add_color_stop_rgb(paper, 1, 0.96, 0.9, 0.78);
  cairo_set_source(cr, paper);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(paper);
  setColor(cr, palette::kWoodDark, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (double x : {30.0, w - 38}) {
    ellipsePath(cr, x, 26, 6, 6);
    fillOutlined(cr, Rgb::hex(0xe04a3f), Rgb::hex(0x8a2a22), 1.5);
  }
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<Picture>& storePictures() {
  static const std::vector<Picture> table = {
      {"Sprites/store/bg", 720, 1280, drawWall},
      {"Sprites/store/basket", 160, 90, drawBasket},
      {"Sprites/store/tag", 150, 56, drawTag},
      {"Sprites/store/video", 280, 100, drawVideoButton},
      {"Sprites/store/sign", 440, 90, drawSign},
      // The notes are drawn at the sizes the scene shows them.
      {"Sprites/store/note", 680, 150, drawNote},
      {"Sprites/store/adboard", 680, 200, drawNote},
  };
  return table;
}

}  // namespace artgen
