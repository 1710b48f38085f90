// The art drawn at build time, read back from the build's generated folder: every picture the
// battle names is there, the size it should be and not empty, one a row of the master tables,
// tiles that join, insects that differ, and files that match a fresh drawing of their key.
#include <gtest/gtest.h>

#ifndef MARROWFEN_NO_ART

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/artgen/battle_art.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/insect_art.h"
#include "tools/artgen/master_tables.h"
#include "tools/artgen/skill_art.h"
#include "tools/artgen/terrain_art.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = fs::path(MARROWFEN_BINARY_DIR) / "generated";
const fs::path kData = fs::path(MARROWFEN_SOURCE_DIR) / "assets/Data";

// A picture as straight (not premultiplied) RGBA, read the way the engine reads it: from PNG.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // premultiplied, as Cairo keeps it

  int alpha(int x, int y) const { return argb[size_t(y) * width + x] >> 24; }
  int channel(int x, int y, int shift) const {
    std::uint32_t p = argb[size_t(y) * width + x];
    int a = p >> 24;
    return a ? int(((p >> shift) & 0xFF) * 255 / a) : 0;
  }
  // Share of pixels that show anything.
  double inked() const {
    size_t n =
        std::count_if(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) > 16; });
    return double(n) / argb.size();
  }
};

Pixels fromSurface(cairo_surface_t* s) {
  Pixels p;
  cairo_surface_flush(s);
  p.width = cairo_image_surface_get_width(s);
  p.height = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.argb.push_back(reinterpret_cast<const std::uint32_t*>(data + size_t(y) * stride)[x]);
  return p;
}

std::optional<Pixels> readFile(const fs::path& file) {
  if (!fs::exists(file)) return std::nullopt;
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  std::optional<Pixels> out;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) out = fromSurface(s);
  cairo_surface_destroy(s);
  return out;
}

std::optional<Pixels> read(const std::string& resource) {
  return readFile(kGenerated / (resource + ".png"));
}

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, sep)) cells.push_back(cell);
  return cells;
}

// The rows of a master table as column name -> text; read here on its own, not through the
// generator's reader, so a fault there cannot hide a missing picture.
std::vector<std::map<std::string, std::string>> table(const fs::path& file, char sep) {
  std::ifstream in(file);
  std::string line;
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto cells = split(line, sep);
    if (header.empty()) {
      header = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

struct InsectKey {
  std::string img, name;
  int kind, rarity;
};

std::vector<InsectKey> insects() {
  std::vector<InsectKey> keys;
  for (auto& row : table(kData / "INSEC_MASTER.txt", ','))
    keys.push_back({fs::path(row["IMG_FILE"]).stem().string(), row["TYPE_NAME_EN"],
                    std::stoi(row["INSEC_TYPE"]), std::stoi(row["RARE"])});
  return keys;
}

class GeneratedArt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kGenerated / "artgen.stamp"))
        << "no art in " << kGenerated << ": the build's art step has not run";
  }
};

// A picture that is there, of a sane size, with something drawn on it.
void expectPicture(const std::string& resource, int minSide, int maxSide, double minInk,
                   int width = 0, int height = 0) {
  SCOPED_TRACE(resource);
  auto p = read(resource);
  ASSERT_TRUE(p) << "missing or unreadable";
  if (width) {
    EXPECT_EQ(p->width, width);
    EXPECT_EQ(p->height, height);
  }
  EXPECT_GE(std::min(p->width, p->height), minSide);
  EXPECT_LE(std::max(p->width, p->height), maxSide);
  EXPECT_GE(p->inked(), minInk) << "next to nothing is drawn";
}

