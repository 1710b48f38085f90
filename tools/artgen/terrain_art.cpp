// The areas' ground tiles: seamless squares, every mark drawn again where it crosses an edge so
// that tiles laid side by side join without a seam.
#include "tools/artgen/terrain_art.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Draws the marks that the grounds are made of, on one canvas with one generator. A mark picks its
// size, colour and shape before it calls wrapped, and the callback only draws; a random draw
// inside the callback would make the copies differ and show a seam. The fields are open because
// some grounds draw shapes of their own with them.
class Tile {
 public:
  Tile(const Canvas& c, const std::string& key)
      : cr(c.cr()), w(c.width()), h(c.height()), rng(key) {}

  cairo_t* cr;
  double w, h;
  // The marks draw from it in turn, so adding or dropping a draw changes what is painted
  // afterwards.
  Seeded rng;

  // Calls draw(x, y) at the spot and at each copy shifted by a tile that can reach into view.
  template <class Draw>
  void wrapped(double x, double y, double reach, Draw&& draw) {
    // Nine places are tried. On a 512 tile, a mark at x 500 with reach 30 is also drawn at -12,
    // where it shows up to x 18, while the copy at 1012 is skipped. The reach must cover the whole
    // mark with its outline and shadow: too small cuts it at the seam, too large only costs extra
    // draws.
    for (double dx : {-w, 0.0, w})
      for (double dy : {-h, 0.0, h}) {
        double px = x + dx, py = y + dy;
        if (px + reach < 0 || px - reach > w || py + reach < 0 || py - reach > h) continue;
        draw(px, py);
      }
  }
  double x() { return rng.between(0, w); }
  double y() { return rng.between(0, h); }

