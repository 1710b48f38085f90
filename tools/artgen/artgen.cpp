// Draws the game's art into a folder of resources (PNG files, and JSON beside sprite sheets).
// Every picture is a pure function of its key: runs on any machine give the same files.
//   artgen OUTPUT_DIR
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/art_canvas.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/insect_art.h"

namespace artgen {
namespace {

// An insect image key: drawn as "Image/<key>_001" and "_002", its walk frames. A style left
// unset is drawn from the key.
struct InsectEntry {
  std::string key;
  std::optional<InsectStyle> style;
};

InsectStyle beetle() {
  InsectStyle s;
  s.shell = Rgb::hex(0x5a3018);
  s.horn = Horn::Rhino;
  return s;
}

// Add a row per insect of the master table as its art is wanted.
const std::vector<InsectEntry>& insects() {
  static const std::vector<InsectEntry> table = {
      {"beetle", beetle()},
  };
  return table;
}

// A single picture at a resource path.
struct ImageEntry {
  std::string path;
  int width, height;
  std::function<void(const Canvas&)> draw;
};

const std::vector<ImageEntry>& images() {
  static const std::vector<ImageEntry> table = {
      {"Sprites/coin", 128, 128, drawCoin},
      {"Sprites/nut", 128, 128, drawNut},
      {"Sprites/circle", 128, 128, drawCircle},
      {"Sprites/square", 64, 64, drawSquare},
      {"Sprites/panel", 256, 256, drawPanel},
      {"Sprites/button", 256, 96, drawButton},
      {"Sprites/ground_tile", 256, 256,
       [](const Canvas& c) {
         Seeded rng("Sprites/ground_tile");
         drawGroundTile(c, rng);
       }},
  };
  return table;
}

// Sprite sheets: one PNG of cells, with the JSON the engine reads beside it.
struct SheetEntry {
  std::string path;
  int cell;
  std::vector<std::pair<std::string, std::function<void(const Canvas&)>>> sprites;
};

const std::vector<SheetEntry>& sheets() {
  static const std::vector<SheetEntry> table = {
      {"Sprites/icons", 128, {{"coin", drawCoin}, {"nut", drawNut}, {"circle", drawCircle}}},
  };
  return table;
}

class Writer {
 public:
  explicit Writer(std::filesystem::path out) : out_(std::move(out)) {}

  void insect(const InsectEntry& entry) {
    InsectStyle style = entry.style ? *entry.style : InsectStyle::seeded(entry.key);
    for (int frame : {1, 2}) {
      Canvas canvas(insectWidth(style), insectHeight(style));
      drawInsect(canvas, style, frame);
      save(canvas, "Image/" + entry.key + (frame == 1 ? "_001" : "_002"));
    }
  }
  void image(const ImageEntry& entry) {
    Canvas canvas(entry.width, entry.height);
    entry.draw(canvas);
    save(canvas, entry.path);
  }
  void sheet(const SheetEntry& entry) {
    int n = static_cast<int>(entry.sprites.size());
    Canvas canvas(entry.cell * n, entry.cell);
    std::string json = "{\"pixelsPerUnit\": 100, \"sprites\": [\n";
    for (int i = 0; i < n; ++i) {
      Canvas cell(entry.cell, entry.cell);
      entry.sprites[i].second(cell);
      cairo_set_source_surface(canvas.cr(), cairo_get_target(cell.cr()), i * entry.cell, 0);
      cairo_paint(canvas.cr());
      json += "  {\"name\": \"" + entry.sprites[i].first +
              "\", \"x\": " + std::to_string(i * entry.cell) +
              ", \"y\": 0, \"w\": " + std::to_string(entry.cell) +
              ", \"h\": " + std::to_string(entry.cell) + ", \"pivot\": [0.5, 0.5]}" +
              (i + 1 < n ? ",\n" : "\n");
    }
    json += "]}\n";
    save(canvas, entry.path);
    std::ofstream(out_ / (entry.path + ".json")) << json;
  }

  int written() const { return written_; }
  bool ok() const { return ok_; }
  void stamp() const { std::ofstream(out_ / "artgen.stamp") << written_ << " images\n"; }

 private:
  void save(const Canvas& canvas, const std::string& path) {
    if (canvas.save(out_, path))
      ++written_;
    else
      ok_ = false;
  }

  std::filesystem::path out_;
  int written_ = 0;
  bool ok_ = true;
};

}  // namespace
}  // namespace artgen

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: artgen OUTPUT_DIR\n");
    return argc == 2 ? 0 : 2;
  }
  artgen::Writer writer(argv[1]);
  for (const auto& entry : artgen::insects()) writer.insect(entry);
  for (const auto& entry : artgen::images()) writer.image(entry);
  for (const auto& entry : artgen::sheets()) writer.sheet(entry);
  if (!writer.ok()) return 1;
  writer.stamp();
  std::printf("artgen: %d images into %s\n", writer.written(), argv[1]);
  return 0;
}
