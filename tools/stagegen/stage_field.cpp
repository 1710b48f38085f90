/*
 * Turns one area's table entry into scene objects and the engine's navigation data. buildField is
 * the way in: it calls a helper for each layer, then adds the markers and the walkable polygons,
 * all in world units around the field's centre at (0, 0). The strewing and the navigation cuts
 * take an obstacle's place from footCentre, while its colliders get the same point as an offset
 * from the picture, so the two must change together. Scatter and edge row use separate seeds made
 * from the area number, so editing one leaves the other's layout alone.
 */
#include "tools/stagegen/stage_field.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace stagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGroundOrder = -100;
constexpr int kWallLayer = 0;

// A seeded draw of its own (splitmix64): the same area always strews the same decorations, on
// every machine and standard library.
class Draw {
 public:
  explicit Draw(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The top 53 bits fit a double exactly and give a fraction from 0 up to, but not including, 1.
  // One call uses up one number, so adding, dropping or reordering calls shifts whatever the same
  // Draw places afterwards.
  double uniform(double a, double b) { return a + (b - a) * ((next() >> 11) * 0x1.0p-53); }
  bool chance(double p) { return uniform(0, 1) < p; }

 private:
  uint64_t state_;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string decoSprite(const std::string& deco) { return "btls/deco/" + deco; }

// The scale that gives the picture `width` world units across.
double scaleFor(const ArtSizes& art, const std::string& sprite, double width) {
  // Only the width counts; callers apply the result both ways and so keep the picture's
  // proportions. A picture 2 units wide that should be 3 wide gets 1.5.
  PixelSize px = art.of(sprite, {256, 256});
  return width / ArtSizes::units(px.w);
}

Obj decoration(const ArtSizes& art, const std::string& deco, Point at, double width, bool flip,
               int order, const std::string& tint) {
  std::string sprite = decoSprite(deco);
  double s = scaleFor(art, sprite, width);
  Json renderer = spriteRenderer(sprite, order, tint);
  if (flip) renderer["flipX"] = true;
  Obj o(deco);
  o.at(at.x, at.y).scale(s, s).with(renderer);
  // Seaweed on screen lets bubbles go.
  if (deco == "seaweed") o.with(component("bSeaKusa"));
  return o;
}

Obj ground(const Area& area, const ArtSizes& art) {
  std::string sprite = "btls/ground" + std::to_string(area.number);
  PixelSize px = art.of(sprite, {512, 512});
  // Small tiles are drawn larger, so the ground stays a few dozen objects.
  double tile = std::max(ArtSizes::units(px.w), 4.0);
  double s = tile / ArtSizes::units(px.w);
  // Rounding up makes the tiles cover at least the whole ground: square tiles 4 wide give 22 / 4,
  // so 6 across, and 38 / 4, so 10 down.
  int across = static_cast<int>(std::ceil(2 * kGroundHalfWidth / tile));
  int down = static_cast<int>(std::ceil(2 * kGroundHalfHeight / (ArtSizes::units(px.h) * s)));
  double tileH = ArtSizes::units(px.h) * s;
  Obj g("ground");
  for (int j = 0; j < down; ++j)
    for (int i = 0; i < across; ++i) {
      // Centres the grid on the origin: 6 tiles of width 4 have their centres at -10 to 10 and
      // cover -12 to 12.
      double x = (i - (across - 1) / 2.0) * tile, y = (j - (down - 1) / 2.0) * tileH;
      // A hair larger than the step, so no seam shows between tiles at any zoom.
      g.child(Obj("tile")
                  .at(x, y)
                  .scale(s * 1.004, s * 1.004)
                  .with(spriteRenderer(sprite, kGroundOrder, area.palette.groundTint)));
    }
  return g;
}

bool clearOfObstacles(const Area& area, Point p, double margin) {
  for (const Obstacle& o : area.obstacles)
    if (distance(p, footCentre(o)) < o.radius + margin) return false;
  return true;
}

bool clearOfMarkers(const Area& area, Point p, double margin) {
  if (distance(p, area.start) < margin || distance(p, area.boss) < margin) return false;
  for (Point q : area.points)
    if (distance(p, q) < margin) return false;
  return true;
}

Obj scattered(const Area& area, const ArtSizes& art) {
  Obj decor("decor");
  Draw draw(0x5747A6E5ull * static_cast<uint64_t>(area.number));
  const double X = kFieldHalfWidth, Y = kFieldHalfHeight;
  for (const Scatter& s : area.scatter) {
    if (s.region == Region::Edge) continue;
    for (int n = 0; n < s.count; ++n) {
      // After 40 failed tries the decoration is silently left out, so count is an upper limit in a
      // crowded area.
      for (int attempt = 0; attempt < 40; ++attempt) {
        Point p;
        if (s.region == Region::Inside) {
          p = {draw.uniform(-X + 0.5, X - 0.5), draw.uniform(-Y + 0.5, Y - 0.5)};
        } else {
          p = {draw.uniform(-kGroundHalfWidth + 0.4, kGroundHalfWidth - 0.4),
               draw.uniform(-kGroundHalfHeight + 0.4, kGroundHalfHeight - 0.4)};
          // Keeps the field and a band 1 unit wide round it free. The edge row lives in that band:
          // its centres reach 7.95 by 12.95 at most, within the 8 by 13 tested here.
          if (std::fabs(p.x) < X + 1.0 && std::fabs(p.y) < Y + 1.0) continue;
        }
        // The obstacle test needs the width, so width and flip are drawn first, and a try rejected
        // below has still used up four numbers.
        double w = draw.uniform(s.minWidth, s.maxWidth);
        bool flip = draw.chance(0.5);
        // Half the width keeps the picture off the solid foot, with 0.4 to spare: a decoration 1
        // wide and a foot of radius 0.5 need 1.4 between their centres.
        if (!clearOfObstacles(area, p, 0.4 + w / 2)) continue;
        // Anything upright inside the field keeps off the places where fighters gather.
        if (s.region == Region::Inside && s.order > -45 && !clearOfMarkers(area, p, 1.2)) continue;
        decor.child(decoration(art, s.deco, p, w, flip, s.order, area.decoTint));
        break;
      }
    }
  }
  return decor;
}

// A row of the area's edge decorations just outside the walls, so the field's border reads
// as a hedge, a line of cacti, a reef...
Obj edgeRow(const Area& area, const ArtSizes& art) {
  Obj row("edge");
  std::vector<const Scatter*> kinds;
  int total = 0;
  for (const Scatter& s : area.scatter)
    if (s.region == Region::Edge) {
      kinds.push_back(&s);
      total += s.count;
    }
  if (kinds.empty()) return row;
  Draw draw(0xED6E5EEDull * static_cast<uint64_t>(area.number));
  const double X = kFieldHalfWidth + 0.75, Y = kFieldHalfHeight + 0.75;
  auto place = [&](Point p) {
    // For edge kinds, count acts as a weight. With counts 3 and 1, pick lies between 0 and 4:
    // below 3 it takes the first kind, otherwise 3 is subtracted and the second matches.
    double pick = draw.uniform(0, total);
    // The last kind stands in if no share matches, as when the counts are all 0.
    const Scatter* s = kinds.back();
    for (const Scatter* k : kinds) {
      if (pick < k->count) {
        s = k;
        break;
      }
      pick -= k->count;
    }
    double w = draw.uniform(s->minWidth, s->maxWidth);
    Point q{p.x + draw.uniform(-0.2, 0.2), p.y + draw.uniform(-0.2, 0.2)};
    row.child(decoration(art, s->deco, q, w, draw.chance(0.5), s->order, area.decoTint));
  };
  // The step is stretched so that the row ends exactly on the corners. edgeStep must be above 0
  // and at most 25.5, which keeps down at 1 or more for the division below.
  int down = static_cast<int>(std::floor(2 * Y / area.edgeStep));
  for (int j = 0; j <= down; ++j) {
    double y = -Y + j * (2 * Y / down);
    place({-X, y});
    place({X, y});
  }
  int across = static_cast<int>(std::floor(2 * X / area.edgeStep));
  // Starts at 1 and stops before across because the side columns already fill the corners. At a
  // spacing of 1.7, 15.5 / 1.7 gives 9 steps of about 1.72, so i runs from 1 to 8.
  for (int i = 1; i < across; ++i) {
    double x = -X + i * (2 * X / across);
    place({x, -Y});
    place({x, Y});
  }
  return row;
}

// A palm the fighters walk round: its foot is solid, its wider trigger lets the tree notice a
// fighter, and four empty children mark the ways round it.
Obj obstacle(const Obstacle& o, const ArtSizes& art, int index, const std::string& tint) {
  std::string sprite = decoSprite(o.deco);
  double s = scaleFor(art, sprite, o.width);
  Json renderer = spriteRenderer(sprite, o.tree ? -15 : -25, tint);
  if (o.flip) renderer["flipX"] = true;
  // index counts all obstacles, not just trees: a tree listed second after a rock is "tree2".
  Obj g(o.tree ? "tree" + std::to_string(index) : o.deco);
  g.at(o.at.x, o.at.y).scale(s, s).layer(kWallLayer).with(renderer);
  g.with(rigidbody("static", 0));
  // The object's scale also applies to its colliders and children, so world sizes are divided by
  // s. At scale 1.5, a foot of radius 0.6 is stored as 0.4.
  g.with(circleCollider(o.radius / s, false, 0, o.footY / s));
  if (o.tree) {
    g.tag("tree");
    g.with(component("bTreeObj"));
    g.with(circleCollider((o.radius + 0.6) / s, true, 0, o.footY / s));
    // Puts the ways 0.3 beyond the trigger's rim. For a foot of radius 1 they lie 1.9 out, past
    // the roughly 1.44 that the cut and kAgentRadius take from the mesh.
    const double round = o.radius + 0.9;
    struct Way {
      const char* name;
      double x, y;
    };
    for (Way w : {Way{"left", -round, 0}, Way{"right", round, 0}, Way{"below", 0, -round},
                  Way{"above", 0, round}})
      g.child(Obj(w.name).at(w.x / s, (o.footY + w.y) / s));
  }
  return g;
}

// The walls' inner faces lie exactly on the field's edge: the left one is centred at -7.5 and
// spans -8 to -7. The side walls run 1 unit past both ends to close the corners.
Obj walls() {
  const double X = kFieldHalfWidth, Y = kFieldHalfHeight, t = 1;
  Obj fence("fence");
  struct Side {
    const char* name;
    double x, y, w, h;
  };
  for (Side s :
       {Side{"wallLeft", -X - t / 2, 0, t, 2 * Y + 2 * t},
        Side{"wallRight", X + t / 2, 0, t, 2 * Y + 2 * t},
        Side{"wallBottom", 0, -Y - t / 2, 2 * X, t}, Side{"wallTop", 0, Y + t / 2, 2 * X, t}})
    fence.child(Obj(s.name)
                    .at(s.x, s.y)
                    .layer(kWallLayer)
                    .with(rigidbody("static", 0))
                    .with(boxCollider(s.w, s.h, false)));
  return fence;
}

Obj marker(const std::string& name, Point p) { return std::move(Obj(name).at(p.x, p.y)); }

Json polygon(const std::vector<Point>& points) {
  Json list = Json::array();
  for (Point p : points) list.push_back(vec(p.x, p.y));
  return list;
}

}  // namespace

Point footCentre(const Obstacle& o) { return {o.at.x, o.at.y + o.footY}; }

std::vector<Point> footOutline(const Obstacle& o) {
  // A circle as twelve corners, drawn round it so the solid foot stays inside the cut.
  constexpr int kCorners = 12;
  // Corners lie 30 degrees apart, so a side's middle is 15 degrees from its corners. Dividing by
  // that cosine makes the sides touch the circle: radius 1 puts the corners at about 1.035.
  double r = o.radius / std::cos(kPi / kCorners);
  Point c = footCentre(o);
  std::vector<Point> out;
  for (int i = 0; i < kCorners; ++i) {
    double a = 2 * kPi * i / kCorners;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

Field buildField(const Area& area, const ArtSizes& art) {
  Field f;
  f.objects.push_back(ground(area, art));
  f.objects.push_back(scattered(area, art));
  f.objects.push_back(edgeRow(area, art));
  Obj blocks("obstacles");
  for (size_t i = 0; i < area.obstacles.size(); ++i)
    blocks.child(obstacle(area.obstacles[i], art, static_cast<int>(i + 1), area.decoTint));
  f.objects.push_back(blocks);
  f.objects.push_back(walls());

  f.objects.push_back(marker("startPos", area.start));
  for (size_t i = 0; i < area.points.size(); ++i)
    f.objects.push_back(marker("point" + std::to_string(i + 1), area.points[i]));
  f.objects.push_back(marker("pointBoss", area.boss));
  if (area.volcano) f.objects.push_back(marker("kznpos", *area.volcano));
  if (area.waterSurface) {
    std::string sprite = decoSprite("suimen");
    PixelSize px = art.of(sprite, {1024, 128});
    // Stretches the strip across the full ground width of 22, not just the field, so its ends stay
    // out of view.
    double sx = 2 * kGroundHalfWidth / ArtSizes::units(px.w);
    f.objects.push_back(std::move(Obj("suimen")
                                      .at(0, kFieldHalfHeight + 1.2)
                                      .scale(sx, sx)
                                      .with(spriteRenderer(sprite, 20, "#FFFFFFD0"))));
  }

  const double X = kFieldHalfWidth, Y = kFieldHalfHeight;
  // The full field goes in unshrunk; agentRadius below accounts for the walkers' distance from its
  // edge and from the cuts.
  f.navigation["area"] = polygon({{-X, -Y}, {X, -Y}, {X, Y}, {-X, Y}});
  Json cuts = Json::array();
  for (const Obstacle& o : area.obstacles) cuts.push_back(polygon(footOutline(o)));
  f.navigation["obstacles"] = cuts;
  f.navigation["cellSize"] = 0.1;
  f.navigation["agentRadius"] = kAgentRadius;
  return f;
}

}  // namespace stagegen
