// The battle's interface pieces: bars, the knock-out marker, the warning banner, panels.
#include "tools/artgen/battle_art.h"

#include <cmath>
#include <tuple>

namespace artgen {

namespace {

// The corner radius is half the height, so both ends come out as half circles. It only lays the
// path; the caller fills or strokes it.
void capsule(cairo_t* cr, double x, double y, double w, double h) {
  roundedRectPath(cr, x, y, w, h, h / 2);
}

// White so that code can tint it; a faint lower shade keeps its shape when shown as is.
void lifeBar(const Canvas& c) {
  // At 256 by 32 the capsule is 254 by 30, one pixel in from each edge. The face stays pure white
  // down to 55% of the height and only then falls to 0.86 grey, so a tint keeps its full colour
  // over the upper half.
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  capsule(cr, 1, 1, w - 2, h - 2);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(face, 0.55, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.86, 0.86, 0.86);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
}

// Three layers in order: the grey-white body, a bright strip along the upper part, then the rim,
// which goes last so the strip cannot cover it.
void roundBar(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  capsule(cr, 1, 1, w - 2, h - 2);
  setColor(cr, Rgb::hex(0xf4f4f4));
  cairo_fill(cr);
  // At 256 by 32 the strip starts at x 9.6 and y 4.5 and is 236.8 by 9.6, which keeps it clear of
  // the rounded ends.
  capsule(cr, h * 0.3, h * 0.14, w - h * 0.6, h * 0.3);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  // The earlier fill used up the path, so the outline is laid again. Its 1.5 line reaches 0.75
  // outwards from an inset of 1 and stays inside the picture.
  capsule(cr, 1, 1, w - 2, h - 2);
  setColor(cr, Rgb::hex(0xb0b0b0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// Painted from back to front: shadow, stone, cross, bandage, grass. The grass has to come last to
// hide the foot of the stone.
void knockedOut(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2;
  dropShadow(cr, cx + 4, h * 0.86, w * 0.4, h * 0.08, 0.35);
  // A little grave stone with a cross, a bandage across it, a tuft of grass at its foot.
  cairo_move_to(cr, cx - w * 0.3, h * 0.86);
  cairo_line_to(cr, cx - w * 0.3, h * 0.38);
  // Angles grow clockwise on screen because y points down, so going from pi to two pi runs over
  // the top. At 96 pixels the arc starts at x 19.2, where the left side ended, and peaks at y 7.7.
  cairo_arc(cr, cx, h * 0.38, w * 0.3, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + w * 0.3, h * 0.86);
  cairo_close_path(cr);
  shadeOutlined(cr, Rgb::hex(0xb8bcc8), cx, h * 0.5, w * 0.35, w * 0.035);
  polygonPath(cr, {{cx - w * 0.05, h * 0.22},
                   {cx + w * 0.05, h * 0.22},
                   {cx + w * 0.05, h * 0.36},
                   {cx + w * 0.15, h * 0.36},
                   {cx + w * 0.15, h * 0.45},
                   {cx + w * 0.05, h * 0.45},
                   {cx + w * 0.05, h * 0.7},
                   {cx - w * 0.05, h * 0.7},
                   {cx - w * 0.05, h * 0.45},
                   {cx - w * 0.15, h * 0.45},
                   {cx - w * 0.15, h * 0.36},
                   {cx - w * 0.05, h * 0.36}});
  setColor(cr, Rgb::hex(0x6a6e80));
  cairo_fill(cr);
  Saved keep(cr);
  // The origin moves to the middle of the bandage before the turn, so it tilts about its own
  // centre; a negative angle lifts its right end.
  cairo_translate(cr, cx, h * 0.55);
  cairo_rotate(cr, -28 * kDeg);
  roundedRectPath(cr, -w * 0.42, -h * 0.07, w * 0.84, h * 0.14, h * 0.03);
  fillOutlined(cr, Rgb::hex(0xf6e6c8), Rgb::hex(0xa08a6a), w * 0.02);
  roundedRectPath(cr, -w * 0.1, -h * 0.07, w * 0.2, h * 0.14, h * 0.02);
  setColor(cr, Rgb::hex(0xe6c8a0));
  cairo_fill(cr);
  // The remainder picks the column and the quotient the row: i = 3 gives the right column and the
  // lower row. The four dots sit near the corners of the pad.
  for (int i = 0; i < 4; ++i) {
    ellipsePath(cr, -w * 0.06 + (i % 2) * w * 0.12, -h * 0.035 + (i / 2) * h * 0.07, w * 0.012,
                w * 0.012);
    setColor(cr, Rgb::hex(0xa08a6a));
    cairo_fill(cr);
  }
  // Drops the bandage's shift and turn, so the grass is placed in pixels from the top left again.
  // This clears the whole matrix, not just the last two changes.
  cairo_identity_matrix(cr);
  // Five triangles gathered in one path and filled together. At 96 pixels their tips run from x
  // 15.4 to 80.6 in steps of 16.3.
  for (int i = 0; i < 5; ++i) {
    double x = cx - w * 0.34 + i * w * 0.17;
    cairo_move_to(cr, x - w * 0.05, h * 0.88);
    cairo_line_to(cr, x, h * 0.76);
    cairo_line_to(cr, x + w * 0.05, h * 0.88);
  }
  setColor(cr, Rgb::hex(0x5ab84a));
  cairo_fill(cr);
}

// Block letters drawn as strokes on a 0.7 by 1 cell, so the banner needs no font.
void letter(cairo_t* cr, char ch) {
  switch (ch) {
    case 'D':
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0.3, 0);
      cairo_curve_to(cr, 0.78, 0, 0.78, 1, 0.3, 1);
      cairo_line_to(cr, 0, 1);
      cairo_close_path(cr);
      break;
    case 'A':
      cairo_move_to(cr, 0, 1);
      cairo_line_to(cr, 0.35, 0);
      cairo_line_to(cr, 0.7, 1);
      cairo_move_to(cr, 0.14, 0.62);
      cairo_line_to(cr, 0.56, 0.62);
      break;
    case 'N':
      cairo_move_to(cr, 0, 1);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0.65, 1);
      cairo_line_to(cr, 0.65, 0);
      break;
    case 'G':
      // Runs backwards from the upper right, over the top, down the left side and round to the
      // right edge at (0.78, 0.5), where the bar of the letter takes over.
      cairo_arc_negative(cr, 0.36, 0.5, 0.42, -35 * kDeg, -360 * kDeg);
      cairo_line_to(cr, 0.78, 0.55);
      cairo_line_to(cr, 0.42, 0.55);
      break;
    case 'E':
      cairo_move_to(cr, 0.62, 0);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0, 1);
      cairo_line_to(cr, 0.62, 1);
      cairo_move_to(cr, 0, 0.5);
      cairo_line_to(cr, 0.5, 0.5);
      break;
    case 'R':
      cairo_move_to(cr, 0, 1);
      cairo_line_to(cr, 0, 0);
      cairo_line_to(cr, 0.35, 0);
      cairo_curve_to(cr, 0.72, 0, 0.72, 0.52, 0.35, 0.52);
      cairo_line_to(cr, 0, 0.52);
      cairo_move_to(cr, 0.3, 0.52);
      cairo_line_to(cr, 0.66, 1);
      break;
    // Other characters add nothing to the path, so a new word on the banner needs its missing
    // letters drawn here first.
    default:
      break;
  }
}

void hazardBand(cairo_t* cr, double y, double w, double h) {
  // The clip must end with this call. Clips intersect, so a leftover one from the upper band would
  // leave nothing of the lower band visible.
  Saved keep(cr);
  cairo_rectangle(cr, 0, y, w, h);
  cairo_clip(cr);
  setColor(cr, Rgb::hex(0xffd21e));
  cairo_paint(cr);
  // Each dark stripe is 0.6 h wide in a step of 1.2 h, so dark and yellow get equal shares.
  // Starting at -h lets a stripe already cross the left edge, and the clip trims what sticks out.
  for (double x = -h; x < w + h; x += h * 1.2) {
    polygonPath(cr, {{x, y + h}, {x + h * 0.6, y + h}, {x + h * 1.2, y}, {x + h * 0.6, y}});
  }
  setColor(cr, Rgb::hex(0x2a2226));
  cairo_fill(cr);
}

void dangerBanner(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), band = h * 0.17;
  roundedRectPath(cr, 2, 2, w - 4, h - 4, h * 0.08);
  cairo_pattern_t* red = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(red, 0, 0.95, 0.2, 0.18);
  cairo_pattern_add_color_stop_rgb(red, 1, 0.66, 0.05, 0.08);
  cairo_set_source(cr, red);
  cairo_fill(cr);
  cairo_pattern_destroy(red);
  hazardBand(cr, 6, w, band);
  hazardBand(cr, h - 6 - band, w, band);
  // The word: six block letters, white over a dark edge.
  const char* word = "DANGER";
  // The last letter needs no gap after it: an advance of 0.95 less a cell of 0.7 is the 0.25 taken
  // off. At 640 by 200 the letters are 84 high and the word 457.8 wide, leaving 91.1 on either
  // side. The 6 must match the length of the word.
  double lh = h * 0.42, adv = lh * 0.95, total = adv * 6 - lh * 0.25;
  Saved keep(cr);
  cairo_translate(cr, (w - total) / 2, (h - lh) / 2);
  // From here one unit is the height of a letter, so the 0.95 steps and the 0.2 pen are fractions
  // of it; the pen comes to 16.8 pixels at full size.
  cairo_scale(cr, lh, lh);
  for (int i = 0; word[i]; ++i) {
    Saved one(cr);
    cairo_translate(cr, i * 0.95, 0);
    letter(cr, word[i]);
    strokeOutlined(cr, kWhite, Rgb::hex(0x5a0a10), 0.2, 0.06);
  }
  // Back to pixels, or the border would be scaled like the letters. It is drawn after the bands
  // because they run the full width of the picture and would cover its sides.
  cairo_identity_matrix(cr);
  roundedRectPath(cr, 2, 2, w - 4, h - 4, h * 0.08);
  setColor(cr, Rgb::hex(0x5a0a10));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void shadowEllipse(const Canvas& c) {
  dropShadow(c.cr(), W(c) / 2, H(c) / 2, W(c) / 2 - 1, H(c) / 2 - 1, 0.5);
}

void cameraSwitch(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), cx = w / 2, cy = h / 2;
  roundedRectPath(cr, 3, 3, w - 6, h - 6, w * 0.22);
  shadeOutlined(cr, Rgb::hex(0x4a9ae0), cx, cy, w * 0.5, w * 0.04);
  roundedRectPath(cr, cx - w * 0.26, cy - h * 0.14, w * 0.52, h * 0.34, w * 0.06);
  fillOutlined(cr, kWhite, Rgb::hex(0x1a4a80), w * 0.025);
  roundedRectPath(cr, cx - w * 0.1, cy - h * 0.21, w * 0.2, h * 0.09, w * 0.03);
  fillOutlined(cr, kWhite, Rgb::hex(0x1a4a80), w * 0.025);
  ellipsePath(cr, cx, cy + h * 0.03, w * 0.1, w * 0.1);
  fillOutlined(cr, Rgb::hex(0x4a9ae0), Rgb::hex(0x1a4a80), w * 0.025);
  // Two arrows round the camera: switch.
  for (int side : {1, -1}) {
    // Negative angles lie above the centre. One arc goes over the top from -160 to -40, the other
    // is the same arc turned by 180 degrees, from 20 to 140.
    double a0 = side > 0 ? -160 : 20, a1 = side > 0 ? -40 : 140;
    // Without a new sub-path cairo would join the previous point to the start of the arc with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, w * 0.36, a0 * kDeg, a1 * kDeg);
    strokeOutlined(cr, Rgb::hex(0xffd24a), Rgb::hex(0x1a4a80), w * 0.05, w * 0.015);
    double ax = cx + std::cos(a1 * kDeg) * w * 0.36, ay = cy + std::sin(a1 * kDeg) * w * 0.36;
    // The arc's direction of travel at its end is its angle plus 90 degrees. The other two corners
    // lie 2.1 radians, about 120 degrees, to either side, which gives a nearly even triangle
    // pointing along the arc.
    double t = (a1 + 90) * kDeg;
    polygonPath(cr, {{ax + std::cos(t) * w * 0.08, ay + std::sin(t) * w * 0.08},
                     {ax + std::cos(t + 2.1) * w * 0.07, ay + std::sin(t + 2.1) * w * 0.07},
                     {ax + std::cos(t - 2.1) * w * 0.07, ay + std::sin(t - 2.1) * w * 0.07}});
    fillOutlined(cr, Rgb::hex(0xffd24a), Rgb::hex(0x1a4a80), w * 0.015);
  }
}

void lockShade(const Canvas& c) {
  roundedRectPath(c.cr(), 0, 0, W(c), H(c), W(c) * 0.16);
  setColor(c.cr(), Rgb::hex(0x101018), 0.6);
  cairo_fill(c.cr());
}

// A wooden frame round a parchment face: the house panel of the battle.
void woodPanel(const Canvas& c, double radius, double border) {
  // Layers from the bottom up: a dark copy, the wood, its grain, then the parchment, which covers
  // the grain everywhere but on the frame. `border` is measured from the picture's edge, not from
  // the wood's.
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // The same outline as the wood but two pixels lower, so it shows as a dark lip under the panel.
  roundedRectPath(cr, 2, 3, w - 4, h - 4, radius);
  setColor(cr, palette::kWoodDark, 0.5);
  cairo_fill(cr);
  roundedRectPath(cr, 2, 1, w - 4, h - 4, radius);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 0, h);
  Rgb a = palette::kWood.scaled(1.15), z = palette::kWood.scaled(0.8);
  cairo_pattern_add_color_stop_rgb(wood, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(wood, 1, z.r, z.g, z.b);
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  {
    // The grain of the wood.
    Saved keep(cr);
    // The grain lines run from edge to edge of the picture, so they are clipped to the wood. The
    // block ends the clip before the parchment is drawn.
    roundedRectPath(cr, 2, 1, w - 4, h - 4, radius);
    cairo_clip(cr);
    Seeded rng("wood grain");
    for (int i = 0; i < 14; ++i) {
      // A line starts and ends at the same height; only its control points move, by up to 4
      // pixels, so it sways gently.
      double y = rng.between(0, h);
      cairo_move_to(cr, 0, y);
      cairo_curve_to(cr, w * 0.3, y + rng.between(-4, 4), w * 0.7, y + rng.between(-4, 4), w, y);
    }
    setColor(cr, palette::kWoodDark, 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  double inset = border;
  // For a 230 by 200 panel with a border of 9 the parchment is 212 by 181, and its smaller radius
  // follows the inner side of the frame.
  roundedRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset - 1, radius * 0.7);
  cairo_pattern_t* paper =
      cairo_pattern_create_radial(w * 0.35, h * 0.3, 0, w / 2, h / 2, std::max(w, h) * 0.7);
  Rgb p = palette::kParchment, q = palette::kParchment.mixed(Rgb::hex(0xe8cf9a), 0.6);
  cairo_pattern_add_color_stop_rgb(paper, 0, p.r, p.g, p.b);
  cairo_pattern_add_color_stop_rgb(paper, 1, q.r, q.g, q.b);
  cairo_set_source(cr, paper);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(paper);
  setColor(cr, palette::kWoodDark, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void fighterPanel(const Canvas& c) { woodPanel(c, 22, 9); }

void tutorialPanel(const Canvas& c) {
  woodPanel(c, 30, 14);
  cairo_t* cr = c.cr();
  // Leaves in the corners.
  for (auto [x, y, a] : {std::tuple{22.0, 22.0, -45.0},
                         {W(c) - 22, 22.0, 45.0},
                         {22.0, H(c) - 24, -135.0},
                         {W(c) - 22, H(c) - 24, 135.0}}) {
    // Drawn over the finished panel. The first tuple settles the type of the list, and the plain
    // braces after it convert to that type.
    leafPath(cr, x, y, 30, 12, a);
    shadeOutlined(cr, Rgb::hex(0x6ac050), x, y, 15, 1.5);
  }
}

void facePanelFrame(const Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = W(c) / 2, cy = H(c) / 2, r = std::min(W(c), H(c)) * 0.46;
  ellipsePath(cr, cx, cy, r, r);
  ellipsePath(cr, cx, cy, r * 0.86, r * 0.86);
  // The two circles share one path. Under the even-odd rule a point inside the inner one is
  // enclosed twice and stays empty, so the middle is left transparent for whatever lies behind.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* ring = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  Rgb a = palette::kWood.scaled(1.3), z = palette::kWoodDark;
  cairo_pattern_add_color_stop_rgb(ring, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(ring, 1, z.r, z.g, z.b);
  cairo_set_source(cr, ring);
  cairo_fill(cr);
  cairo_pattern_destroy(ring);
  // The fill rule stays on the context until changed, so it is put back for later fills.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (double k : {1.0, 0.86}) {
    ellipsePath(cr, cx, cy, r * k, r * k);
    setColor(cr, palette::kInk, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // 0.93 is halfway between the edges at 1 and 0.86, so the gold line runs down the middle of the
  // ring.
  ellipsePath(cr, cx, cy, r * 0.93, r * 0.93);
  setColor(cr, palette::kGold, 0.9);
  cairo_set_line_width(cr, r * 0.025);
  cairo_stroke(cr);
}

void stagePlate(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // At 360 by 80 the radius is 32 and the border 8. The two studs follow on top, 16 pixels in from
  // either end at half height.
  woodPanel(c, h * 0.4, 8);
  for (double x : {16.0, w - 16}) {
    ellipsePath(cr, x, h / 2, 4.5, 4.5);
    shadeOutlined(cr, palette::kGold, x, h / 2, 4.5, 1.2);
  }
}

}  // namespace

const std::vector<Picture>& battlePictures() {
  // The lambda runs once, on the first call. The shared tables come back as const references, so
  // they are copied into `all` before the battle's own pictures are added.
  static const std::vector<Picture> table = [] {
    std::vector<Picture> all = nutPictures();
    for (const Picture& p : weatherPictures()) all.push_back(p);
    // Each entry is a path, a width, a height and a drawing function. pictureJob saves under the
    // path as it is spelled here, so respelling one renames the output.
    std::vector<Picture> own = {
        {"Sprites/lifebar", 256, 32, lifeBar},
        {"Sprites/bar", 256, 32, roundBar},
        {"Sprites/dead", 96, 96, knockedOut},
        {"Sprites/denger", 640, 200, dangerBanner},
        {"Sprites/shadow", 128, 64, shadowEllipse},
        {"Sprites/camchange", 96, 96, cameraSwitch},
        {"Sprites/fpanel", 230, 200, fighterPanel},
        {"Sprites/ttpnl", 600, 400, tutorialPanel},
        {"Sprites/lockshade", 128, 128, lockShade},
        {"Sprites/face_frame", 256, 256, facePanelFrame},
        {"Sprites/stageplate", 360, 80, stagePlate},
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
  }();
  return table;
}

}  // namespace artgen