  // Covers the whole canvas, so it has to come before the other marks.
  void base(Rgb c) {
    setColor(cr, c);
    cairo_paint(cr);
  }
  // Soft blotches of lighter and darker ground, so a large field does not look flat.
  void patches(Rgb c, int n, double rMin, double rMax, double spread = 0.18) {
    // The alpha falls to 0 at r, so a patch has no hard rim. A spread of 0.2 gives tones from 0.8
    // to 1.2 times the colour; 0 leaves the colour as it is.
    for (int i = 0; i < n; ++i) {
      double r = rng.between(rMin, rMax);
      Rgb tone = c.scaled(rng.between(1 - spread, 1 + spread));
      double alpha = rng.between(0.25, 0.55);
      wrapped(x(), y(), r, [&](double px, double py) {
        cairo_pattern_t* p = cairo_pattern_create_radial(px, py, 0, px, py, r);
        cairo_pattern_add_color_stop_rgba(p, 0, tone.r, tone.g, tone.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, tone.r, tone.g, tone.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, px, py, r, 0, kTau);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      });
    }
  }
  void tufts(Rgb c, int n, double size, double hueSpread = 12) {
    for (int i = 0; i < n; ++i) {
      Rgb blade = c.hueShifted(rng.between(-hueSpread, hueSpread)).scaled(rng.between(0.8, 1.2));
      double s = size * rng.between(0.7, 1.3);
      int blades = 3 + rng.pick(3);
      wrapped(x(), y(), s * 1.5, [&](double px, double py) {
        for (int b = 0; b < blades; ++b) {
          // Fans the blades evenly about the middle: five blades with s 10 lean by -7, -3.5, 0,
          // 3.5 and 7. That and the height s stay within the reach of 1.5 s.
          double lean = (b - (blades - 1) / 2.0) * s * 0.35;
          cairo_move_to(cr, px + lean * 0.2 - s * 0.08, py);
          quadTo(px + lean * 0.5, py - s * 0.6, px + lean, py - s);
          quadTo(px + lean * 0.5 + s * 0.06, py - s * 0.55, px + lean * 0.2 + s * 0.08, py);
          cairo_close_path(cr);
        }
        // Stroked before the fill, which then covers the inner half of the line and leaves a thin
        // dark rim.
        setColor(cr, blade.scaled(0.7));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke_preserve(cr);
        setColor(cr, blade);
        cairo_fill(cr);
      });
    }
  }
  void pebbles(Rgb c, int n, double rMin, double rMax) {
    for (int i = 0; i < n; ++i) {
      double r = rng.between(rMin, rMax), squash = rng.between(0.6, 0.9);
      Rgb stone = c.scaled(rng.between(0.8, 1.25));
      // The reach of 2 r leaves room for the shadow, which lies a little down and to the right.
      wrapped(x(), y(), r * 2, [&](double px, double py) {
        ellipsePath(cr, px + r * 0.15, py + r * 0.25, r, r * squash);
        setColor(cr, stone.scaled(0.45), 0.35);
        cairo_fill(cr);
        ellipsePath(cr, px, py, r, r * squash);
        shadePath(cr, stone, px, py, r, stone.scaled(0.6), std::max(0.8, r * 0.12));
      });
    }
  }
  // The list must not be empty, since a colour is picked from it by index; the same goes for
  // flowers.
  void leaves(const std::vector<Rgb>& colours, int n, double size) {
    for (int i = 0; i < n; ++i) {
      Rgb c = colours[rng.pick(int(colours.size()))].scaled(rng.between(0.85, 1.15));
      double len = size * rng.between(0.7, 1.3), a = rng.between(0, kTau);
      wrapped(x(), y(), len, [&](double px, double py) {
        // The leaf is drawn around the origin, so the move and turn must be undone before the next
        // copy, or the shifts would add up.
        Saved keep(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, len / 2);
        cairo_curve_to(cr, len * 0.4, len * 0.2, len * 0.35, -len * 0.3, 0, -len / 2);
        cairo_curve_to(cr, -len * 0.35, -len * 0.3, -len * 0.4, len * 0.2, 0, len / 2);
        cairo_close_path(cr);
        setColor(cr, c.scaled(0.35), 0.25);
        cairo_save(cr);
        cairo_translate(cr, 1.5, 2.5);
        cairo_fill_preserve(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, len / 2);
        cairo_curve_to(cr, len * 0.4, len * 0.2, len * 0.35, -len * 0.3, 0, -len / 2);
        cairo_curve_to(cr, -len * 0.35, -len * 0.3, -len * 0.4, len * 0.2, 0, len / 2);
        cairo_close_path(cr);
        fillOutlined(cr, c, c.scaled(0.55), 1);
        // The vein starts at 0.55 of the length, past the leaf's end at 0.5, and sticks out as a
        // short stalk.
        cairo_move_to(cr, 0, len * 0.55);
        cairo_line_to(cr, 0, -len * 0.4);
        setColor(cr, c.scaled(0.6), 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      });
    }
  }
  void dots(Rgb c, int n, double rMin, double rMax, double alpha = 1) {
    for (int i = 0; i < n; ++i) {
      double r = rng.between(rMin, rMax);
      wrapped(x(), y(), r, [&](double px, double py) {
        ellipsePath(cr, px, py, r, r);
        setColor(cr, c, alpha);
        cairo_fill(cr);
      });
    }
  }
  void flowers(const std::vector<Rgb>& colours, int n, double size) {
    for (int i = 0; i < n; ++i) {
      Rgb petal = colours[rng.pick(int(colours.size()))];
      double s = size * rng.between(0.8, 1.2);
      wrapped(x(), y(), s * 2, [&](double px, double py) {
        // The petals sit s from the centre with radius 0.7 s, so neighbours overlap and the flower
        // ends at 1.7 s, inside its reach. The gap they leave in the middle, about 0.43 s at its
        // widest, is covered by the yellow centre of 0.5 s.
        for (int k = 0; k < 5; ++k) {
          double a = k * kTau / 5;
          ellipsePath(cr, px + std::cos(a) * s, py + std::sin(a) * s, s * 0.7, s * 0.7);
        }
        fillOutlined(cr, petal, petal.scaled(0.6), 0.8);
        ellipsePath(cr, px, py, s * 0.5, s * 0.5);
        setColor(cr, Rgb::hex(0xffd23a));
        cairo_fill(cr);
      });
    }
  }
  // A wavy line across the whole tile: whole waves, so it joins itself at the edges.
  void waveLine(double y0, double amplitude, int waves, double phase, Rgb c, double alpha,
                double width) {
    // The line spans the full width, so copies are needed only above and below. As waves is an
    // integer, the sine has the same value at i 0 and i 128, and the two ends meet at one height.
    for (double dy : {-h, 0.0, h}) {
      for (int i = 0; i <= 128; ++i) {
        double px = w * i / 128,
               py = y0 + dy + amplitude * std::sin(kTau * waves * i / 128 + phase);
        if (i == 0)
          cairo_move_to(cr, px, py);
        else
          cairo_line_to(cr, px, py);
      }
      setColor(cr, c, alpha);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    }
  }
  // A meandering line (a crack, a root) from a point, wrapped.
  void meander(double length, int steps, Rgb c, double width, double alpha) {
    // The turns are drawn once, before wrapping, so the copies share one shape. The steps add up
    // to length, so no point lies further than that from the start, and length can serve as the
    // reach.
    std::vector<Point> path{{x(), y()}};
    double a = rng.between(0, kTau);
    for (int i = 0; i < steps; ++i) {
      a += rng.between(-0.8, 0.8);
      Point last = path.back();
      path.push_back(
          {last.x + std::cos(a) * length / steps, last.y + std::sin(a) * length / steps});
    }
    wrapped(path[0].x, path[0].y, length, [&](double px, double py) {
      double dx = px - path[0].x, dy = py - path[0].y;
      for (size_t i = 0; i < path.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, path[i].x + dx, path[i].y + dy);
      setColor(cr, c, alpha);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    });
  }

 private:
  // Turns a quadratic curve into the cubic that cairo takes, with controls two thirds of the way
  // from each end to the quadratic's control. From 0,0 by 3,3 to 6,0 they are 2,2 and 4,2. The
  // path must already have a current point.
  void quadTo(double cx, double cy, double x, double y) {
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                   y + 2.0 / 3 * (cy - y), x, y);
  }
};

