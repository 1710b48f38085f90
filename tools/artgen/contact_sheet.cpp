/*
 * Gathers generated pictures into labelled overview sheets. The rows of the insect and skill
 * tables and the picture tables are turned into cells, and one shared routine reads each cell's
 * PNG files, scales them into boxes over a checkerboard and saves the sheet. The PNG files must
 * therefore be on disk before this runs. A picture that can't be read is reported and leaves its
 * box empty, the remaining sheets are still made, and the final result is false.
 */
#include "tools/artgen/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "tools/artgen/art_canvas.h"
#include "tools/artgen/art_families.h"
#include "tools/artgen/battle_art.h"
#include "tools/artgen/terrain_art.h"

namespace artgen {

namespace {

// One cell of a sheet: pictures side by side, each shrunk to fit `size`, with a label below.
struct Cell {
  // Relative to the folder handed to writeSheet and without ".png", which is added on reading.
  std::vector<std::string> paths;
  std::string label;
  bool tiled = false;  // laid 2 by 2, to show whether the edges join
};

// Lays 16-pixel squares in two light greys, so that transparent parts of a picture stand out. The
// last column and row are cut to fit: a width of 40 gives squares of 16, 16 and 8.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int j = 0; j * 16 < h; ++j)
    for (int i = 0; i * 16 < w; ++i) {
      cairo_rectangle(cr, x + i * 16, y + j * 16, std::min(16.0, w - i * 16),
                      std::min(16.0, h - j * 16));
      setColor(cr, (i + j) % 2 ? Rgb::hex(0xdcdcdc) : Rgb::hex(0xf4f4f4));
      cairo_fill(cr);
    }
}

// Returns false if any picture couldn't be read or the sheet couldn't be saved; in the first case
// the sheet is still written with what was found. `columns` must be above zero, as it divides the
// cell count.
bool writeSheet(const std::filesystem::path& generated, const std::filesystem::path& file,
                const std::vector<Cell>& cells, int size, int columns, bool enlarge = false) {
  // Every cell gets the width of the fullest one, so the columns line up. Starting from 1 keeps
  // the width sensible when there are no cells.
  size_t per = 1;
  for (const Cell& c : cells) per = std::max(per, c.paths.size());
  int cellW = int(per) * (size + 6) + 10, cellH = size + 30;
  // Rounds up: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows. An empty list gives 0, which the
  // canvas size below raises to 1.
  int rows = (int(cells.size()) + columns - 1) / columns;
  Canvas sheet(cellW * columns, cellH * std::max(rows, 1));
  cairo_t* cr = sheet.cr();
  setColor(cr, Rgb::hex(0x505860));
  cairo_paint(cr);
  bool ok = true;
  for (size_t n = 0; n < cells.size(); ++n) {
    // With three pictures of 128 a cell is 412 by 158, so cell 5 of a sheet with 4 columns lands
    // in column 1, row 1, at (417, 162).
    double x0 = (n % columns) * cellW + 5, y0 = (n / columns) * cellH + 4;
    for (size_t k = 0; k < cells[n].paths.size(); ++k) {
      double x = x0 + k * (size + 6);
      checker(cr, x, y0, size, size);
      auto png = generated / (cells[n].paths[k] + ".png");
      cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
      // Cairo hands back an error surface instead of null when loading fails, so the status tells
      // the outcome and the surface is destroyed on both paths.
      if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: sheet: cannot read %s\n", png.c_str());
        ok = false;
      } else {
        double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
        int copies = cells[n].tiled ? 2 : 1;
        // The scale at which all copies together fit the box. A tile of 256 in a box of 384 gets
        // 1.5 / 2 = 0.75, so each of its copies is 192 wide.
        double k2 = std::min(size / w, size / h) / copies;
        // Small pictures keep their true size unless enlarging is asked for: one of 64 in a box of
        // 128 stays at 1, not 2.
        if (!enlarge && !cells[n].tiled) k2 = std::min(k2, 1.0);
        // Limits the shift and scale below to this picture; the next one and the label are placed
        // in sheet coordinates again.
        Saved keep(cr);
        cairo_translate(cr, x + (size - w * k2 * copies) / 2, y0 + (size - h * k2 * copies) / 2);
        cairo_scale(cr, k2, k2);
        for (int i = 0; i < copies; ++i)
          for (int j = 0; j < copies; ++j) {
            // The offsets are in the picture's own pixels, because the scale is already in force.
            cairo_set_source_surface(cr, image, i * w, j * h);
            cairo_paint(cr);
          }
      }
      cairo_surface_destroy(image);
    }
    setColor(cr, {1, 1, 1});
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, x0, y0 + size + 18);
    cairo_show_text(cr, cells[n].label.c_str());
  }
  std::string error;
  std::filesystem::path out = file.parent_path(), stem = file.stem();
  if (!sheet.save(out, stem.string(), &error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return false;
  }
  std::printf("artgen: sheet %s\n", file.c_str());
  return ok;
}

// Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole string comes back.
std::string stemOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

bool writeContactSheets(const std::filesystem::path& generated, const std::filesystem::path& sheets,
                        const std::vector<InsectRow>& insects,
                        const std::vector<SkillRow>& skills) {
  bool ok = true;
  const char* kinds[] = {"beetles", "stags", "butterflies"};
  for (int kind = 1; kind <= 3; ++kind) {
    std::vector<Cell> cells;
    for (const InsectRow& row : insects) {
      if (int(row.kind) != kind) continue;
      cells.push_back(
          {{"Image/" + row.img + "_001", "Image/" + row.img + "_002", "Char/" + row.img},
           row.img + " r" + std::to_string(row.rarity) + " " + row.name.substr(0, 22)});
    }
    // The call stands before `&& ok`, here and below, so an earlier failure can't short-circuit it
    // and skip the sheet.
    ok = writeSheet(generated, sheets / (std::string("insects_") + kinds[kind - 1] + ".png"), cells,
                    128, 4) &&
         ok;
  }
  // The rarest, the bosses of their areas, as the battle shows them: twice their size.
  std::vector<Cell> bosses;
  for (const InsectRow& row : insects)
    if (row.rarity >= 8)
      bosses.push_back({{"Image/" + row.img + "_001", "Image/" + row.img + "_002"}, row.img});
  ok = writeSheet(generated, sheets / "insects_bosses.png", bosses, 256, 4, true) && ok;
  std::vector<Cell> icons;
  std::set<std::string> seen;
  // The set accepts an icon only the first time, so skills that share one give a single cell, in
  // the order of the table.
  for (const SkillRow& row : skills)
    if (seen.insert(row.icon).second) icons.push_back({{"Sprites/waza/" + row.icon}, row.icon});
  ok = writeSheet(generated, sheets / "skills.png", icons, 128, 8) && ok;
  std::vector<Cell> sprites;
  for (const Picture& p : battlePictures()) sprites.push_back({{p.path}, stemOf(p.path)});
  ok = writeSheet(generated, sheets / "battle.png", sprites, 128, 8) && ok;
  std::vector<Cell> ground, deco;
  for (const Picture& p : terrainPictures())
    (p.path.find("/deco/") != std::string::npos ? deco : ground)
        .push_back({{p.path}, stemOf(p.path)});
  ok = writeSheet(generated, sheets / "grounds.png", ground, 256, 4) && ok;
  // Reuses the same cells, which is why the plain sheet has to be written before this flag is set.
  for (Cell& cell : ground) cell.tiled = true;
  ok = writeSheet(generated, sheets / "grounds_tiled.png", ground, 384, 4) && ok;
  ok = writeSheet(generated, sheets / "decorations.png", deco, 128, 8) && ok;
  // Every other family on a sheet of its own; the terrain has its sheets above.
  for (const Family& family : pictureFamilies()) {
    if (family.name == "battle" || family.name == "terrain") continue;
    std::vector<Cell> cells;
    for (const Picture& p : *family.pictures) cells.push_back({{p.path}, stemOf(p.path)});
    ok = writeSheet(generated, sheets / ("family_" + family.name + ".png"), cells, 160, 8) && ok;
  }
  // One picture of every scene, when a tour of the game has left them in scenes/.
  std::filesystem::path shots = sheets / "scenes";
  std::vector<Cell> scenes;
  std::error_code ec;
  // The error code overload makes a missing folder count as "no" instead of throwing.
  if (std::filesystem::is_directory(shots, ec))
    for (const auto& entry : std::filesystem::directory_iterator(shots, ec))
      if (entry.path().extension() == ".png")
        scenes.push_back({{entry.path().stem().string()}, entry.path().stem().string()});
  // A directory is listed in no particular order; sorting by label keeps the sheet's layout the
  // same from run to run.
  std::sort(scenes.begin(), scenes.end(),
            [](const Cell& a, const Cell& b) { return a.label < b.label; });
  // Here the pictures are read from the scenes folder itself, so the cells hold bare file names.
  // Without any scenes no sheet is written.
  if (!scenes.empty()) ok = writeSheet(shots, sheets / "scenes.png", scenes, 320, 6, false) && ok;
  return ok;
}

}  // namespace artgen
