// Draws the game's art into a folder of resources (PNG files, and JSON beside sprite sheets).
// Every picture is a pure function of its key: runs on any machine give the same files.
//   artgen OUTPUT_DIR --insects INSEC_MASTER.txt --skills SKILL.txt
//   artgen --sheet GENERATED_DIR SHEET_DIR --insects ... --skills ...   (contact sheets to look at)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "tools/artgen/art_canvas.h"
#include "tools/artgen/art_families.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/grounds_art.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/insect_art.h"
#include "tools/artgen/silhouette_art.h"
#include "tools/artgen/skill_art.h"

namespace artgen {
namespace {

constexpr int kFrameSize = 128;  // walk frames: about 1.3 world units at 100 pixels a unit
constexpr int kFaceSize = 256;

// A unit of work: one or more pictures, written through `save`.
using Save = std::function<bool(const Canvas&, const std::string&)>;
using Job = std::function<bool(const Save&)>;

Job pictureJob(Picture p) {
  return [p = std::move(p)](const Save& save) {
    Canvas canvas(p.width, p.height);
    p.draw(canvas);
    return save(canvas, p.path);
  };
}

Job insectJob(const std::string& key, const InsectStyle& style, double turn, bool face) {
  return [=](const Save& save) {
    Canvas first(kFrameSize, kFrameSize), second(kFrameSize, kFrameSize);
    drawInsectFrames(first, second, style, turn);
    bool ok = save(first, "Image/" + key + "_001") && save(second, "Image/" + key + "_002");
    if (face) {
      Canvas portrait(kFaceSize, kFaceSize);
      drawInsectFace(portrait, style);
      ok = save(portrait, "Char/" + key) && ok;
    }
    return ok;
  };
}

// The walking beetle of the engine's own sample scenes: an old rhinoceros beetle, head right.
InsectStyle sampleBeetle() {
  InsectRow row{"beetle", InsectKind::Beetle, 1, "Japanese Rhinoceros Beetle"};
  return InsectStyle::of(row);
}

// Sprite sheets: one PNG of cells, with the JSON the engine reads beside it.
struct SheetEntry {
  std::string path;
  int cell;
  std::vector<std::pair<std::string, std::function<void(const Canvas&)>>> sprites;
};

Job sheetJob(const SheetEntry& entry, std::filesystem::path out) {
  return [entry, out](const Save& save) {
    int n = static_cast<int>(entry.sprites.size());
    Canvas canvas(entry.cell * n, entry.cell);
    std::string json = "{\"pixelsPerUnit\": 100, \"sprites\": [\n";
    for (int i = 0; i < n; ++i) {
      Canvas cell(entry.cell, entry.cell);
      entry.sprites[i].second(cell);
      cairo_set_source_surface(canvas.cr(), cell.surface(), i * entry.cell, 0);
      cairo_paint(canvas.cr());
      json += "  {\"name\": \"" + entry.sprites[i].first +
              "\", \"x\": " + std::to_string(i * entry.cell) +
              ", \"y\": 0, \"w\": " + std::to_string(entry.cell) +
              ", \"h\": " + std::to_string(entry.cell) + ", \"pivot\": [0.5, 0.5]}" +
              (i + 1 < n ? ",\n" : "\n");
    }
    json += "]}\n";
    bool ok = save(canvas, entry.path);
    std::ofstream(out / (entry.path + ".json")) << json;
    return ok;
  };
}

std::vector<Job> allJobs(const std::filesystem::path& out, const std::vector<InsectRow>& insects,
                         const std::vector<SkillRow>& skills) {
  std::vector<Job> jobs;
  for (const InsectRow& row : insects) {
    jobs.push_back(insectJob(row.img, InsectStyle::of(row), 0, true));
    jobs.push_back(pictureJob(insectSilhouette(row)));
  }
  jobs.push_back(insectJob("beetle", sampleBeetle(), 90, false));
  std::set<std::string> icons;
  for (const SkillRow& row : skills) {
    if (!icons.insert(row.icon).second) continue;
    jobs.push_back(pictureJob({"Sprites/waza/" + row.icon, 128, 128,
                               [icon = row.icon](const Canvas& c) { drawSkillIcon(c, icon); }}));
  }
  for (const Family& family : pictureFamilies())
    for (const Picture& p : *family.pictures) jobs.push_back(pictureJob(p));
  for (const Sheet& s : groundsSheets()) jobs.push_back(sheetJob({s.path, s.cell, s.sprites}, out));
  jobs.push_back(sheetJob(
      {"Sprites/icons", 128, {{"coin", drawCoin}, {"nut", drawNut}, {"circle", drawCircle}}}, out));
  return jobs;
}

// Runs the jobs on every core: drawing is independent per picture.
bool runAll(const std::vector<Job>& jobs, const std::filesystem::path& out, int& written) {
  std::atomic<size_t> next{0};
  std::atomic<int> count{0};
  std::atomic<bool> ok{true};
  std::mutex logLock;
  Save save = [&](const Canvas& canvas, const std::string& path) {
    std::string error;
    if (!canvas.save(out, path, &error)) {
      std::lock_guard<std::mutex> hold(logLock);
      std::fprintf(stderr, "artgen: %s\n", error.c_str());
      return false;
    }
    ++count;
    return true;
  };
  auto worker = [&] {
    for (size_t i; (i = next++) < jobs.size();)
      if (!jobs[i](save)) ok = false;
  };
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  written = count;
  return ok;
}

struct Options {
  std::vector<std::string> positional;
  std::filesystem::path insects, skills;
  bool sheet = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--insects" || a == "--skills") && i + 1 < argc)
      (a == "--insects" ? o.insects : o.skills) = argv[++i];
    else if (a == "--sheet")
      o.sheet = true;
    else if (a.rfind("--", 0) == 0)
      return false;
    else
      o.positional.push_back(a);
  }
  return o.positional.size() == (o.sheet ? 2u : 1u) && !o.insects.empty() && !o.skills.empty();
}

}  // namespace
}  // namespace artgen

#if defined(__SANITIZE_THREAD__)
// Cairo keeps process-wide pools of freed clips and patterns and hands them from one thread's
// context to another's through atomics of its own. The system cairo is not built with the thread
// sanitizer, so those hand-overs are invisible to it and every reuse reads as a race; each picture
// has its own surface and context, which cairo supports on any thread.
extern "C" const char* __tsan_default_suppressions() { return "race:libcairo.so.2\n"; }
#endif

int main(int argc, char** argv) {
  using namespace artgen;
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: artgen OUTPUT_DIR --insects INSEC_MASTER.txt --skills SKILL.txt\n"
                 "       artgen --sheet GENERATED_DIR SHEET_DIR --insects ... --skills ...\n");
    return 2;
  }
  std::string error;
  auto insects = readInsects(options.insects, error);
  auto skills = error.empty() ? readSkills(options.skills, error) : std::vector<SkillRow>{};
  if (!error.empty()) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  if (options.sheet)
    return writeContactSheets(options.positional[0], options.positional[1], insects, skills) ? 0
                                                                                             : 1;

  std::filesystem::path out = options.positional[0];
  int written = 0;
  if (!runAll(allJobs(out, insects, skills), out, written)) return 1;
  std::ofstream(out / "artgen.stamp") << written << " images\n";
  std::printf("artgen: %d images into %s\n", written, out.c_str());
  return 0;
}