TEST_F(GeneratedArt, EveryInsectHasTwoWalkFramesAndAFace) {
  auto keys = insects();
  ASSERT_GT(keys.size(), 0u);
  for (const auto& k : keys) {
    SCOPED_TRACE(k.img + " (" + k.name + ")");
    for (const char* frame : {"_001", "_002"}) {
      auto p = read("Image/" + k.img + frame);
      ASSERT_TRUE(p) << "no walk frame " << frame;
      EXPECT_TRUE(p->width >= 100 && p->width <= 160 && p->height >= 100 && p->height <= 160)
          << p->width << "x" << p->height << ": a walk frame is about 1.1 world units";
      EXPECT_GT(p->inked(), 0.12);
      EXPECT_EQ(p->alpha(0, 0), 0) << "a walk frame stands on a clear background";
      EXPECT_EQ(p->alpha(p->width - 1, p->height - 1), 0);
    }
    expectPicture("Char/" + k.img, 256, 256, 0.6, 256, 256);
  }
}

// The encyclopedia tints an insect not found black: its silhouette must be the insect alone, so
// the tint leaves its outline and not the round backdrop of its face.
TEST_F(GeneratedArt, EveryInsectHasASilhouetteWithoutItsFacesBackdrop) {
  for (const auto& k : insects()) {
    SCOPED_TRACE(k.img + " (" + k.name + ")");
    expectPicture("Char/" + k.img + "_sil", 256, 256, 0.12, 256, 256);
    auto sil = read("Char/" + k.img + "_sil");
    ASSERT_TRUE(sil);
    // Where the face's ring runs, the silhouette is mostly clear: only the insect crosses it.
    int onRing = 0, inkedOnRing = 0;
    const double c = sil->width / 2.0, r = sil->width * 0.46;
    for (int a = 0; a < 360; a += 3) {
      int x = int(c + std::cos(a * M_PI / 180) * r), y = int(c + std::sin(a * M_PI / 180) * r);
      ++onRing;
      inkedOnRing += sil->alpha(x, y) > 16;
    }
    EXPECT_LT(inkedOnRing, onRing / 3) << "a disc, not an insect's shape";
    // One dark ink, so it reads as a shadow even untinted.
    for (int y = 0; y < sil->height; y += 4)
      for (int x = 0; x < sil->width; x += 4)
        if (sil->alpha(x, y) > 200) {
          ASSERT_LT(sil->channel(x, y, 16) + sil->channel(x, y, 8) + sil->channel(x, y, 0), 150)
              << "a light pixel at " << x << "," << y;
        }
  }
}

TEST_F(GeneratedArt, WalkFramesDifferSoTheInsectSeemsToMove) {
  for (const auto& k : insects()) {
    auto a = read("Image/" + k.img + "_001"), b = read("Image/" + k.img + "_002");
    ASSERT_TRUE(a && b) << k.img;
    ASSERT_EQ(a->argb.size(), b->argb.size())
        << k.img << ": frames of one size, so they do not jump";
    size_t changed = 0;
    for (size_t i = 0; i < a->argb.size(); ++i)
      changed += std::abs(int(a->argb[i] >> 24) - int(b->argb[i] >> 24)) > 64;
    EXPECT_GT(changed, a->argb.size() / 100)
        << k.img << ": legs or wings should move between frames";
  }
}

// An insect reduced to a coarse grid of colour: two species alike at a glance come out close.
std::vector<double> glance(const Pixels& p) {
  const int n = 12;
  std::vector<double> cells(n * n * 4, 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      int c = (y * n / p.height * n + x * n / p.width) * 4;
      std::uint32_t v = p.argb[size_t(y) * p.width + x];
      for (int k = 0; k < 4; ++k) cells[c + k] += ((v >> (8 * k)) & 0xFF) / 255.0;
    }
  double area = double(p.width) * p.height / (n * n);
  for (double& c : cells) c /= area;
  return cells;
}

