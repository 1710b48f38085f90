/*
 * Paints the splash emblem, title scenery, logos, opening props and window icon with cairo, and
 * lists them by path and pixel size in the table that titlePictures returns. Each picture is built
 * back to front: a later shape covers the joins and raw edges of earlier ones, so the order of the
 * drawing blocks matters. Cairo's current path is the state the helpers share: one call builds a
 * path and the next fills or strokes it, so such pairs must stay together. Lettering runs through
 * fitText, which picks the size, and centredTextPath, which places the outline. Scattered details
 * come from Seeded generators.
 */
#include "tools/artgen/title_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace artgen {
namespace {

const Rgb kBeetle = Rgb::hex(0x9a4424);
const Rgb kLeafGreen = Rgb::hex(0x4caf3f);
const Rgb kSkyTop = Rgb::hex(0x6cc0ee);
const Rgb kWater = Rgb::hex(0x4aa6c4);
// Japanese lettering needs a face that has kana; Latin lettering the default bold sans.
constexpr const char* kLatinFace = "sans-serif";
constexpr const char* kKanaFace = "IPAPGothic";

// Fills the current path with a vertical blend that runs between y0 and y1. Cairo extends the end
// colours past both stops, so the path may be taller than the blend. The fill uses up the path
// unless `preserve` is set, which callers need when they stroke or clip the same shape next.
void linearFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, bool preserve = false) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this gives up only the one from
  // the create call.
  cairo_pattern_destroy(p);
}

// A beetle seen from above, head up, about `s` from its middle to the tip of its horn.
void beetle(cairo_t* cr, double cx, double cy, double s, Rgb shell) {
  Rgb dark = outlineOf(shell), leg = shell.scaled(0.55);
  // Legs first, under the body: three a side, each bent once at the knee.
  const double legs[3][4] = {{-0.3, 0.3, -0.6, -0.05},  // attach y, knee dx, knee dy, foot dy
                             {0.05, 0.36, 0.15, 0.35},
                             {0.35, 0.32, 0.55, 0.8}};
  // Mirroring by the sign of `side` keeps one table for both sides. With s = 100 the front right
  // leg attaches at (25, -30), bends at (55, -45) and ends at (67, -5), measured from the middle.
  for (int side : {-1, 1})
    for (const auto& l : legs) {
      double ax = cx + side * s * 0.25, ay = cy + s * l[0];
      // The knee goes only halfway from the attach height to the table's knee value: -0.3 and -0.6
      // give -0.45.
      double kx = cx + side * s * (0.25 + l[1]), ky = cy + s * (l[0] + (l[2] - l[0]) * 0.5);
      double fx = kx + side * s * 0.12, fy = cy + s * l[3];
      cairo_move_to(cr, ax, ay);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, fx, fy);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      strokeOutlined(cr, leg, dark, s * 0.07, s * 0.03);
    }
  // The horn, curving up from the head into a fork.
  cairo_move_to(cr, cx - s * 0.07, cy - s * 0.62);
  cairo_curve_to(cr, cx - s * 0.06, cy - s * 0.8, cx - s * 0.1, cy - s * 0.92, cx - s * 0.16,
                 cy - s * 1.02);
  cairo_line_to(cr, cx, cy - s * 0.9);
  cairo_line_to(cr, cx + s * 0.16, cy - s * 1.02);
  cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.92, cx + s * 0.06, cy - s * 0.8, cx + s * 0.07,
                 cy - s * 0.62);
  cairo_close_path(cr);
  // Horn, head, front body and wing cases are painted in this order so that each covers the lower
  // end of the one before. The head reaches up to -0.71 s and so hides the flat base of the horn
  // at -0.62 s.
  shadeOutlined(cr, shell.scaled(0.8), cx, cy - s * 0.8, s * 0.2, s * 0.035);
  ellipsePath(cr, cx, cy - s * 0.6, s * 0.15, s * 0.11);
  shadeOutlined(cr, shell.scaled(0.85), cx, cy - s * 0.6, s * 0.15, s * 0.035);
  ellipsePath(cr, cx, cy - s * 0.38, s * 0.3, s * 0.19);
  shadeOutlined(cr, shell, cx, cy - s * 0.38, s * 0.3, s * 0.04);
  ellipsePath(cr, cx, cy + s * 0.22, s * 0.4, s * 0.52);
  shadeOutlined(cr, shell, cx, cy + s * 0.22, s * 0.45, s * 0.045);
  // The line where the wing cases meet.
  cairo_move_to(cr, cx, cy - s * 0.2);
  cairo_line_to(cr, cx, cy + s * 0.72);
  setColor(cr, dark);
  cairo_set_line_width(cr, s * 0.03);
  cairo_stroke(cr);
  highlight(cr, cx - s * 0.18, cy + s * 0.02, s * 0.1, s * 0.18, 0.45);
  highlight(cr, cx - s * 0.1, cy - s * 0.44, s * 0.08, s * 0.05, 0.5);
}