// Dark, larger tufts go down first, lighter and smaller ones over them, and the flowers last.
void meadow(Tile& t) {
  t.base(Rgb::hex(0x6cc04a));
  t.patches(Rgb::hex(0x6cc04a), 40, 30, 90, 0.2);
  t.tufts(Rgb::hex(0x4e9e36), 160, 14);
  t.tufts(Rgb::hex(0x8ad85a), 60, 10);
  t.flowers({Rgb::hex(0xffffff), Rgb::hex(0xfff07a), Rgb::hex(0xffa8d0)}, 16, 3.5);
}

void desert(Tile& t) {
  Rgb sand = Rgb::hex(0xf0cf8a);
  t.base(sand);
  t.patches(sand, 30, 40, 110, 0.1);
  for (int i = 0; i < 14; ++i) {
    double y = t.h * i / 14 + t.rng.between(-8, 8);
    int waves = 2 + t.rng.pick(3);
    double phase = t.rng.between(0, kTau), amp = t.rng.between(6, 14);
    t.waveLine(y, amp, waves, phase, sand.scaled(0.8), 0.55, 3);
    t.waveLine(y - 3, amp, waves, phase, sand.scaled(1.25), 0.6, 2);
  }
  t.pebbles(Rgb::hex(0xc89a62), 14, 2, 5);
}

