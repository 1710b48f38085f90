/*
 * Times drawing and reading back a frame, sorting its sprites and writing it as a PNG, all without
 * a window. The benchmarks share one Scene, which writes its own sprite images to a temporary
 * folder and builds draw lists from index arithmetic, so equal arguments give equal lists.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// A headless renderer over a scratch asset folder of a few sprite images.
struct Scene {
  Scene() {
    // The process id keeps two runs at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("render_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Image");
    // Alpha is the top byte, so the fourth image is translucent (0xC0, 192 of 255). SDL_FillRect
    // writes the value without blending, which carries that alpha into the PNG.
    const Uint32 colours[] = {0xFFE04030, 0xFF30A040, 0xFF3050E0, 0xC0F0D020};
    for (int i = 0; i < 4; ++i) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 96, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(s, nullptr, colours[i]);
      IMG_SavePNG(s, (root / "Image" / ("bug" + std::to_string(i) + ".png")).c_str());
      SDL_FreeSurface(s);
    }
    log.setEcho(false);
    resources.addRoot(root);
    context.log = &log;
    context.resources = &resources;
    Context::makeCurrent(&context);
    renderer.open({});
  }
  ~Scene() {
    // The context points at members of this object, so it is withdrawn before they are destroyed.
    Context::makeCurrent(nullptr);
    std::filesystem::remove_all(root);
  }

  DrawList frame(int sprites, int labels, bool rotated = true) {
    DrawList list;
    for (int i = 0; i < sprites; ++i) {
      SpriteDraw s;
      s.sprite = renderer.sprites().sprite("Image/bug" + std::to_string(i % 4));
      // Rows of 15: sprite 16 is in column 1, row 1, at (-2.15, -4.05). 300 sprites fill 20 rows.
      s.position = {-2.5f + (i % 15) * 0.35f, -4.5f + (i / 15) * 0.45f};
      s.rotation = rotated ? float(i * 17 % 360) : 0;
      s.scale = {0.6f + (i % 3) * 0.2f, 0.6f + (i % 3) * 0.2f};
      s.flipX = i % 2;
      s.color.a = 0.5f + (i % 2) * 0.5f;
      // Seven orders repeat along the list, so the sort meets both unsorted input and many ties.
      s.order = i % 7;
      list.add(s);
    }
    for (int i = 0; i < labels; ++i) {
      TextDraw t;
      // Two columns, 48 apart in height: label 3 sits at (380, 68). The last of 50 labels ends at
      // 1220, inside the 1280 of the frame.
      t.rect = {float(20 + (i % 2) * 360), float(20 + (i / 2) * 48), 320, 48};
      t.text = i % 2 ? "Lv." + std::to_string(i) + " ノコギリクワガタ"
                     : "Attack +" + std::to_string(i * 3);
      t.size = 28;
      t.color = {1, 1, 1, 1};
      t.hAlign = HAlign::Center;
      list.add(t);
    }
    return list;
  }

  std::filesystem::path root;
  Log log;
  Resources resources;
  Context context;
  // Declared last and so destroyed first, while the log, resources and context still exist.
  Renderer renderer;
};

Scene& scene() {
  // Built on the first call, so the images are written once however many benchmarks run.
  static Scene s;
  return s;
}

// One software-rendered frame at 720 x 1280, read back as RGB (what a screenshot costs).
void BM_HeadlessFrame(benchmark::State& state) {
  Scene& s = scene();
  DrawList list = s.frame(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
  for (auto _ : state) {
    s.renderer.submit(CameraView{}, list);
    RgbImage image = s.renderer.capture();
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetLabel(std::to_string(state.range(0)) + " sprites, " + std::to_string(state.range(1)) +
                 " labels" + (state.range(2) ? ", rotated" : ""));
}
// Sprites, labels, rotation. The empty frame gives the fixed cost to compare the others with.
BENCHMARK(BM_HeadlessFrame)
    ->Args({300, 50, 1})
    ->Args({300, 50, 0})
    ->Args({0, 50, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_SortSprites(benchmark::State& state) {
  DrawList list = scene().frame(int(state.range(0)), 0);
  for (auto _ : state) benchmark::DoNotOptimize(list.spriteOrder());
}
BENCHMARK(BM_SortSprites)->Arg(300)->Arg(3000);

void BM_WritePng(benchmark::State& state) {
  Scene& s = scene();
  s.renderer.submit(CameraView{}, s.frame(300, 50));
  RgbImage image = s.renderer.capture();
  // Each pass writes the same file, inside the folder that ~Scene() removes.
  auto file = s.root / "shot.png";
  for (auto _ : state) benchmark::DoNotOptimize(savePng(image, file));
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