// Sets the font of `face` at the largest size up to `size` at which `text` is at most `maxWidth`
// wide; answers the extents.
cairo_text_extents_t fitText(cairo_t* cr, const std::string& text, const char* face, double size,
                             double maxWidth) {
  // The face is looked up by name among the installed fonts, with a substitute if it is missing,
  // so letter shapes and widths depend on the machine that draws.
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Text width grows nearly in step with font size, so one rescale is enough: text 400 wide at
  // size 100 with a limit of 300 is set at size 75. It is then measured again because callers
  // centre by the returned extents. Empty text has zero width and keeps the full size.
  if (e.width > maxWidth && e.width > 0) {
    cairo_set_font_size(cr, size * maxWidth / e.width);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  return e;
}

// Reads back the size that fitText settled on, which it doesn't return. cairo_set_font_size makes
// the font matrix a plain scale, so its yy entry is the size. Rim widths are taken from it so that
// they shrink along with the text.
double fontSize(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_font_matrix(cr, &m);
  return m.yy;
}

// Puts the path of `text` centred on (cx, cy) with the current font.
void centredTextPath(cairo_t* cr, const std::string& text, const cairo_text_extents_t& e, double cx,
                     double cy) {
  cairo_new_path(cr);
  // Text is drawn from its origin on the baseline, not from the corner of its ink, so the bearings
  // are taken off as well as half the size. With cx = 200, width 100 and x_bearing 4 the origin is
  // at 146 and the ink runs from 150 to 250.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, text.c_str());
}

// Game-logo lettering: a thick dark rim, a white inner rim, a warm gradient face and a gloss on
// its upper half.
void logoLettering(cairo_t* cr, const std::string& text, const char* face, double cx, double cy,
                   double size, double maxWidth, Rgb top, Rgb bottom) {
  // The clip set further down would crop whatever is drawn afterwards if it outlasted this
  // function.
  Saved keep(cr);
  cairo_text_extents_t e = fitText(cr, text, face, size, maxWidth);
  double rim = fontSize(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A drop shadow to the bottom-right, as lit from the top-left.
  centredTextPath(cr, text, e, cx + rim * 0.05, cy + rim * 0.07);
  setColor(cr, palette::kInk, 0.45);
  cairo_set_line_width(cr, rim * 0.26);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  centredTextPath(cr, text, e, cx, cy);
  setColor(cr, palette::kInk);
  // A stroke is centred on the outline, so only half its width shows outside the letter. At size
  // 100 the dark stroke reaches 12 out and the white one 5, which leaves a dark ring 7 wide. The
  // wider stroke has to come first, and the face last, to cover the inner halves.
  cairo_set_line_width(cr, rim * 0.24);
  cairo_stroke_preserve(cr);
  setColor(cr, kWhite);
  cairo_set_line_width(cr, rim * 0.1);
  cairo_stroke_preserve(cr);
  linearFill(cr, cy - e.height / 2, cy + e.height / 2, top, bottom, true);
  // The fill above kept the letter path so that it can become the clip here; the gloss rectangle
  // then shows only inside the letters. Clipping also clears the path, ready for that rectangle.
  cairo_clip(cr);
  // The lower edge lies at cy - 0.05 of the text height, so the gloss stops just above the middle.
  cairo_rectangle(cr, cx - e.width, cy - e.height / 2 - rim, e.width * 2, e.height * 0.45 + rim);
  setColor(cr, kWhite, 0.28);
  cairo_fill(cr);
}

// Plain lettering with a dark rim, for ribbons and the splash name.
void rimmedText(cairo_t* cr, const std::string& text, const char* face, double cx, double cy,
                double size, double maxWidth, Rgb fill, Rgb rim, double rimShare) {
  Saved keep(cr);
  cairo_text_extents_t e = fitText(cr, text, face, size, maxWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  centredTextPath(cr, text, e, cx, cy);
  // A share of 0 leaves the rim out altogether, and the `rim` colour is then ignored, as for the
  // splash name.
  if (rimShare > 0) {
    setColor(cr, rim);
    cairo_set_line_width(cr, fontSize(cr) * rimShare);
    cairo_stroke_preserve(cr);
  }
  setColor(cr, fill);
  cairo_fill(cr);
}

// --- the splash ---

void drawSplashLogo(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), cx = w / 2, cy = w * 0.4, r = w * 0.33;
  glow(cr, cx, cy, r * 1.35, r * 1.35, Rgb::hex(0xfff1b8), 0.8);
  ellipsePath(cr, cx, cy, r, r);
  shadeOutlined(cr, palette::kGold, cx, cy, r, r * 0.05);
  ellipsePath(cr, cx, cy, r * 0.84, r * 0.84);
  shadeOutlined(cr, Rgb::hex(0x7fcf63), cx, cy, r * 0.84, r * 0.04);
  // Two leaves behind the beetle: it lives in the fen.
  leafPath(cr, cx - r * 0.3, cy + r * 0.25, r * 0.9, r * 0.28, -40);
  fillOutlined(cr, Rgb::hex(0x3f9a35), Rgb::hex(0x1d5e27), r * 0.03);
  leafPath(cr, cx + r * 0.3, cy + r * 0.25, r * 0.9, r * 0.28, 40);
  fillOutlined(cr, Rgb::hex(0x4fb544), Rgb::hex(0x1d5e27), r * 0.03);
  // At this size the horn tip lies about 0.49 r above the centre and the feet 0.6 r below it, so
  // the beetle stays within the green disc of radius 0.84 r.
  beetle(cr, cx, cy + r * 0.12, r * 0.6, kBeetle);
  highlight(cr, cx - r * 0.5, cy - r * 0.55, r * 0.16, r * 0.09, 0.5);
  rimmedText(cr, "marrowfen", kLatinFace, cx, w * 0.88, w * 0.16, w * 0.8, Rgb::hex(0x2f6b2a),
             kWhite, 0);
}

// --- the title ---

void reed(cairo_t* cr, double x, double base, double height, double lean, bool head) {
  Rgb stem = Rgb::hex(0x4f8f3a);
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x + lean * 0.2, base - height * 0.4, x + lean * 0.7, base - height * 0.8,
                 x + lean, base - height);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  strokeOutlined(cr, stem, outlineOf(stem), height * 0.025, height * 0.008);
  if (!head) return;
  // The head sits on the upper stem and leaves the tip showing: it covers 0.76 to 0.96 of the
  // height. A reed 400 tall gets a head 24 wide and 80 long, centred 344 above its base.
  double hx = x + lean * 0.85, hy = base - height * 0.86;
  roundedRectPath(cr, hx - height * 0.03, hy - height * 0.1, height * 0.06, height * 0.2,
                  height * 0.03);
  shadeOutlined(cr, Rgb::hex(0x8a5530), hx, hy, height * 0.08, height * 0.008);
}

// Four overlapping flattened ellipses, painted one after another.
void cloud(cairo_t* cr, double x, double y, double s) {
  const double puffs[][3] = {{-0.5, 0.1, 0.35}, {0, -0.1, 0.5}, {0.5, 0.1, 0.38}, {0, 0.2, 0.4}};
  for (const auto& p : puffs) {
    ellipsePath(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s * 0.75);
    // The light is placed from the middle of the cloud, not of the puff, so all four puffs are
    // shaded alike and read as one body.
    fillShine(cr, kWhite, x - s * 0.3, y - s * 0.3, s * 1.2,
              {.light = 1.1, .middle = 0.6, .dark = 0.92});
    // fillShine leaves the path in place, as the banks in drawTitleBackground rely on. Without
    // this the next puff would be added to the old ones and they would be painted again.
    cairo_new_path(cr);
  }
}

void lilyPad(cairo_t* cr, double x, double y, double r, bool flower) {
  // Flattened by the view across the water, with the notch of a pad.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 0.42);
  cairo_move_to(cr, 0, 0);
  cairo_arc(cr, 0, 0, r, 0.3, kTau - 0.3);
  cairo_close_path(cr);
  // The path keeps its squashed shape after the restore, while the outline is stroked in unscaled
  // space and so has the same width all round. Stroking before the restore would thin it at the
  // top and bottom.
  cairo_restore(cr);
  fillOutlined(cr, Rgb::hex(0x58b24a), Rgb::hex(0x2a6a2a), r * 0.06);
  if (!flower) return;
  for (int i = 0; i < 6; ++i) {
    double a = kTau * i / 6;
    // The petal's turn is used in two units: radians in `a` for the small shift from the middle,
    // degrees for the leaf's own angle.
    leafPath(cr, x + std::cos(a) * r * 0.12, y - r * 0.12 + std::sin(a) * r * 0.06, r * 0.45,
             r * 0.14, i * 60.0 - 90);
    fillOutlined(cr, Rgb::hex(0xffa6c9), Rgb::hex(0xc0507a), r * 0.03);
  }
  ellipsePath(cr, x, y - r * 0.14, r * 0.1, r * 0.07);
  fillOutlined(cr, palette::kGold, palette::kGoldDark, r * 0.02);
}

void drawTitleBackground(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), horizon = h * 0.47;
  // Hills, glints, the front bank, grass, reeds and fireflies all draw from this one generator in
  // turn, so adding or removing a draw changes the layout of everything after it.
  Seeded rng("Sprites/title/bg");
  // The sky runs 40 past the horizon so that no gap opens behind the hills; the water later covers
  // the surplus.
  cairo_rectangle(cr, 0, 0, w, horizon + 40);
  linearFill(cr, 0, horizon, kSkyTop, Rgb::hex(0xfff0c8));
  glow(cr, w * 0.78, horizon - h * 0.08, w * 0.32, w * 0.32, Rgb::hex(0xfff6c0), 0.9);
  cloud(cr, w * 0.2, h * 0.07, w * 0.16);
  cloud(cr, w * 0.82, h * 0.16, w * 0.12);
  cloud(cr, w * 0.45, h * 0.3, w * 0.1);
  // Far hills, then nearer ones: bluer with distance.
  for (int layer = 0; layer < 2; ++layer) {
    Rgb hill = layer == 0 ? Rgb::hex(0x93c9a8) : Rgb::hex(0x62ad67);
    // With h = 1280 the far ridge points stand about 77 to 148 above the horizon and the near ones
    // 38 to 83, so the far hills show over the near ones.
    double top = horizon - (layer == 0 ? h * 0.06 : h * 0.03);
    // The end points lie outside the canvas and the base 30 below the horizon. The outline's sides
    // thus fall off the picture, and the water, which starts at horizon + 10, hides its bottom.
    std::vector<Point> rim = {{-20, horizon + 30}};
    for (int i = 0; i <= 8; ++i)
      rim.push_back({w * i / 8.0, top - rng.between(0, h * 0.035) * (layer == 0 ? 1.6 : 1)});
    rim.push_back({w + 20, horizon + 30});
    smoothPath(cr, rim);
    fillOutlined(cr, hill, outlineOf(hill), 3, 1);
  }
  // The fen's water, lighter where it meets the far bank.
  cairo_rectangle(cr, 0, horizon + 10, w, h - horizon);
  linearFill(cr, horizon, h, Rgb::hex(0x9fdbe6), kWater.scaled(0.75));
  setColor(cr, kWhite, 0.35);
  for (int i = 0; i < 26; ++i) {
    double y = rng.between(horizon + 30, h * 0.85), x = rng.between(0, w);
    // Glints lengthen towards the viewer for depth: the factor is about 0.52 just below the
    // horizon and 0.88 at 0.85 h.
    double len = rng.between(20, 70) * (0.5 + (y - horizon) / h);
    roundedRectPath(cr, x, y, len, 3, 1.5);
    cairo_fill(cr);
  }
  // Grassy banks on both sides and a low one in front.
  auto bank = [&](std::vector<Point> rim, Rgb grass) {
    smoothPath(cr, rim);
    // The light sits on the rim's first point, so each list has to start at the outer upper
    // corner. Both banks start and end 60 beyond the edge, which keeps the closing side of the
    // outline out of view.
    fillShine(cr, grass, rim.front().x, rim.front().y, w * 0.5);
    setColor(cr, outlineOf(grass));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  };
  bank({{-60, horizon + 40},
        {w * 0.22, horizon + 55},
        {w * 0.3, horizon + 110},
        {w * 0.1, horizon + 150},
        {-60, horizon + 170}},
       Rgb::hex(0x6cbf55));
  bank({{w + 60, horizon + 70},
        {w * 0.74, horizon + 90},
        {w * 0.68, horizon + 140},
        {w * 0.86, horizon + 185},
        {w + 60, horizon + 200}},
       Rgb::hex(0x66b850));
  lilyPad(cr, w * 0.32, h * 0.7, w * 0.07, true);
  lilyPad(cr, w * 0.7, h * 0.66, w * 0.05, false);
  lilyPad(cr, w * 0.58, h * 0.76, w * 0.06, true);
  lilyPad(cr, w * 0.16, h * 0.62, w * 0.04, false);
  std::vector<Point> front = {{-40, h * 0.86}};
  for (int i = 0; i <= 6; ++i) front.push_back({w * i / 6.0, h * 0.84 + rng.between(0, h * 0.025)});
  front.push_back({w + 40, h * 0.86});
  front.push_back({w + 40, h + 40});
  front.push_back({-40, h + 40});
  polygonPath(cr, front);
  linearFill(cr, h * 0.84, h, Rgb::hex(0x5fb24a), Rgb::hex(0x3c8a34));
  for (int i = 0; i < 70; ++i) {
    // The front bank's edge never dips below 0.865 h, so roots from 0.87 h down always stand on
    // grass. All 70 blades collect in one path and share the single stroke after the loop.
    double x = rng.between(0, w), y = rng.between(h * 0.87, h);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.between(-5, 5), y - rng.between(10, 22));
  }
  setColor(cr, Rgb::hex(0x2f7a2a));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Reeds framing the picture at both edges.
  for (int i = 0; i < 9; ++i) {
    // Bases lie 10 below the canvas so that the cut stems don't show. The right side negates the
    // lean, so reeds on both sides bend mostly inwards, and heads go to even reeds on the left and
    // odd ones on the right.
    double x = rng.between(-10, w * 0.16), height = rng.between(h * 0.28, h * 0.42);
    reed(cr, x, h + 10, height, rng.between(-10, 40), i % 2 == 0);
    double x2 = w - rng.between(-10, w * 0.16), height2 = rng.between(h * 0.26, h * 0.4);
    reed(cr, x2, h + 10, height2, -rng.between(-10, 40), i % 2 == 1);
  }
  // Fireflies over the water.
  for (int i = 0; i < 14; ++i) {
    // The limit of 0.82 h keeps them above the front bank, whose edge starts at 0.84 h. Being
    // painted last, they also shine in front of the reeds.
    double x = rng.between(w * 0.1, w * 0.9), y = rng.between(horizon + 40, h * 0.82);
    glow(cr, x, y, 14, 14, Rgb::hex(0xfff59a), 0.8);
    ellipsePath(cr, x, y, 3, 3);
    setColor(cr, Rgb::hex(0xfffbd8));
    cairo_fill(cr);
  }
}