void jungle(Tile& t) {
  Rgb soil = Rgb::hex(0x4a5a2a);
  t.base(soil);
  t.patches(Rgb::hex(0x3a6a2a), 40, 30, 100, 0.25);
  // Roots come before the leaves, which then partly hide them.
  for (int i = 0; i < 8; ++i) t.meander(160, 10, Rgb::hex(0x5a3a1e), 5, 0.7);
  t.leaves({Rgb::hex(0x2f8a3a), Rgb::hex(0x3aa048), Rgb::hex(0x226a30), Rgb::hex(0x5ab050)}, 90,
           34);
  t.tufts(Rgb::hex(0x58b048), 50, 12);
}

void forest(Tile& t) {
  Rgb soil = Rgb::hex(0x8a6a42);
  t.base(soil);
  t.patches(soil, 40, 30, 90, 0.2);
  for (int i = 0; i < 10; ++i) t.meander(60, 4, Rgb::hex(0x5a3e22), 3, 0.8);
  t.leaves({Rgb::hex(0xe8892a), Rgb::hex(0xc8542a), Rgb::hex(0xe8c04a), Rgb::hex(0x8aa040),
            Rgb::hex(0xa8602a)},
           110, 22);
  t.tufts(Rgb::hex(0x6a9a3a), 24, 10);
}

void snow(Tile& t) {
  Rgb snow = Rgb::hex(0xeef4fc);
  t.base(snow);
  t.patches(Rgb::hex(0xc8dcf0), 30, 40, 110, 0.05);
  t.patches(Rgb::hex(0xffffff), 20, 30, 80, 0);
  t.dots(Rgb::hex(0xb8d0ea), 50, 1.5, 4, 0.6);
  t.dots(Rgb::hex(0xffffff), 80, 1, 2.2, 0.95);
  t.pebbles(Rgb::hex(0x9aa8b8), 6, 3, 6);
}

void marsh(Tile& t) {
  Rgb mud = Rgb::hex(0x6a7a42);
  t.base(mud);
  t.patches(Rgb::hex(0x5a6a3a), 40, 30, 90, 0.2);
  // Pools of standing water with a light sheen.
  for (int i = 0; i < 12; ++i) {
    std::vector<Point> pool;
    double r = t.rng.between(24, 60);
    // The corners are fixed before wrapped is called, so the copies match. The smaller factors for
    // y make the pool flatter than it is wide.
    for (int k = 0; k < 8; ++k)
      pool.push_back({std::cos(k * kTau / 8) * r * t.rng.between(0.7, 1.2),
                      std::sin(k * kTau / 8) * r * t.rng.between(0.5, 0.9)});
    // Corners lie at most 1.2 r away; the reach of 1.3 r leaves a margin for the curve and its
    // outline.
    t.wrapped(t.x(), t.y(), r * 1.3, [&](double px, double py) {
      std::vector<Point> at;
      for (Point p : pool) at.push_back({p.x + px, p.y + py});
      smoothPath(t.cr, at);
      setColor(t.cr, Rgb::hex(0x4a8a8a), 0.85);
      cairo_fill_preserve(t.cr);
      setColor(t.cr, Rgb::hex(0x3a4a2a), 0.7);
      cairo_set_line_width(t.cr, 2);
      cairo_stroke(t.cr);
      ellipsePath(t.cr, px - r * 0.25, py - r * 0.2, r * 0.35, r * 0.12);
      setColor(t.cr, Rgb::hex(0xd0f0f0), 0.45);
      cairo_fill(t.cr);
    });
  }
  t.tufts(Rgb::hex(0x8aa84a), 90, 18);
  t.dots(Rgb::hex(0x9ac85a), 30, 3, 6, 0.8);
}

