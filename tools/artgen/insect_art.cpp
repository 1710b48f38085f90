#include "tools/artgen/insect_art.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/insect_parts.h"

namespace artgen {

namespace {

void drawInsect(cairo_t* cr, const InsectStyle& s, int frame) {
  if (s.kind == InsectKind::Butterfly)
    drawButterfly(cr, s, frame);
  else
    drawBeetle(cr, s, frame);
}

// Draws `paint` (in its own units, turned by `pose`) scaled to fit a box `w` by `h` centred at
// (cx, cy); `box` is what `pose` and `paint` ink, measured beforehand.
void fitted(cairo_t* cr, const Box& box, double cx, double cy, double w, double h, double share,
            const std::function<void(cairo_t*)>& pose, const std::function<void(cairo_t*)>& paint) {
  double k = std::min(w / box.w, h / box.h) * share;
  Saved keep(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(box.x + box.w / 2), -(box.y + box.h / 2));
  pose(cr);
  paint(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  starPath(cr, x, y, r, r * 0.22, 4);
  setColor(cr, c, alpha);
  cairo_fill(cr);
}

Rgb backdropOf(const InsectStyle& s) {
  Rgb base = s.kind == InsectKind::Butterfly ? Rgb::hex(0xc4e4f8)
             : s.kind == InsectKind::Stag    ? Rgb::hex(0xf6dca6)
                                             : Rgb::hex(0xcdeab4);
  return base.mixed(s.shell.hueShifted(180).scaled(1.5), 0.18);
}

}  // namespace

void drawInsectFrames(const Canvas& first, const Canvas& second, const InsectStyle& s,
                      double turnDegrees) {
  auto pose = [&](cairo_t* cr) { cairo_rotate(cr, turnDegrees * kDeg); };
  Box box;
  for (int frame : {1, 2})
    box = box.united(inkBox([&](cairo_t* cr) {
      pose(cr);
      drawInsect(cr, s, frame);
    }));
  // The crowned glow: room for the glow inside the picture, so it never touches the edge.
  const double glow = s.crowned() ? 4.5 : 0, margin = 3 + glow;
  for (int frame : {1, 2}) {
    const Canvas& c = frame == 1 ? first : second;
    cairo_t* cr = c.cr();
    if (glow > 0) cairo_push_group(cr);
    fitted(cr, box, c.width() / 2.0, c.height() / 2.0, c.width() - 2 * margin,
           c.height() - 2 * margin, s.size, pose, [&](cairo_t* cr2) { drawInsect(cr2, s, frame); });
    if (glow > 0) {
      cairo_pattern_t* insect = cairo_pop_group(cr);
      // The insect's own outline grown outwards in rings, fainter the further out: gold, and
      // a warm dark edge next to the insect so the glow reads on pale ground as on dark.
      struct Ring {
        double radius, alpha;
        Rgb colour;
      };
      const Rgb gold = Rgb::hex(0xffc232), ember = Rgb::hex(0x8a3c08);
      for (const Ring& ring :
           {Ring{glow, 0.25, gold}, Ring{glow * 0.62, 0.38, gold}, Ring{glow * 0.3, 0.55, ember}})
        for (int k = 0; k < 12; ++k) {
          Saved keep(cr);
          cairo_translate(cr, std::cos(k * 30 * kDeg) * ring.radius,
                          std::sin(k * 30 * kDeg) * ring.radius);
          setColor(cr, ring.colour, ring.alpha);
          cairo_mask(cr, insect);
        }
      cairo_set_source(cr, insect);
      cairo_paint(cr);
      cairo_pattern_destroy(insect);
    }
  }
}

void drawInsectFace(const Canvas& canvas, const InsectStyle& s) {
  cairo_t* cr = canvas.cr();
  double w = canvas.width(), h = canvas.height(), cx = w / 2, cy = h / 2;
  double r = std::min(w, h) * 0.46;
  Rgb back = backdropOf(s);

  // The backdrop: a soft disc, a low hill of ground, a few blurred lights.
  ellipsePath(cr, cx, cy, r, r);
  cairo_pattern_t* disc =
      cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
  Rgb light = back.mixed({1, 1, 1}, 0.55), edge = back.scaled(0.9);
  cairo_pattern_add_color_stop_rgb(disc, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(disc, 1, edge.r, edge.g, edge.b);
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
  {
    Saved keep(cr);
    ellipsePath(cr, cx, cy, r, r);
    cairo_clip(cr);
    if (s.gilded()) {
      // Rays behind the rarest insects.
      for (int i = 0; i < 12; ++i) {
        double a0 = (i * 30 - 4) * kDeg, a1 = (i * 30 + 8) * kDeg;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * r * 1.5, cy + std::sin(a0) * r * 1.5);
        cairo_line_to(cr, cx + std::cos(a1) * r * 1.5, cy + std::sin(a1) * r * 1.5);
        cairo_close_path(cr);
      }
      setColor(cr, palette::kGold.mixed({1, 1, 1}, 0.4), 0.35);
      cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy + r * 1.05, r * 1.3, r * 0.55);
    setColor(cr, back.scaled(0.82), 0.7);
    cairo_fill(cr);
    Seeded bokeh("face-lights");
    for (int i = 0; i < 6; ++i) {
      double bx = cx + r * bokeh.between(-0.8, 0.8), by = cy + r * bokeh.between(-0.8, 0.2);
      double br = r * bokeh.between(0.05, 0.12);
      ellipsePath(cr, bx, by, br, br);
      setColor(cr, {1, 1, 1}, 0.28);
      cairo_fill(cr);
    }
  }

  // The insect turned three-quarters: rotated and a little foreshortened, casting a shadow.
  auto pose = [&](cairo_t* cr2) {
    cairo_scale(cr2, 1, 0.88);
    cairo_rotate(cr2, (s.kind == InsectKind::Butterfly ? -18 : -32) * kDeg);
  };
  auto paint = [&](cairo_t* cr2) { drawInsect(cr2, s, 1); };
  Box box = inkBox([&](cairo_t* cr2) {
    pose(cr2);
    paint(cr2);
  });
  double room = r * 1.72;
  cairo_push_group(cr);
  fitted(cr, box, cx, cy + r * 0.02, room, room, 1, pose, paint);
  paintShadowed(cr, cairo_pop_group(cr), r * 0.05, r * 0.08, back.scaled(0.35), 0.3,
                [&](cairo_t* cr2) { ellipsePath(cr2, cx, cy, r, r); });

  // The ring: plain, silver from rarity 4, gold from 7, with sparkles on the rarer ones.
  ellipsePath(cr, cx, cy, r, r);
  cairo_pattern_t* ring = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  // A common one's ring is a soft shade of its backdrop, so silver and gold stand out from it.
  Rgb a = s.gilded()   ? palette::kGold.scaled(1.3)
          : s.glossy() ? Rgb::hex(0xffffff)
                       : back.scaled(1.3);
  Rgb z = s.gilded() ? palette::kGoldDark : s.glossy() ? Rgb::hex(0x667890) : back.scaled(0.78);
  cairo_pattern_add_color_stop_rgb(ring, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(ring, 1, z.r, z.g, z.b);
  cairo_set_source(cr, ring);
  cairo_set_line_width(cr, r * (s.gilded() ? 0.085 : s.glossy() ? 0.075 : 0.05));
  cairo_stroke(cr);
  cairo_pattern_destroy(ring);
  if (s.glossy()) {
    Rgb glint = s.gilded() ? Rgb::hex(0xfff6c8) : Rgb{1, 1, 1};
    sparkle(cr, cx - r * 0.72, cy - r * 0.7, r * 0.13, glint, 0.95);
    sparkle(cr, cx + r * 0.78, cy + r * 0.52, r * 0.09, glint, 0.85);
    if (s.gilded()) sparkle(cr, cx + r * 0.66, cy - r * 0.78, r * 0.1, glint, 0.9);
  }
  // Rivets round the ring of the armoured; the crown on top of the rarest's.
  if (s.armoured())
    for (int i = 0; i < 8; ++i) {
      double a = (i * 45 + 22.5) * kDeg, x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
      ellipsePath(cr, x, y, r * 0.05, r * 0.05);
      shadePath(cr, palette::kGold.scaled(1.2), x, y, r * 0.05, palette::kGoldDark, r * 0.012);
    }
  if (s.crowned()) drawCrown(cr, cx, cy - r * 0.84, r * 0.46);
}

}  // namespace artgen