TEST_F(GeneratedArt, NoTwoInsectsLookAlike) {
  auto keys = insects();
  std::vector<std::vector<double>> looks;
  for (const auto& k : keys) {
    auto p = read("Image/" + k.img + "_001");
    ASSERT_TRUE(p) << k.img;
    looks.push_back(glance(*p));
  }
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j) {
      double d = 0;
      for (size_t c = 0; c < looks[i].size(); ++c) d += std::fabs(looks[i][c] - looks[j][c]);
      d /= looks[i].size();
      // The closest two species of the table sit at about 0.013; a copy of another is near 0.
      EXPECT_GT(d, 0.009) << keys[i].img << " (" << keys[i].name << ") and " << keys[j].img << " ("
                          << keys[j].name << ") look the same";
    }
}

// Gold near the rim of a face: strong yellow, little blue.
int goldOnRing(const Pixels& p) {
  int gold = 0;
  double cx = p.width / 2.0, cy = p.height / 2.0, r = p.width * 0.46;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (std::fabs(d - r) > p.width * 0.02 || p.alpha(x, y) < 200) continue;
      int red = p.channel(x, y, 16), green = p.channel(x, y, 8), blue = p.channel(x, y, 0);
      gold += red > 150 && green > 100 && blue < 110 && red - blue > 90;
    }
  return gold;
}

TEST_F(GeneratedArt, RarityShowsInTheFacesRing) {
  for (const auto& k : insects()) {
    auto p = read("Char/" + k.img);
    ASSERT_TRUE(p) << k.img;
    int gold = goldOnRing(*p);
    if (k.rarity >= 7)
      EXPECT_GT(gold, 300) << k.img << " rarity " << k.rarity << " wears a gold ring";
    else
      EXPECT_LT(gold, 60) << k.img << " rarity " << k.rarity << " has no gold ring";
  }
}

// Soft gold at the edge of a walk frame's insect: the glow of the crowned.
int glowing(const Pixels& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      int a = p.alpha(x, y);
      n += a > 8 && a < 150 && p.channel(x, y, 16) > 200 && p.channel(x, y, 8) > 150 &&
           p.channel(x, y, 0) < 130;
    }
  return n;
}

// Side by side in a battle the rarest must not look the weakest: they fill more of their frame
// than the commonest, and those of rarity 9, the last areas' bosses among crowds of rarity 8,
// glow and wear a crown over their face's ring.
TEST_F(GeneratedArt, TheRarestStandOutAtBattleScale) {
  double commonInk = 0, rareInk = 0;
  int commons = 0, rares = 0;
  for (const auto& k : insects()) {
    SCOPED_TRACE(k.img + " rarity " + std::to_string(k.rarity));
    auto frame = read("Image/" + k.img + "_001"), face = read("Char/" + k.img);
    ASSERT_TRUE(frame && face);
    if (k.rarity <= 3) commonInk += frame->inked(), ++commons;
    if (k.rarity >= 8) rareInk += frame->inked(), ++rares;
    int glow = glowing(*frame);
    // Gold just inside the ring's top, between it and the insect, where only a crown reaches.
    int crown = 0;
    for (int y = face->height * 65 / 1000; y < face->height / 10; ++y)
      for (int x = face->width * 43 / 100; x < face->width * 57 / 100; ++x)
        crown += face->alpha(x, y) > 200 && face->channel(x, y, 16) > 190 &&
                 face->channel(x, y, 8) > 130 && face->channel(x, y, 0) < 110;
    if (k.rarity >= 9) {
      EXPECT_GT(glow, 300) << "the crowned glow in battle";
      EXPECT_GT(crown, 30) << "a crown sits on the face's ring";
    } else {
      EXPECT_LT(glow, 30) << "only the crowned glow";
      EXPECT_LT(crown, 5) << "only the crowned wear a crown";
    }
  }
  ASSERT_GT(commons, 0);
  ASSERT_GT(rares, 0);
  EXPECT_GT(rareInk / rares, 1.15 * commonInk / commons)
      << "the rarest are drawn no bigger than the commonest";
}

TEST_F(GeneratedArt, EverySkillIconOnce) {
  std::set<std::string> icons;
  for (auto& row : table(kData / "SKILL.txt", '\t')) icons.insert(row["IMG"]);
  ASSERT_GT(icons.size(), 0u);
  for (const auto& icon : icons) expectPicture("Sprites/waza/" + icon, 128, 128, 0.55, 128, 128);
}