void canyon(Tile& t) {
  Rgb rock = Rgb::hex(0xd0743a);
  t.base(rock);
  // Bands of rock laid down over ages, every band a little different.
  for (int i = 0; i < 16; ++i) {
    double y = t.h * i / 16;
    Rgb band = rock.hueShifted(t.rng.between(-10, 10)).scaled(t.rng.between(0.82, 1.18));
    // On a 512 tile the bands start 32 pixels apart and are 34 wide, so straight ones would
    // overlap by 2; where their waves part, the base colour shows.
    t.waveLine(y, t.rng.between(4, 12), 1 + t.rng.pick(3), t.rng.between(0, kTau), band, 0.8,
               t.h / 16 + 2);
  }
  t.patches(rock, 20, 40, 100, 0.15);
  for (int i = 0; i < 10; ++i) t.meander(90, 6, Rgb::hex(0x7a3a1a), 2, 0.7);
  t.pebbles(Rgb::hex(0xb8643a), 26, 3, 8);
  t.leaves({Rgb::hex(0xe8a03a), Rgb::hex(0xd05a2a)}, 14, 16);
}

void dusk(Tile& t) {
  Rgb grass = Rgb::hex(0x9a8a4a);
  t.base(grass);
  t.patches(Rgb::hex(0x8a6a7a), 30, 40, 110, 0.2);
  t.patches(Rgb::hex(0xc89a4a), 20, 30, 80, 0.2);
  t.tufts(Rgb::hex(0xc8a04a), 150, 16, 18);
  t.tufts(Rgb::hex(0x8a6a8a), 60, 12, 10);
  t.flowers({Rgb::hex(0xf0c0e0), Rgb::hex(0xffe0a0)}, 10, 3);
}

void volcanic(Tile& t) {
  Rgb ash = Rgb::hex(0x4a4448);
  t.base(ash);
  t.patches(ash, 40, 30, 100, 0.25);
  // Cracks glow from the heat below: a wide dim glow, then a bright core.
  // Few enough that fighters still read against them.
  for (int i = 0; i < 10; ++i) {
    // Putting this copy back makes the second meander repeat the first one's draws, so the bright
    // core follows the middle of the glow. Both calls must keep the same length and steps. The
    // generator ends up past this crack, so the next one takes new draws.
    Seeded keep = t.rng;
    t.meander(150, 9, Rgb::hex(0xe8501a), 8, 0.25);
    t.rng = keep;
    t.meander(150, 9, Rgb::hex(0xf09a30), 2.5, 0.75);
  }
  t.pebbles(Rgb::hex(0x3a3436), 30, 3, 9);
  t.dots(Rgb::hex(0xffa040), 20, 1, 2.2, 0.9);
}

void highland(Tile& t) {
  Rgb grout = Rgb::hex(0x4a5a5a);
  t.base(grout);
  // Slabs on a jittered grid, indexed modulo the grid so the pattern tiles.
  const int n = 6;
  // One cell size serves both axes, so the tile must be square.
  double cell = t.w / n;
  std::vector<Point> jitter(n * n);
  for (auto& j : jitter) j = {t.rng.between(-0.12, 0.12) * cell, t.rng.between(-0.12, 0.12) * cell};
  auto corner = [&](int i, int j) {
    // In C++ -1 % 6 is -1, so n is added before the second %: index -1 becomes 5, and 6 becomes 0.
    // A corner on the right edge thus gets the jitter of its partner on the left.
    Point p = jitter[((i % n + n) % n) * n + ((j % n + n) % n)];
    return Point{i * cell + p.x, j * cell + p.y};
  };
  // Runs one slab past the tile on each side, so that slabs leaning in over the edge are drawn
  // too.
  for (int i = -1; i <= n; ++i)
    for (int j = -1; j <= n; ++j) {
      Point a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
      Point mid{(a.x + c.x) / 2, (a.y + c.y) / 2};
      // Pulls a point a tenth of the way to the slab's middle, which leaves a joint of about 8.5
      // pixels for the grout.
      auto in = [&](Point p) {
        return Point{mid.x + (p.x - mid.x) * 0.9, mid.y + (p.y - mid.y) * 0.9};
      };
      // Keyed by the wrapped index, so a slab and its copy past the edge get the same tone.
      Seeded tone(std::to_string((i % n + n) % n) + "," + std::to_string((j % n + n) % n));
      Rgb slab = Rgb::hex(0x8a98a0).scaled(tone.between(0.85, 1.12));
      smoothPath(t.cr, {in(a), in({(a.x + b.x) / 2, (a.y + b.y) / 2}), in(b),
                        in({(b.x + c.x) / 2, (b.y + c.y) / 2}), in(c),
                        in({(c.x + d.x) / 2, (c.y + d.y) / 2}), in(d),
                        in({(d.x + a.x) / 2, (d.y + a.y) / 2})});
      shadePath(t.cr, slab, mid.x, mid.y, cell * 0.55, slab.scaled(0.55), 2);
    }
  t.dots(Rgb::hex(0x6a9a5a), 40, 2, 6, 0.75);
  t.tufts(Rgb::hex(0x6a8a5a), 40, 10);
  // Rain-wet sheen.
  t.dots(Rgb::hex(0xe0f0ff), 30, 1.5, 4, 0.35);
}