// The title logo: the name in big lettering with a sprout on it, over a ribbon with a subtitle.
void drawTitleLogo(const Canvas& c, const std::string& name, const std::string& subtitle,
                   const char* face) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // The sprout growing from behind the name's first letter.
  cairo_move_to(cr, w * 0.16, h * 0.34);
  cairo_curve_to(cr, w * 0.15, h * 0.22, w * 0.17, h * 0.14, w * 0.2, h * 0.08);
  strokeOutlined(cr, Rgb::hex(0x4f9e3a), Rgb::hex(0x24552a), w * 0.012, w * 0.006);
  leafPath(cr, w * 0.2, h * 0.09, w * 0.1, w * 0.032, 55);
  fillOutlined(cr, kLeafGreen, Rgb::hex(0x1d5e27), w * 0.006);
  leafPath(cr, w * 0.19, h * 0.12, w * 0.08, w * 0.028, -60);
  fillOutlined(cr, Rgb::hex(0x6ccf58), Rgb::hex(0x1d5e27), w * 0.006);
  // Drawn after the sprout so that the letters cover the foot of its stem.
  logoLettering(cr, name, face, w / 2, h * 0.42, h * 0.42, w * 0.9, Rgb::hex(0xffe45c),
                Rgb::hex(0xf08a24));
  // The ribbon: a band with folded tails.
  double ry = h * 0.8, rh = h * 0.17, rw = w * 0.64, rx = w / 2 - rw / 2;
  Rgb red = Rgb::hex(0xd2473a);
  for (int side : {-1, 1}) {
    double ex = side < 0 ? rx : rx + rw;
    // Each tail is as tall as the band but hangs 0.2 rh lower, which makes it look folded behind.
    // The middle point is pulled in from 0.9 to 0.55 rh to cut the notch, about 19 deep on a
    // canvas 320 high.
    polygonPath(cr, {{ex, ry - rh * 0.3},
                     {ex + side * rh * 0.9, ry - rh * 0.3},
                     {ex + side * rh * 0.55, ry + rh * 0.2},
                     {ex + side * rh * 0.9, ry + rh * 0.7},
                     {ex, ry + rh * 0.7}});
    fillOutlined(cr, red.scaled(0.7), outlineOf(red), h * 0.012);
  }
  roundedRectPath(cr, rx, ry - rh / 2, rw, rh, rh * 0.2);
  cairo_pattern_t* band = cairo_pattern_create_linear(0, ry - rh / 2, 0, ry + rh / 2);
  cairo_pattern_add_color_stop_rgb(band, 0, 0.93, 0.42, 0.35);
  cairo_pattern_add_color_stop_rgb(band, 1, red.r * 0.85, red.g * 0.85, red.b * 0.85);
  cairo_set_source(cr, band);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(band);
  setColor(cr, outlineOf(red));
  cairo_set_line_width(cr, h * 0.012);
  cairo_stroke(cr);
  rimmedText(cr, subtitle, face, w / 2, ry, rh * 0.62, rw * 0.86, kWhite, outlineOf(red), 0.2);
}

