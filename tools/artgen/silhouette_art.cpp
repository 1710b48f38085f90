#include "tools/artgen/silhouette_art.h"

#include <algorithm>

#include "tools/artgen/insect_parts.h"

namespace artgen {

namespace {

constexpr int kSize = 256;  // as the faces, so the two share a window's size

void drawPosed(cairo_t* cr, const InsectStyle& s) {
  // Three-quarters, as the insect sits on its face.
  cairo_scale(cr, 1, 0.88);
  cairo_rotate(cr, (s.kind == InsectKind::Butterfly ? -18 : -32) * kDeg);
  if (s.kind == InsectKind::Butterfly)
    drawButterfly(cr, s, 1);
  else
    drawBeetle(cr, s, 1);
}

}  // namespace

void drawInsectSilhouette(const Canvas& canvas, const InsectStyle& s) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width(), h = canvas.height();
  const Box box = inkBox([&](cairo_t* cr2) { drawPosed(cr2, s); });
  if (box.w <= 0 || box.h <= 0) return;
  // The room the face leaves its insect: most of the window, a margin all round.
  const double room = std::min(w, h) * 0.79;
  const double k = std::min(room / box.w, room / box.h);
  cairo_push_group(cr);
  {
    Saved keep(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(box.x + box.w / 2), -(box.y + box.h / 2));
    drawPosed(cr, s);
  }
  cairo_pattern_t* insect = cairo_pop_group(cr);
  // Twice through the insect's own coverage, so thin wings and soft edges come out solid and
  // only the outermost pixels stay soft.
  const Rgb ink = Rgb::hex(0x1c1a26);
  for (int pass = 0; pass < 2; ++pass) {
    setColor(cr, ink);
    cairo_mask(cr, insect);
  }
  cairo_pattern_destroy(insect);
}

Picture insectSilhouette(const InsectRow& row) {
  return {"Char/" + row.img + "_sil", kSize, kSize,
          [style = InsectStyle::of(row)](const Canvas& c) { drawInsectSilhouette(c, style); }};
}

}  // namespace artgen