void seabed(Tile& t) {
  Rgb sand = Rgb::hex(0xe6d8a8);
  t.base(sand);
  t.patches(Rgb::hex(0xa8d0c8), 30, 50, 120, 0.1);
  t.pebbles(Rgb::hex(0xd8c090), 20, 2, 5);
  // Light caustics: two families of wavy lines, each a whole number of waves across the tile.
  for (int family = 0; family < 2; ++family)
    for (int i = 0; i < 8; ++i) {
      // Family 0 runs across and family 1 runs down. The wave is fixed before the two passes, so
      // the narrow bright line lies on the wide faint one.
      double at = (family ? t.w : t.h) * i / 8 + t.rng.between(-10, 10);
      double amp = t.rng.between(10, 22), phase = t.rng.between(0, kTau);
      int waves = 2 + t.rng.pick(3);
      for (int pass = 0; pass < 2; ++pass) {
        // Both families shift and run by t.w, so this needs a square tile as well.
        for (double d : {-t.w, 0.0, t.w}) {
          for (int k = 0; k <= 128; ++k) {
            double s = t.w * k / 128, o = at + d + amp * std::sin(kTau * waves * k / 128 + phase);
            double px = family ? o : s, py = family ? s : o;
            (k ? cairo_line_to : cairo_move_to)(t.cr, px, py);
          }
          setColor(t.cr, Rgb::hex(0xffffff), pass ? 0.32 : 0.1);
          cairo_set_line_width(t.cr, pass ? 2.5 : 8);
          cairo_stroke(t.cr);
        }
      }
    }
  t.dots(Rgb::hex(0xf8f0e0), 14, 2, 4, 0.9);
}

using Ground = void (*)(Tile&);

// The path is both the picture's name and the generator's key, so a new number also changes how
// the ground looks. The lambda holds path by value because it can run after this function has
// returned, and its new Tile starts the draws afresh.
Picture ground(int n, Ground paint) {
  std::string path = "btls/ground" + std::to_string(n);
  return {path, 512, 512, [path, paint](const Canvas& c) {
            Tile t(c, path);
            paint(t);
          }};
}

}  // namespace

const std::vector<Picture>& terrainPictures() {
  static const std::vector<Picture> table = [] {
    std::vector<Picture> all = {
        ground(1, meadow),   ground(2, desert),    ground(3, jungle),  ground(4, forest),
        ground(5, snow),     ground(6, marsh),     ground(7, canyon),  ground(8, dusk),
        ground(9, volcanic), ground(10, highland), ground(11, seabed),
    };
    // The decorations are copied in behind the grounds, so one list holds both.
    for (const Picture& p : decorationPictures()) all.push_back(p);
    return all;
  }();
  return table;
}

}  // namespace artgen