// --- the opening ---

void drawRocketWreck(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  // The scorched ground it came down on.
  glow(cr, w * 0.5, h * 0.56, w * 0.46, h * 0.3, Rgb::hex(0x4a3a2a), 0.55);
  Saved keep(cr);
  // From here on the origin is the canvas centre and x runs along the rocket from tail to nose,
  // with R as half the hull's width. Y points down in cairo, so the negative angle lifts the nose
  // to the upper right. The scorch mark is painted before this and stays level.
  cairo_translate(cr, w * 0.5, h * 0.5);
  cairo_rotate(cr, -28 * kDeg);
  double L = w * 0.36, R = w * 0.13;
  Rgb hull = Rgb::hex(0xe8ecf2), red = Rgb::hex(0xe04a3a);
  // Fins at the tail, one bent.
  for (int side : {-1, 1}) {
    // The fins start at 0.8 R, inside the hull, which is painted over their inner edge. The longer
    // reach of 2.0 R against 1.6 R on one side is the bend.
    polygonPath(cr, {{-L * 0.7, side * R * 0.8},
                     {-L * 1.05, side * R * (side > 0 ? 2.0 : 1.6)},
                     {-L * 1.05, side * R * 0.6},
                     {-L * 0.95, side * R * 0.5}});
    fillOutlined(cr, red, outlineOf(red), w * 0.012);
  }
  // The hull, broken near the nose: the cone lies a little apart.
  cairo_move_to(cr, -L, -R);
  // The next four points zigzag between 0.36 L and 0.46 L for the torn edge. The cone's own edge
  // starts at 0.55 L, so the ground shows through between them.
  cairo_line_to(cr, L * 0.38, -R);
  cairo_line_to(cr, L * 0.46, -R * 0.3);
  cairo_line_to(cr, L * 0.36, R * 0.2);
  cairo_line_to(cr, L * 0.44, R);
  cairo_line_to(cr, -L, R);
  cairo_curve_to(cr, -L * 1.1, R * 0.6, -L * 1.1, -R * 0.6, -L, -R);
  cairo_close_path(cr);
  shadePath(cr, hull, -L * 0.4, -R * 0.5, L, Rgb::hex(0x6a7486), w * 0.014);
  roundedRectPath(cr, -L * 0.3, -R, L * 0.18, R * 2, 2);
  fillOutlined(cr, red, outlineOf(red), w * 0.008);
  ellipsePath(cr, L * 0.05, 0, R * 0.5, R * 0.5);
  shadeOutlined(cr, Rgb::hex(0x59b4e8), L * 0.05, 0, R * 0.5, w * 0.012);
  // Cracks across the hull.
  setColor(cr, Rgb::hex(0x3a3f4a));
  cairo_set_line_width(cr, w * 0.008);
  // Two separate cracks in one path, each starting on an edge of the hull and ending inside it.
  cairo_move_to(cr, -L * 0.55, -R);
  cairo_line_to(cr, -L * 0.5, -R * 0.3);
  cairo_line_to(cr, -L * 0.6, R * 0.2);
  cairo_move_to(cr, L * 0.25, R);
  cairo_line_to(cr, L * 0.18, R * 0.4);
  cairo_stroke(cr);
  // The nose cone, fallen off.
  cairo_move_to(cr, L * 0.6, -R * 0.9);
  cairo_curve_to(cr, L * 0.95, -R * 0.7, L * 1.1, -R * 0.1, L * 1.15, R * 0.1);
  cairo_curve_to(cr, L * 1.0, R * 0.5, L * 0.8, R * 0.95, L * 0.62, R * 1.0);
  cairo_line_to(cr, L * 0.55, R * 0.1);
  cairo_close_path(cr);
  shadeOutlined(cr, red, L * 0.8, -R * 0.3, R * 1.2, w * 0.012);
  // A curl of smoke from the break.
  for (int i = 0; i < 3; ++i) {
    // These offsets are in the tilted frame. The step of 0.08 L along the hull makes up for the
    // tilt: at w = 320 each puff lands about 26 higher on the canvas and only 4 further left, so
    // the smoke rises nearly straight while it grows and fades.
    ellipsePath(cr, L * (0.48 + 0.08 * i), -R * (1.5 + 0.6 * i), R * (0.4 + 0.1 * i),
                R * (0.32 + 0.08 * i));
    fillOutlined(cr, Rgb::hex(0xd8d8d8), Rgb::hex(0x9a9a9a), w * 0.006, 0.85 - 0.2 * i);
  }
}