TEST_F(GeneratedArt, BattleSpritesAndAreas) {
  struct Expect {
    std::string name;
    int width, height;  // 0: any sane size
    double ink;
  };
  std::vector<Expect> cases = {
      {"Sprites/denger", 640, 200, 0.9},
      {"Sprites/fpanel", 230, 200, 0.9},
      {"Sprites/stageplate", 360, 80, 0.85},
      {"Sprites/lifebar", 0, 0, 0.8},
      {"Sprites/bar", 0, 0, 0.8},
      {"Sprites/lockshade", 0, 0, 0.9},
      {"Sprites/ttpnl", 0, 0, 0.9},
      {"Sprites/face_frame", 0, 0, 0.1},
      {"Sprites/kinomiLeaf", 0, 0, 0.15},
      {"Sprites/atack", 0, 0, 0.2},
      {"Sprites/love", 0, 0, 0.2},
      {"Sprites/dead", 0, 0, 0.2},
      {"Sprites/spark", 0, 0, 0.1},
      {"Sprites/ame", 0, 0, 0.1},
      {"Sprites/konayuki", 0, 0, 0.1},
      {"Sprites/kaminari", 0, 0, 0.2},
      {"Sprites/tanburu", 0, 0, 0.3},
      {"Sprites/yukidama", 0, 0, 0.25},
      {"Sprites/yashi", 0, 0, 0.3},
      {"Sprites/boxkzn", 0, 0, 0.3},
      {"Sprites/shadow", 0, 0, 0.3},
      {"Sprites/camchange", 0, 0, 0.6},
      {"btls/deco/suimen", 1024, 128, 0.4},
      {"Sprites/coin", 0, 0, 0.5},
      {"Sprites/nut", 0, 0, 0.3},
      {"Sprites/circle", 0, 0, 0.7},
      {"Sprites/square", 0, 0, 0.99},
      {"Sprites/panel", 0, 0, 0.9},
      {"Sprites/button", 0, 0, 0.7},
      {"Sprites/ground_tile", 0, 0, 0.99},
      {"Sprites/icons", 0, 0, 0.3},
      {"Image/beetle_001", 0, 0, 0.1},
      {"Image/beetle_002", 0, 0, 0.1},
  };
  for (int n = 1; n <= 8; ++n) cases.push_back({"Sprites/kinomi" + std::to_string(n), 0, 0, 0.25});
  for (int n = 1; n <= 11; ++n) cases.push_back({"btls/ground" + std::to_string(n), 512, 512, 1.0});
  for (const char* name :
       {"flower",  "bush",    "grass",  "rock",  "cactus",   "dune",      "bones",
        "palm",    "fern",    "oak",    "stump", "mushroom", "pine_snow", "ice_rock",
        "reed",    "lilypad", "puddle", "maple", "boulder",  "crystal",   "lava",
        "volcano", "cloud",   "pillar", "coral", "seaweed",  "shell",     "bubble"}) {
    cases.push_back({std::string("btls/deco/") + name, 0, 0, 0.15});
  }
  for (const auto& c : cases) expectPicture(c.name, 8, 1024, c.ink, c.width, c.height);
}

TEST_F(GeneratedArt, DecorationsAndParticlesStandClear) {
  // Things laid over the ground keep a transparent surround, so they do not show as squares.
  for (const char* name :
       {"btls/deco/rock", "btls/deco/oak", "btls/deco/palm", "btls/deco/lava", "Sprites/spark",
        "Sprites/kaminari", "Sprites/boxkzn", "Sprites/kinomi8"}) {
    auto p = read(name);
    ASSERT_TRUE(p) << name;
    for (auto [x, y] :
         {std::pair{0, 0}, {p->width - 1, 0}, {0, p->height - 1}, {p->width - 1, p->height - 1}})
      EXPECT_LT(p->alpha(x, y), 8) << name << " corner " << x << "," << y;
  }
}

// Mean difference of neighbouring pixels across a line of the tile: along x when `columns`.
double step(const Pixels& p, int a, int b, bool columns) {
  double sum = 0;
  int n = columns ? p.height : p.width;
  for (int i = 0; i < n; ++i)
    for (int shift : {0, 8, 16}) {
      int u = columns ? p.channel(a, i, shift) : p.channel(i, a, shift);
      int v = columns ? p.channel(b, i, shift) : p.channel(i, b, shift);
      sum += std::abs(u - v);
    }
  return sum / (3.0 * n);
}

TEST_F(GeneratedArt, GroundTilesJoinWithoutASeam) {
  for (int n = 1; n <= 11; ++n) {
    std::string name = "btls/ground" + std::to_string(n);
    auto p = read(name);
    ASSERT_TRUE(p) << name;
    for (bool columns : {true, false}) {
      int last = (columns ? p->width : p->height) - 1;
      double inside = 0;
      for (int k = 16; k < last - 16; k += 24) inside += step(*p, k, k + 1, columns);
      inside /= (last - 32) / 24 + 1;
      double seam = step(*p, last, 0, columns);
      EXPECT_LT(seam, inside * 2 + 2)
          << name << (columns ? ": left and right" : ": top and bottom") << " edges do not meet ("
          << seam << " against " << inside << ")";
    }
  }
}

// The file of `resource` has the pixels of a fresh drawing on `canvas`, both through a PNG file so
// both lose the same to its straight alpha.
void expectSameAsFile(const artgen::Canvas& canvas, const std::string& resource) {
  SCOPED_TRACE(resource);
  auto file = read(resource);
  ASSERT_TRUE(file) << "missing";
  fs::path scratch = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()));
  ASSERT_TRUE(canvas.save(scratch, "fresh"));
  auto fresh = readFile(scratch / "fresh.png");
  fs::remove_all(scratch);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->width, file->width);
  EXPECT_TRUE(fresh->argb == file->argb) << "differs from a fresh drawing of its key";
}

// Every picture is a pure function of its key: drawing it again gives the same pixels. (Under the
// sanitizers this also runs all the drawing code once.)
TEST_F(GeneratedArt, FilesMatchAFreshDrawingOfTheirKey) {
  std::string error;
  auto rows = artgen::readInsects(kData / "INSEC_MASTER.txt", error);
  ASSERT_TRUE(error.empty()) << error;
  std::set<artgen::InsectKind> drawn;
  for (const auto& row : rows) {
    if (!drawn.insert(row.kind).second) continue;  // one of each kind
    auto style = artgen::InsectStyle::of(row);
    artgen::Canvas a(128, 128), b(128, 128), face(256, 256);
    artgen::drawInsectFrames(a, b, style);
    artgen::drawInsectFace(face, style);
    expectSameAsFile(a, "Image/" + row.img + "_001");
    expectSameAsFile(b, "Image/" + row.img + "_002");
    expectSameAsFile(face, "Char/" + row.img);
  }
  EXPECT_EQ(drawn.size(), 3u);
  for (const auto* list :
       {&artgen::commonPictures(), &artgen::battlePictures(), &artgen::terrainPictures()})
    for (const artgen::Picture& p : *list) {
      artgen::Canvas canvas(p.width, p.height);
      p.draw(canvas);
      expectSameAsFile(canvas, p.path);
    }
  std::set<std::string> icons;
  for (auto& row : table(kData / "SKILL.txt", '\t')) icons.insert(row["IMG"]);
  for (const auto& icon : icons) {
    artgen::Canvas canvas(128, 128);
    artgen::drawSkillIcon(canvas, icon);
    expectSameAsFile(canvas, "Sprites/waza/" + icon);
  }
}

}  // namespace

#else

TEST(GeneratedArt, NeedsCairo) { GTEST_SKIP() << "built without cairo: no art is drawn"; }

#endif