// Only the width is read, so the picture has to be square. The pins have fixed pixel sizes and
// don't scale with the canvas as the body does.
void drawChip(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), s = w * 0.3;
  glow(cr, w / 2, w / 2, w * 0.48, w * 0.48, Rgb::hex(0x9affe0), 0.75);
  setColor(cr, palette::kGold);
  for (int i = 0; i < 3; ++i) {
    double o = (i - 1) * s * 0.55;
    // Each entry is a pin's x, y, width and height, in the order top, bottom, left, right. Naming
    // the array type on the first one lets the others be bare braces. Every pin runs 1 pixel under
    // the body, which is painted later, so no gap shows at the joint.
    for (auto [x, y, pw, ph] : {std::array<double, 4>{w / 2 + o - 2, w / 2 - s - 7, 4, 8},
                                {w / 2 + o - 2, w / 2 + s - 1, 4, 8},
                                {w / 2 - s - 7, w / 2 + o - 2, 8, 4},
                                {w / 2 + s - 1, w / 2 + o - 2, 8, 4}}) {
      cairo_rectangle(cr, x, y, pw, ph);
    }
  }
  cairo_fill(cr);
  roundedRectPath(cr, w / 2 - s, w / 2 - s, 2 * s, 2 * s, s * 0.25);
  shadeOutlined(cr, Rgb::hex(0x2fa88a), w / 2, w / 2, s * 1.2, w * 0.025);
  starPath(cr, w / 2, w / 2, s * 0.6, s * 0.28, 4, -90);
  shadeOutlined(cr, Rgb::hex(0xe6fff6), w / 2, w / 2, s * 0.6, w * 0.015);
}

// The clay body is closed by a straight line at 0.3 h from 0.7 w back to 0.3 w. The rim ellipse,
// spanning 0.28 w to 0.72 w at that height, is painted afterwards to hide it.
void drawPot(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Rgb clay = Rgb::hex(0xd07a3e);
  dropShadow(cr, w * 0.52, h * 0.88, w * 0.34, h * 0.07, 0.35);
  cairo_move_to(cr, w * 0.3, h * 0.3);
  cairo_curve_to(cr, w * 0.05, h * 0.45, w * 0.12, h * 0.85, w * 0.5, h * 0.88);
  cairo_curve_to(cr, w * 0.88, h * 0.85, w * 0.95, h * 0.45, w * 0.7, h * 0.3);
  cairo_close_path(cr);
  shadeOutlined(cr, clay, w * 0.4, h * 0.5, w * 0.45, w * 0.02);
  // A band of leaves round its belly.
  for (int i = 0; i < 5; ++i) {
    leafPath(cr, w * (0.26 + 0.12 * i), h * 0.6, w * 0.1, w * 0.035, i % 2 ? 60 : -60);
    fillOutlined(cr, Rgb::hex(0x6fae4a), Rgb::hex(0x2f5e22), w * 0.008);
  }
  ellipsePath(cr, w * 0.5, h * 0.3, w * 0.22, h * 0.07);
  fillOutlined(cr, clay.scaled(1.2), outlineOf(clay), w * 0.02);
  ellipsePath(cr, w * 0.5, h * 0.3, w * 0.15, h * 0.04);
  setColor(cr, Rgb::hex(0x3a2212));
  cairo_fill(cr);
  highlight(cr, w * 0.3, h * 0.45, w * 0.05, h * 0.09, 0.4);
}

// A strip of trodden earth across the fen; it repeats seamlessly left to right.
void drawPath(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c);
  Seeded rng("Sprites/op/path");
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  Rgb earth = Rgb::hex(0xc9a06a);
  // The colour is the same at every stop and only the opacity changes, so the strip fades out at
  // its top and bottom. It doesn't vary along x, so the earth itself meets at the side edges.
  cairo_pattern_add_color_stop_rgba(p, 0, earth.r, earth.g, earth.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.22, earth.r, earth.g, earth.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.78, earth.r, earth.g, earth.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, earth.r, earth.g, earth.b, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Pebbles and footprints, each drawn again one width away so the edges meet.
  for (int i = 0; i < 28; ++i) {
    // The range keeps whole pebbles on the fully opaque part of the strip, between 0.22 h and 0.78
    // h.
    double x = rng.between(0, w), y = rng.between(h * 0.28, h * 0.72), r = rng.between(3, 8);
    Rgb stone = Rgb::hex(0xa48b6c).scaled(rng.between(0.85, 1.15));
    // All random values are drawn before this loop so that the three copies match. With w = 512 a
    // pebble at x = 508 of radius 6 is cut at the right edge, and its copy at -4 supplies the
    // missing 2 pixels on the left.
    for (double shift : {-w, 0.0, w}) {
      ellipsePath(cr, x + shift, y, r, r * 0.75);
      fillOutlined(cr, stone, outlineOf(stone), 1.2);
    }
  }
}

void drawMessagePanel(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c), h = H(c), border = h * 0.05;
  roundedRectPath(cr, border, border * 1.4, w - 2 * border, h - 2 * border, h * 0.14);
  setColor(cr, palette::kInk, 0.3);
  cairo_fill(cr);
  // The frame's stroke is centred on this path, so the half-border inset puts its outer edge
  // exactly on the canvas edge at the top and left. The shadow shows as a strip of 0.4 border
  // below the frame, 5.2 at h = 260.
  roundedRectPath(cr, border / 2, border / 2, w - 2 * border, h - 2 * border, h * 0.14);
  setColor(cr, palette::kParchment);
  cairo_fill_preserve(cr);
  setColor(cr, palette::kWoodDark);
  cairo_set_line_width(cr, border);
  cairo_stroke(cr);
  roundedRectPath(cr, border * 1.4, border * 1.4, w - 3.8 * border, h - 3.8 * border, h * 0.1);
  setColor(cr, Rgb::hex(0xd9b77a));
  cairo_set_line_width(cr, border * 0.3);
  cairo_stroke(cr);
}

void drawNextMark(const Canvas& c) {
  double w = W(c), h = H(c);
  polygonPath(c.cr(), {{w * 0.15, h * 0.25}, {w * 0.85, h * 0.25}, {w * 0.5, h * 0.8}});
  shadeOutlined(c.cr(), palette::kGold, w * 0.5, h * 0.45, w * 0.45, w * 0.06);
}

// --- the window ---

void drawWindowIcon(const Canvas& c) {
  cairo_t* cr = c.cr();
  double w = W(c);
  roundedRectPath(cr, w * 0.04, w * 0.04, w * 0.92, w * 0.92, w * 0.22);
  // The path is kept so that the dark edge can be stroked along the same rounded square.
  linearFill(cr, 0, w, Rgb::hex(0x8be07a), Rgb::hex(0x2f8a3a), true);
  setColor(cr, Rgb::hex(0x1d5e27));
  cairo_set_line_width(cr, w * 0.04);
  cairo_stroke(cr);
  beetle(cr, w * 0.5, w * 0.56, w * 0.36, kBeetle);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. drawSplashLogo, drawChip and drawWindowIcon lay everything out from the width
// alone, so their entries need equal width and height.
const std::vector<Picture>& titlePictures() {
  static const std::vector<Picture> table = {
      {"Sprites/logo", 512, 512, drawSplashLogo},
      {"Sprites/title/bg", 720, 1280, drawTitleBackground},
      {"Sprites/ttl1", 640, 320,
       [](const Canvas& c) {
         // The lambda fixes the name, subtitle and face, since a table entry's draw function takes
         // only the canvas. The face serves both lines, so it must have glyphs for both.
         drawTitleLogo(c, "マローフェン", "むしたちの大ぼうけん", kKanaFace);
       }},
      {"Sprites/ttl2", 640, 320,
       [](const Canvas& c) { drawTitleLogo(c, "Marrowfen", "An Insect Adventure", kLatinFace); }},
      {"Sprites/op/rocket", 320, 320, drawRocketWreck},
      {"Sprites/op/chip", 96, 96, drawChip},
      {"Sprites/op/pot", 192, 192, drawPot},
      {"Sprites/op/path", 512, 192, drawPath},
      {"Sprites/op/msgpanel", 680, 260, drawMessagePanel},
      {"Sprites/op/next", 64, 64, drawNextMark},
      {"Sprites/icon", 128, 128, drawWindowIcon},
  };
  return table;
}

}  // namespace artgen
